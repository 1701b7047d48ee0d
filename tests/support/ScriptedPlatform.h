#pragma once

#include "platform/Platform.h"

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

// A platform for tests. Every box is recorded; its answer comes from a queue
// the test fills beforehand. A box, input, picker or colour dialog that no
// answer was queued for fails the test (and answers as if cancelled).
class ScriptedPlatform : public Platform {
public:
    struct Box {
        std::string title;
        std::string text;
        MsgIcon icon;
        MsgButtons buttons;
    };

    ScriptedPlatform();   // installs itself, resets nothing else
    ~ScriptedPlatform() override;   // fails the test if queued answers were left unused

    // Queues the answer to the next box; when title is given, that box must carry it.
    void ExpectBox(MsgResult answer, const std::string& title = std::string());
    void QueueInput(const std::string& answer);
    void QueueOpenFile(const FileDialogAnswer& answer);
    void QueueOpenFile(const std::string& path);   // a chosen single file
    void QueueSaveFile(const FileDialogAnswer& answer);
    void QueueSaveFile(const std::string& path);
    void QueueColor(std::optional<RgbColor> answer);
    // Forgets unused answers (a test that stops early on purpose).
    void ClearQueues();

    std::vector<Box> boxes;
    std::vector<FileDialogRequest> openRequests;
    std::vector<FileDialogRequest> saveRequests;
    std::vector<std::string> inputPrompts;
    std::vector<RgbColor> colorStarts;   // the start colour of every colour dialog
    struct Run {
        std::string program;
        std::vector<std::string> args;
        int timeoutMs;
    };
    std::vector<Run> runs;
    std::vector<std::string> fonts = {"Arial", "Courier New", "Times New Roman", "Verdana"};
    std::map<std::string, std::string> settings;   // "section/name" -> value
    std::map<std::string, bool> commands;           // object name -> enabled
    std::vector<AppWindow*> windows;
    std::string appPath;
    int busyCount = 0;
    bool mainWindowShown = false;
    // When false RunAndWait records the call and reports a finished run without starting anything.
    bool runProcesses = true;
    // Called when a run has ended, before RunAndWait returns (a test changes
    // the world the run's files are then collected into).
    std::function<void()> afterRun;
    // Called as a box comes up, before it is answered (a test keeps the
    // files as a kill at that box would leave them).
    std::function<void(const std::string& title)> whileBoxShows;

    MsgResult ShowMsgBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                         const std::string& title, int defaultButton) override;
    std::string InputBox(const std::string& prompt, const std::string& title,
                         const std::string& defaultText) override;
    FileDialogAnswer OpenFileDialog(const FileDialogRequest& request) override;
    FileDialogAnswer SaveFileDialog(const FileDialogRequest& request) override;
    std::optional<RgbColor> ChooseColor(RgbColor start,
                                        std::array<RgbColor, 16>& customColors) override;
    std::vector<std::string> FontFamilies() override { return fonts; }
    ProcessResult RunAndWait(const std::string& program, const std::vector<std::string>& args,
                             int timeoutMs) override;
    std::string ReadSetting(const std::string& section, const std::string& name,
                            const std::string& defaultValue) override;
    void WriteSetting(const std::string& section, const std::string& name,
                      const std::string& value) override;
    std::vector<AppWindow*> OpenWindows() override { return windows; }
    void SetBusyCursor(bool busy) override { busyCount += busy ? 1 : -1; }
    void ProcessEvents() override {}
    void SetCommandEnabled(const std::string& name, bool enabled) override { commands[name] = enabled; }
    bool CommandEnabled(const std::string& name) override;
    void ShowMainWindow() override { mainWindowShown = true; }
    std::string AppPath() override { return appPath; }

private:
    struct ExpectedBox {
        MsgResult answer;
        std::string title;
    };
    std::deque<ExpectedBox> boxAnswers_;
    std::deque<std::string> inputAnswers_;
    std::deque<FileDialogAnswer> openAnswers_;
    std::deque<FileDialogAnswer> saveAnswers_;
    std::deque<std::optional<RgbColor>> colorAnswers_;
    Platform* previous_ = nullptr;
};

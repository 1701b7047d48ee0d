#pragma once

#include "platform/QtPlatform.h"

#include <deque>
#include <string>
#include <vector>

// The real Qt platform with one difference: message boxes, the input box and
// the file and colour pickers, which would wait for a person, are answered
// from a script the test writes beforehand. Every box is recorded; a box or
// picker that the script does not expect fails the test and answers as if
// cancelled. The application folder is the test's own copy.
class EndToEndPlatform : public QtPlatform {
public:
    struct Box {
        std::string title;
        std::string text;
    };

    explicit EndToEndPlatform(std::string appPath) : appPath_(std::move(appPath)) {}
    ~EndToEndPlatform() override;   // fails the test if scripted answers were left over

    // The next box must carry this title; it is answered with answer.
    void ExpectBox(const std::string& title, MsgResult answer = MsgResult::OK);
    // The next open (or save) picker chooses path.
    void ExpectOpenFile(const std::string& path);
    void ExpectSaveFile(const std::string& path);
    // The script still waiting, for a failure message.
    std::string Pending() const;
    // After a failure: the rest of the road answers every box as if cancelled, silently.
    void GiveUp();

    std::vector<Box> boxes;
    std::vector<std::string> pickerTitles;

    MsgResult ShowMsgBox(const std::string& text, MsgButtons buttons, MsgIcon icon, const std::string& title,
                         int defaultButton) override;
    std::string InputBox(const std::string& prompt, const std::string& title,
                         const std::string& defaultText) override;
    FileDialogAnswer OpenFileDialog(const FileDialogRequest& request) override;
    FileDialogAnswer SaveFileDialog(const FileDialogRequest& request) override;
    std::optional<RgbColor> ChooseColor(RgbColor start, std::array<RgbColor, 16>& customColors) override;
    std::string AppPath() override { return appPath_; }

private:
    struct Answer {
        std::string title;
        MsgResult result;
    };
    FileDialogAnswer Pick(std::deque<std::string>& queue, const FileDialogRequest& request);

    std::string appPath_;
    std::deque<Answer> boxAnswers_;
    std::deque<std::string> openAnswers_;
    std::deque<std::string> saveAnswers_;
    bool givenUp_ = false;
};

// The boxes shown since the first from, each as "title" (text), for a failure message.
std::string BoxesShownSince(const std::vector<EndToEndPlatform::Box>& boxes, size_t from);


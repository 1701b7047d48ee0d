#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The one door through which the model reaches the desktop: boxes, pickers,
// fonts, the converter process, the per-user settings store and the open
// windows. The program installs a Qt implementation; tests install a scripted one.

enum class MsgButtons { OK, OKCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgResult { OK, Cancel, Yes, No, Retry, Abort, Ignore };

struct FileFilter {
    std::string description;   // "PGN Files (*.pgn)"
    std::string patterns;      // "*.pgn;*.txt"
};

struct FileDialogRequest {
    std::string title;
    std::vector<FileFilter> filters;
    int filterIndex = 1;        // 1-based
    std::string initDir;
    std::string startName;      // file name or path the dialog opens with
    bool multiSelect = false;   // open dialog only
    bool mustExist = true;      // open dialog only
};

struct FileDialogAnswer {
    bool chosen = false;
    std::vector<std::string> paths;   // full paths; several after a multiple selection
    int filterIndex = 0;              // the filter left selected, 1-based
};

// An RGB colour as 0x00BBGGRR (red in the low byte), as the model stores colours.
using RgbColor = std::uint32_t;

struct ProcessResult {
    bool started = false;
    bool finished = false;    // false: still running when the time-out passed
    int exitCode = -1;        // its exit status when it ended by itself
    int signal = 0;           // the signal that ended it, else 0
    std::string error;        // why it could not start
};

// A window of the program that the model may look up by caption.
class AppWindow {
public:
    virtual ~AppWindow() = default;
    virtual std::string Caption() const = 0;
    virtual void CloseWindow() = 0;
};

class Platform {
public:
    virtual ~Platform() = default;

    // Boxes. Every message passes here and is shown cut to a length a box
    // shows at once (see MessageText.h).
    MsgResult MsgBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                     const std::string& title, int defaultButton = 1);
    // Empty text when cancelled.
    virtual std::string InputBox(const std::string& prompt, const std::string& title,
                                 const std::string& defaultText) = 0;

    // Pickers
    virtual FileDialogAnswer OpenFileDialog(const FileDialogRequest& request) = 0;
    virtual FileDialogAnswer SaveFileDialog(const FileDialogRequest& request) = 0;
    // The custom colours are shown and may be changed by the user.
    virtual std::optional<RgbColor> ChooseColor(RgbColor start,
                                                std::array<RgbColor, 16>& customColors) = 0;
    virtual std::vector<std::string> FontFamilies() = 0;

    // The converter: runs program with args (no shell) and waits up to timeoutMs.
    virtual ProcessResult RunAndWait(const std::string& program,
                                     const std::vector<std::string>& args, int timeoutMs) = 0;

    // Per-user settings store.
    virtual std::string ReadSetting(const std::string& section, const std::string& name,
                                    const std::string& defaultValue) = 0;
    virtual void WriteSetting(const std::string& section, const std::string& name,
                              const std::string& value) = 0;

    // Windows
    virtual std::vector<AppWindow*> OpenWindows() = 0;
    virtual void SetBusyCursor(bool busy) = 0;
    virtual void ProcessEvents() = 0;
    // Enables or disables a menu command or toolbar button by its object name.
    virtual void SetCommandEnabled(const std::string& name, bool enabled) = 0;
    virtual bool CommandEnabled(const std::string& name) = 0;
    // Shows the main window (created by the user interface) at start-up.
    virtual void ShowMainWindow() = 0;

    // The application folder (no trailing "/").
    virtual std::string AppPath() = 0;

protected:
    // Shows a message as MsgBox has cut it.
    virtual MsgResult ShowMsgBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                                 const std::string& title, int defaultButton) = 0;
};

Platform& platform();
void SetPlatform(Platform* p);

// Returns the first open window whose caption equals caption (exactly, or
// ignoring letter case), cast to the wanted kind; nullptr when none.
template <class Window = AppWindow>
Window* FindWindow(const std::string& caption, bool ignoreCase = false);

bool CaptionMatches(const std::string& a, const std::string& b, bool ignoreCase);

template <class Window>
Window* FindWindow(const std::string& caption, bool ignoreCase) {
    for (AppWindow* w : platform().OpenWindows()) {
        if (w && CaptionMatches(w->Caption(), caption, ignoreCase)) {
            if (auto* typed = dynamic_cast<Window*>(w)) return typed;
        }
    }
    return nullptr;
}

#pragma once

#include "platform/Platform.h"

#include <cstddef>
#include <cstdint>
#include <string>

// The platform the fuzz targets run on. Every box answers with its default
// button, every input box with its default text; pickers and the colour
// dialog answer as cancelled, and no process is ever started. The
// application folder is a fresh temporary folder with the empty Resource,
// help, Backup, CrossCss and IframCss folders, removed when the process ends.
class FuzzPlatform : public Platform {
public:
    FuzzPlatform();
    ~FuzzPlatform() override;

    MsgResult ShowMsgBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                         const std::string& title, int defaultButton) override;
    std::string InputBox(const std::string& prompt, const std::string& title,
                         const std::string& defaultText) override;
    FileDialogAnswer OpenFileDialog(const FileDialogRequest&) override { return {}; }
    FileDialogAnswer SaveFileDialog(const FileDialogRequest&) override { return {}; }
    std::optional<RgbColor> ChooseColor(RgbColor, std::array<RgbColor, 16>&) override {
        return std::nullopt;
    }
    std::vector<std::string> FontFamilies() override;
    ProcessResult RunAndWait(const std::string& program, const std::vector<std::string>& args,
                             int timeoutMs) override;
    std::string ReadSetting(const std::string& section, const std::string& name,
                            const std::string& defaultValue) override;
    void WriteSetting(const std::string&, const std::string&, const std::string&) override {}
    std::vector<AppWindow*> OpenWindows() override { return {}; }
    void SetBusyCursor(bool) override {}
    void ProcessEvents() override {}
    void SetCommandEnabled(const std::string&, bool) override {}
    bool CommandEnabled(const std::string&) override { return true; }
    void ShowMainWindow() override {}
    std::string AppPath() override { return appPath_; }

    // The boxes shown since the last call, each as "title: text".
    std::vector<std::string> TakeBoxes();

private:
    std::string appPath_;
    std::vector<std::string> boxes_;
};

// The process's one fuzz platform, made and installed on first use; the boxes
// of the previous input are forgotten.
FuzzPlatform& UseFuzzPlatform();

// The fuzzer's bytes as text.
inline std::string FuzzText(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// Writes bytes to path, replacing a read-only file; aborts when it cannot.
void WriteFuzzFile(const std::string& path, const std::string& bytes);
// The whole file at path; "" when there is none.
std::string ReadFuzzFile(const std::string& path);

// Stops the run with a finding when condition is false.
#define FUZZ_CHECK(condition)                                                         \
    do {                                                                              \
        if (!(condition)) FuzzFailure(__FILE__, __LINE__, #condition);                \
    } while (0)
[[noreturn]] void FuzzFailure(const char* file, int line, const char* condition);

// Stops the run with a finding, showing both texts, when they differ.
#define FUZZ_CHECK_SAME(a, b) FuzzCheckSame(__FILE__, __LINE__, (a), (b))
void FuzzCheckSame(const char* file, int line, const std::string& a, const std::string& b);

#pragma once

#include "platform/Platform.h"

#include <QString>
#include <functional>
#include <map>

class QWidget;

// The platform as the real program has it: Qt's boxes, pickers, fonts and
// settings, and the main window's commands and child windows.
class QtPlatform : public Platform {
public:
    MsgResult ShowMsgBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                         const std::string& title, int defaultButton) override;
    std::string InputBox(const std::string& prompt, const std::string& title,
                         const std::string& defaultText) override;
    FileDialogAnswer OpenFileDialog(const FileDialogRequest& request) override;
    FileDialogAnswer SaveFileDialog(const FileDialogRequest& request) override;
    std::optional<RgbColor> ChooseColor(RgbColor start,
                                        std::array<RgbColor, 16>& customColors) override;
    std::vector<std::string> FontFamilies() override;
    ProcessResult RunAndWait(const std::string& program, const std::vector<std::string>& args,
                             int timeoutMs) override;
    std::string ReadSetting(const std::string& section, const std::string& name,
                            const std::string& defaultValue) override;
    void WriteSetting(const std::string& section, const std::string& name,
                      const std::string& value) override;
    std::vector<AppWindow*> OpenWindows() override;
    void SetBusyCursor(bool busy) override;
    void ProcessEvents() override;
    void SetCommandEnabled(const std::string& name, bool enabled) override;
    bool CommandEnabled(const std::string& name) override;
    void ShowMainWindow() override;
    std::string AppPath() override;

    // The main window whose commands, children and position the platform serves.
    void SetMainWindow(QWidget* window) { mainWindow_ = window; }
    QWidget* MainWindow() const { return mainWindow_; }

private:
    QWidget* Owner() const;
    QWidget* mainWindow_ = nullptr;
    int busyDepth_ = 0;
};

QString ToQt(const std::string& text);
// The file dialog's name filters in Qt's form: "description (patterns)" joined by ";;".
QString QtFilterText(const std::vector<FileFilter>& filters);
std::string FromQt(const QString& text);
// A family name as a stylesheet gives it: Qt's font list without the foundry
// it adds in brackets to a family that several foundries make.
QString FontFamilyName(const QString& listed);

#pragma once

#include <functional>
#include <string>

class frmMain;
class QMdiArea;
class QWidget;

// The File menu's project commands: New Webpage, Close, Save and Path to Vantrel.
class FileCommands {
public:
    explicit FileCommands(frmMain& main);

    void mnuFileNewWebPage_Click();
    // Creates the active project's stylesheet window (not shown yet).
    void OpenLayoutForm();
    void mnuFileClose_Click();
    void mnuFileSave_Click();
    void mnuFileProperties_Click();

    // The windows of the other parts that New Webpage opens, set where the
    // windows are linked at start; a step whose window is not set is skipped.
    // The floating CSS text window:
    std::function<void()> showCssBar;
    // The active project's stylesheet window, made in the area (not shown yet):
    std::function<void(QMdiArea* area)> openStylesheetWindow;
    // The project paths dialog for the project of that caption:
    std::function<void(QWidget* owner, const std::string& caption)> showPathsDialog;

private:
    class Steps;
    frmMain& main_;
};

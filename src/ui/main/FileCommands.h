#pragma once

class frmMain;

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

private:
    class Steps;
    frmMain& main_;
};

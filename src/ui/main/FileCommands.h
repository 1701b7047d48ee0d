#pragma once

class frmMain;

// The File menu's project commands: New Webpage, Close, Save and Path to Vantrel.
class FileCommands {
public:
    explicit FileCommands(frmMain& main);

    void mnuFileClose_Click();
    void mnuFileSave_Click();
    void mnuFileProperties_Click();

private:
    frmMain& main_;
};

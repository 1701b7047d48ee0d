#pragma once

class frmMain;

// The Help menu: the two help index windows and the about box.
class HelpCommands {
public:
    explicit HelpCommands(frmMain& main);

    void mnuHelpKordane_Click();
    void mnuHelpVantrel_Click();
    void mnuHelpAbout_Click();

private:
    void OpenIndex(bool program);
    frmMain& main_;
};

#pragma once

#include <functional>
#include <string>

class frmMain;

// The Magazine Options and Viewer Options menus: diagram numbering, game
// links, and the game viewer's size, help tooltip and mail link. They ask for
// values and store them in the active layout's settings.
class MagazineCommands {
public:
    explicit MagazineCommands(frmMain& main);

    void mnuMagazineDiagramsWriteNumbers_Click();
    void mnuMagazineDiagramsFirstNumber_Click();
    void mnuMagazineDiagramsNumbertext_Click();
    void mnuMagazineWriteGamelinks_Click();
    void mnuViewerHeight_Click();
    void mnuViewerWidth_Click();
    void mnuViewerHelpTooltip_Click();
    void mnuViewerEmailAddress_Click();
    void mnuViewerEmailMailtoText_Click();
    void mnuViewerHelpFile_Click();
    void mnuMagazineIndexNamepattern_Click();
    void mnuViewerMoverecorderColor_Click();

    // The generic input dialog: caption in sInputText, prompt in sInputPrompt,
    // default in sInputDefault; answers in sInputText, "Cancel" when cancelled.
    std::function<void()> showInputDialog;

private:
    void ViewerSize(bool height);
    // Asks through the input dialog; false when cancelled.
    bool AskInput(const std::string& caption, const std::string& prompt, const std::string& value,
                  std::string& answer);
    void SetNumbering(bool on);
    frmMain& main_;
};

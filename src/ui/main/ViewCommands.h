#pragma once

#include <string>

class frmMain;

// The toolbar and the View menu: preview (with or without the magazine's game
// pages), the web browser, the CSS text window, the properties window, the
// PGN editor, and the editing buttons that act on the active editor window.
class ViewCommands {
public:
    explicit ViewCommands(frmMain& main);

    void tbToolBar_ButtonClick(const std::string& key);
    void mnuViewToolbar_Click();
    void mnuViewStatusBar_Click();
    void mnuViewCssTextWindow_Click();
    void mnuViewWebpageProperties_Click();
    void mnuViewPreview_Click();
    void mnuViewMagView_Click();
    void mnuViewBrowser_Click();
    void mnuViewPgnEditor_Click();

    // The preview window's Refresh: runs the preview road for the active page kind.
    void PreviewAgain();

private:
    void PreviewRoad();
    void PreviewWithoutGames();
    // Calls a public procedure of the active child window by name.
    void CallActiveChild(const char* procedure, int argument = -1);
    frmMain& main_;
};

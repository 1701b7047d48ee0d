#pragma once

#include <string>

// The dialogs and windows that the web page project road opens, as the model
// sees them. The user interface installs one implementation at start-up
// (SetProjectDialogs); tests install a scripted one. Every dialog is modal and
// reports through the shared channels (sDialogMode, sDialogResult, sChosenPath,
// bAbort) and the model objects it changes.
class ProjectDialogs {
public:
    virtual ~ProjectDialogs() = default;

    // The style list, in the mode held by sDialogMode ("" counts as "Select
    // Style"; also "Select Style For Gameviewer", "Select Crosstable Stylesheet",
    // "Select Stylesheet For Iframe"). OK opens or sets the chosen style or
    // stylesheet; a confirmed Cancel sets bAbort.
    virtual void ShowStyleList() = 0;
    // The PGN files dialog for the active project; a cancel sets bAbort.
    virtual void ShowPgnFiles() = 0;
    // Takes the single PGN file of a magazine without showing the dialog.
    virtual void HandlePgn() = 0;

    // Refreshes the main window's menus and toolbar for the active project.
    virtual void UpdateMenu() = 0;
    // Shows or hides a menu of the main window by its object name ("mnuMagazine", "mnuViewer").
    virtual void SetMenuVisible(const std::string& name, bool visible) = 0;

    // The preview window: bHtmPreviewLoaded and bHtmPreviewVisible tell its state.
    // Starts its timer, navigates its browser to url and runs the timer handler
    // once; an empty url makes it show no page.
    virtual void NavigatePreview(const std::string& url) = 0;
    // Shows the preview window modeless, loading it when needed.
    virtual void ShowPreview() = 0;
};

// The installed dialogs; a silent set that cancels every choice when none is installed.
ProjectDialogs& projectDialogs();
void SetProjectDialogs(ProjectDialogs* dialogs);

#pragma once

#include "project/ProjectDialogs.h"

#include <QPointer>

#include <string>

class QWidget;
class frmPgnFiles;

// The project road's dialogs with the real PGN files dialog: ShowPgnFiles and
// HandlePgn come from here, every other dialog from the set it wraps.
class ProjectSourceDialogs : public ProjectDialogs {
public:
    // owner: the main window, over which the dialogs open.
    ProjectSourceDialogs(ProjectDialogs& others, QWidget* owner);
    ~ProjectSourceDialogs() override;

    // Shows the PGN files dialog modally for the active (new) project.
    void ShowPgnFiles() override;
    // Takes a magazine's one PGN file without showing the dialog.
    void HandlePgn() override;

    void ShowStyleList() override { others_.ShowStyleList(); }
    void UpdateMenu() override { others_.UpdateMenu(); }
    void SetMenuVisible(const std::string& name, bool visible) override {
        others_.SetMenuVisible(name, visible);
    }
    void NavigatePreview(const std::string& url) override { others_.NavigatePreview(url); }
    void ShowPreview() override { others_.ShowPreview(); }

    // The one PGN files dialog, loaded at its first use.
    frmPgnFiles& PgnFilesDialog();

private:
    ProjectDialogs& others_;
    QWidget* owner_;
    // A child of the owner, which deletes it when it goes first (the main
    // window does at exit); without an owner it is deleted here.
    QPointer<frmPgnFiles> pgnFiles_;
};

// Registers the project paths dialog as the main window's form
// "frmWebProject" (the Page menu shows it captioned with the style's key).
void RegisterProjectPathsDialog();
// Registers the game selection dialog as the main window's form
// "frmPgnHandler": the template editor's game commands and the PGN editor's
// event tag ask it, in the mode and with the source their caller set.
void RegisterGameSelector();

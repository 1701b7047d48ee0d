/*
 * Creates the PGN files dialog at its first use and keeps it for later ones, whether it is shown
 * or only asked to handle its files. The two Register functions each hand over a pair of
 * functions: one shows a form modally, the other builds it loaded but not shown.
 */
#include "ui/project/ProjectSourceDialogs.h"

#include "main/MainDialogs.h"
#include "ui/project/frmPgnFiles.h"
#include "ui/project/frmPgnHandler.h"
#include "ui/project/frmWebProject.h"
#include "core/SharedState.h"
#include "styles/Layouts.h"

ProjectSourceDialogs::ProjectSourceDialogs(ProjectDialogs& others, QWidget* owner)
    : others_(others), owner_(owner) {}

ProjectSourceDialogs::~ProjectSourceDialogs() {
    // The pointer is null if the owner has already deleted the dialog, and a dialog that still has
    // a parent is left to it.
    if (pgnFiles_ && !pgnFiles_->parent()) delete pgnFiles_.data();
}

frmPgnFiles& ProjectSourceDialogs::PgnFilesDialog() {
    if (!pgnFiles_) pgnFiles_ = new frmPgnFiles(owner_);
    return *pgnFiles_;
}

void ProjectSourceDialogs::ShowPgnFiles() { PgnFilesDialog().ShowForNewProject(); }

void ProjectSourceDialogs::HandlePgn() {
    frmPgnFiles& dialog = PgnFilesDialog();
    // The dialog is reused, so the flag from an earlier project must be cleared first.
    dialog.Logic().SetbPgnHandled(false);
    dialog.HandlePgn();
}

void RegisterProjectPathsDialog() {
    RegisterMainDialog("frmWebProject", [](QWidget* owner) { ShowProjectPathsForActiveStyle(owner); },
                       [](QWidget* owner) -> std::unique_ptr<QWidget> {
                           auto dialog = std::make_unique<frmWebProject>(cLayouts->Item(lal).Key(), owner);
                           dialog->Load();
                           return dialog;
                       });
}

void RegisterGameSelector() {
    RegisterMainDialog("frmPgnHandler", [](QWidget* owner) { frmPgnHandler::ShowModal(owner); },
                       [](QWidget* owner) -> std::unique_ptr<QWidget> {
                           // Built as it lists a web page's games, the layout with the most controls.
                           const std::string caller = sDialogMode;
                           // The mode is shared state, so the caller's value is put back after
                           // loading.
                           sDialogMode = "WebPage";
                           auto dialog = std::make_unique<frmPgnHandler>(owner);
                           dialog->Load();
                           sDialogMode = caller;
                           return dialog;
                       });
}

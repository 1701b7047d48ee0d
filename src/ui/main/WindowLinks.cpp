/*
 * Wires the program's windows together at start-up by filling in callbacks, so that code which
 * needs a window calls a registered function instead of the window's class. LinkWindows first sets
 * up the project dialogs and the application-wide window behaviour, then registers the dialogs by
 * name, and last fills the service table that the stylesheet windows call. Little is shown here:
 * the lambdas run later, when a command or a test asks for them.
 */
#include "main/WindowLinks.h"

#include "common/DialogPlacement.h"
#include "common/PgnTextServices.h"
#include "common/Pickers.h"
#include "common/UnusedAltKeys.h"
#include "common/WindowTitleFit.h"
#include "common/WrappedTip.h"
#include "core/SharedState.h"
#include "main/FileCommands.h"
#include "main/frmHtmPreview.h"
#include "main/frmMain.h"
#include "main/MainDialogs.h"
#include "options/frmVarious.h"
#include "options/OptionDialogs.h"
#include "pgneditor/frmPgnEdit.h"
#include "project/ProjectDialogs.h"
#include "styleeditor/CssDialogs.h"
#include "styleeditor/frmCssFloat.h"
#include "styleeditor/frmPgnText.h"
#include "stylelibrary/frmBoardConpanel.h"
#include "stylelibrary/frmControlPanelSettings.h"
#include "stylelibrary/frmCssCopy.h"
#include "stylelibrary/frmDirSearch.h"
#include "stylelibrary/frmLayouts.h"
#include "stylelibrary/frmNewStyle.h"
#include "stylelibrary/frmPageStyle.h"
#include "stylelibrary/ProjectStyleList.h"
#include "template/frmHtmText.h"
#include "template/frmInput.h"
#include "ui/project/frmWebProject.h"
#include "ui/project/ProjectSourceDialogs.h"

#include <memory>

namespace {

// A picker built in its widest mode (the one with the most controls) for the
// all-forms layout test.
template <class Picker>
std::unique_ptr<QWidget> MakeInMode(QWidget* owner, const char* mode) {
    // The mode is shared state, so the caller's value is kept and put back once the form is built.
    // It has to be set before make_unique, because the constructor runs there.
    const std::string caller = sDialogMode;
    sDialogMode = mode;
    std::unique_ptr<QWidget> form = std::make_unique<Picker>(owner);
    sDialogMode = caller;
    return form;
}

// The windows of the style editor and the project that File > New Webpage opens.
void LinkFileCommands(FileCommands& file) {
    file.showCssBar = [] { CssFloat().show(); };
    file.openStylesheetWindow = OpenStylesheetWindow;
    file.showPathsDialog = ShowProjectPathsDialog;
}

}  // namespace

void LinkWindows(frmMain& main, ProjectDialogs& base) {
    // Static, because SetProjectDialogs receives a bare pointer and the dialogs are used long
    // after this call returns. The list comes first, since sources is built on it.
    static std::unique_ptr<ProjectStyleList> styleList;
    static std::unique_ptr<ProjectSourceDialogs> sources;
    styleList = std::make_unique<ProjectStyleList>(base);
    sources = std::make_unique<ProjectSourceDialogs>(*styleList, &main);
    SetProjectDialogs(sources.get());
    KeepDialogsOnScreen();
    KeepWindowTitlesInFull();
    IgnoreUnusedAltKeys();
    WrapLongToolTips();
    LinkFileCommands(main.File());
    // Does nothing when no bar is loaded, which is why the pointer from CssFloatLoaded is tested.
    main.keepCssTextPlace = [] {
        if (frmCssFloat* bar = CssFloatLoaded()) bar->KeepPlace();
    };
    RegisterProjectPathsDialog();
    RegisterGameSelector();
    SetPickerDialogs([](QWidget* owner) { frmBoardConpanel::ShowModal(owner); },
                     [](QWidget* owner) { frmDirSearch::ShowModal(owner); });
    frmVarious::showJsFile = [] { ShowSeparateJsFile(); };
    frmPgnEdit::showFind = [](SearchedEditor* editor, QWidget* owner) { frmInput::ShowModal(editor, owner); };
    // Each registration pairs a function that shows the dialog modally with one that only builds
    // the form and hands over its ownership.
    RegisterMainDialog("frmLayouts", [](QWidget* owner) { frmLayouts::ShowModal(owner); },
                       [](QWidget* owner) -> std::unique_ptr<QWidget> {
                           // This form also needs Load to succeed. On failure the half-built
                           // dialog is destroyed and the caller gets null, so it must test the
                           // result.
                           auto dialog = std::make_unique<frmLayouts>(owner);
                           if (!dialog->Load()) return nullptr;
                           return dialog;
                       });
    RegisterMainDialog("frmNewStyle", [](QWidget* owner) { frmNewStyle::ShowModal(owner); },
                       MakeForm<frmNewStyle>);
    RegisterMainDialog("frmCssCopy", [](QWidget* owner) { frmCssCopy::ShowModal(owner); },
                       MakeForm<frmCssCopy>);
    // Shown through ShowImagePicker, not through the form's own ShowModal; only the built form
    // gets its mode set here.
    RegisterMainDialog("frmBoardConpanel", [](QWidget* owner) { ShowImagePicker(owner); },
                       [](QWidget* owner) { return MakeInMode<frmBoardConpanel>(owner, "Select Control Panel"); });
    RegisterMainDialog("frmDirSearch", [](QWidget* owner) { ShowFolderPicker(owner); },
                       [](QWidget* owner) { return MakeInMode<frmDirSearch>(owner, "Select Pieces"); });
    RegisterMainDialog("frmPageStyle", [](QWidget* owner) { frmPageStyle::ShowModal(owner); },
                       MakeForm<frmPageStyle>);
    RegisterMainDialog("frmControlPanelSettings", [](QWidget* owner) { frmControlPanelSettings::ShowModal(owner); },
                       MakeForm<frmControlPanelSettings>);
    RegisterOptionDialogs();
    RegisterPgnEditor();
    RegisterTemplateEditor();
    RegisterCssDialogs();

    // A reference to the shared table, so the assignments below take effect for every later
    // caller.
    PgnTextServices& s = pgnTextServices();
    s.loadHtmBar = [](QWidget* owner) {
        // Loaded for the owner and hidden, as the first stylesheet window wants it.
        frmHtmPreview::Preview().TakeOwner(owner);
    };
    s.showPreview = [] { ShowPreview(); };
    // PreviewLoaded is used here and in unloadPreview because Preview would create a window just
    // to hide or close it.
    s.hidePreview = [] {
        if (frmHtmPreview* preview = frmHtmPreview::PreviewLoaded()) preview->hide();
    };
    // UnloadHtmPreview closes the window, but its closeEvent destroys it only if bHtmPreviewUnload
    // is set; otherwise the preview is merely hidden.
    s.unloadPreview = [] {
        if (frmHtmPreview* preview = frmHtmPreview::PreviewLoaded()) preview->UnloadHtmPreview();
    };
    // Holds main by reference, so main must outlive any use of this callback.
    s.updateMenu = [&main] { main.UpdateMenu(); };
    s.showHelpSubject = [](const std::string& path) { ShowHelpSubject(path); };
}

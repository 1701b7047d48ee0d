#include "main/WindowLinks.h"

#include "main/frmHtmPreview.h"
#include "main/frmMain.h"
#include "project/ProjectDialogs.h"
#include "ui/project/ProjectSourceDialogs.h"
#include "styleeditor/PgnTextServices.h"
#include "main/MainDialogs.h"
#include "pgneditor/frmPlayers.h"
#include "stylelibrary/Pickers.h"
#include "options/OptionDialogs.h"
#include "stylelibrary/ProjectStyleList.h"
#include "stylelibrary/frmControlPanelSettings.h"
#include "stylelibrary/frmCssCopy.h"
#include "stylelibrary/frmLayouts.h"
#include "stylelibrary/frmNewStyle.h"
#include "stylelibrary/frmPageStyle.h"
#include "template/frmHtmText.h"

#include <memory>

void LinkWindows(frmMain& main, ProjectDialogs& base) {
    static std::unique_ptr<ProjectStyleList> styleList;
    static std::unique_ptr<ProjectSourceDialogs> sources;
    styleList = std::make_unique<ProjectStyleList>(base);
    sources = std::make_unique<ProjectSourceDialogs>(*styleList, &main);
    SetProjectDialogs(sources.get());
    RegisterProjectPathsDialog();
    RegisterMainDialog("frmLayouts", [](QWidget* owner) { frmLayouts::ShowModal(owner); });
    RegisterMainDialog("frmNewStyle", [](QWidget* owner) { frmNewStyle::ShowModal(owner); });
    RegisterMainDialog("frmCssCopy", [](QWidget* owner) { frmCssCopy::ShowModal(owner); });
    RegisterMainDialog("frmBoardConpanel", [](QWidget* owner) { ShowImagePicker(owner); });
    RegisterMainDialog("frmDirSearch", [](QWidget* owner) { ShowFolderPicker(owner); });
    RegisterMainDialog("frmPageStyle", [](QWidget* owner) { frmPageStyle::ShowModal(owner); });
    RegisterMainDialog("frmControlPanelSettings", [](QWidget* owner) { frmControlPanelSettings::ShowModal(owner); });
    RegisterOptionDialogs();
    RegisterPlayersDialog();
    RegisterTemplateEditor();

    PgnTextServices& s = pgnTextServices();
    s.loadHtmBar = [](QWidget* owner) {
        frmHtmPreview& preview = frmHtmPreview::Preview();
        preview.LoadHtmBar(owner);
        preview.hide();
    };
    s.showPreview = [] { ShowPreview(); };
    s.hidePreview = [] {
        if (frmHtmPreview* preview = frmHtmPreview::PreviewLoaded()) preview->hide();
    };
    s.unloadPreview = [] {
        if (frmHtmPreview* preview = frmHtmPreview::PreviewLoaded()) preview->UnloadHtmPreview();
    };
    s.updateMenu = [&main] { main.UpdateMenu(); };
    s.showHelpSubject = [](const std::string& path) { ShowHelpSubject(path); };
}

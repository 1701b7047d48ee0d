#include "main/WindowLinks.h"

#include "main/frmHtmPreview.h"
#include "main/frmMain.h"
#include "project/ProjectDialogs.h"
#include "ui/project/ProjectSourceDialogs.h"
#include "styleeditor/PgnTextServices.h"
#include "stylelibrary/ProjectStyleList.h"

#include <memory>

void LinkWindows(frmMain& main, ProjectDialogs& base) {
    static std::unique_ptr<ProjectStyleList> styleList;
    static std::unique_ptr<ProjectSourceDialogs> sources;
    styleList = std::make_unique<ProjectStyleList>(base);
    sources = std::make_unique<ProjectSourceDialogs>(*styleList, &main);
    SetProjectDialogs(sources.get());
    RegisterProjectPathsDialog();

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

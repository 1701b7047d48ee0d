#include "main/FileCommands.h"

#include "common/HeldProject.h"
#include "core/Config.h"
#include "core/FileDialogs.h"
#include "core/Files.h"
#include "core/KdError.h"
#include "core/SharedState.h"
#include "main/ActiveMenuProject.h"
#include "project/ProjectRoad.h"
#include "main/MainDialogs.h"
#include "main/NewPageSequence.h"
#include "main/VantrelPathRule.h"
#include "main/frmHtmPreview.h"
#include "project/ProjectCreation.h"
#include "project/ProjectWindows.h"
#include "project/StyleSheetWindow.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include "main/frmMain.h"
#include "project/WebPages.h"
#include "styles/Layouts.h"

namespace {

// The open stylesheet window of that caption, or nullptr.
QWidget* StylesheetWindow(const std::string& caption) {
    for (AppWindow* window : platform().OpenWindows())
        if (window && CaptionMatches(window->Caption(), caption, false))
            if (auto* widget = dynamic_cast<QWidget*>(window); widget && widget->inherits("frmPgnText"))
                return widget;
    return nullptr;
}

}  // namespace

// The steps of the new-page road on the real model and windows.
class FileCommands::Steps : public NewPageSteps {
public:
    Steps(FileCommands& commands, frmMain& main) : c_(commands), main_(main) {}
    void NewWebPage() override { ::NewWebPage(); }
    void TerminateWebProject() override { ::TerminateWebProject(); }
    void ShowPathsDialog() override {
        if (c_.showPathsDialog) c_.showPathsDialog(&main_, ActivePage().Key());
    }
    void OpenStylesheetWindow() override {
        if (ActivePage().FormCreated()) return;
        c_.OpenLayoutForm();
        if (bHtmPreviewVisible) ShowPreview();
        if (bCssBarVisible && c_.showCssBar) c_.showCssBar();
    }
    void ProcessEvents() override { platform().ProcessEvents(); }
    std::string ActiveKind() override { return ActiveStyle().Ini2().HtmlType(); }
    void SwitchOnIframeCss() override {
        main_.SetItemChecked("mnuStyleUseIframeCss", true);
        ActivePage().MakeIframeCss();
        main_.UpdateMenu();
    }
    void StepBackToMagazine() override {
        --lActivePage;
        --lal;
        // The menus follow the project the commands now act on.
        main_.UpdateMenu();
    }
    void OpenTemplateEditor() override {
        if (ShowMainDialog("frmHtmText", &main_)) return;
        // Without a template editor to take the focus, the magazine's own
        // window becomes the active one, so that the window the user sees
        // active and the project the commands act on are the same.
        const QWidget* magazine = StylesheetWindow(ActiveStyle().CaptionName());
        for (QMdiSubWindow* sub : main_.MdiArea()->subWindowList())
            if (magazine && sub->widget() == magazine) main_.MdiArea()->setActiveSubWindow(sub);
    }

private:
    FileCommands& c_;
    frmMain& main_;
};

FileCommands::FileCommands(frmMain& main) : main_(main) {
    main.OnCommand("mnuFileNewWebPage", [this] { mnuFileNewWebPage_Click(); });
    main.OnCommand("mnuFileClose", [this] { mnuFileClose_Click(); });
    main.OnCommand("mnuFileSave", [this] { mnuFileSave_Click(); });
    main.OnCommand("mnuFileProperties", [this] { mnuFileProperties_Click(); });
}

void FileCommands::mnuFileNewWebPage_Click() {
    Steps steps(*this, main_);
    NewPageSequence(steps).Run();
}

void FileCommands::OpenLayoutForm() {
    try {
        Layout& layout = ActiveStyle();
        WebPage& page = ActivePage();
        layout.SetCaptionName(layout.Key() + " (" + page.Key() + ")");
        if (openStylesheetWindow) openStylesheetWindow(main_.MdiArea());
    } catch (const std::exception& e) {
        ReportError(e.what(), "Error in procedure OpenLayoutForm, frmMain.");
    }
}

void FileCommands::mnuFileClose_Click() {
    try {
        if (AppWindow* window = FindWindow(ActiveStyle().CaptionName())) window->CloseWindow();
    } catch (const std::exception& e) {
        ReportError(e.what(), "Error closing webproject");
    }
}

void FileCommands::mnuFileSave_Click() {
    if (!cWebPages || cWebPages->Count() == 0) return;
    // The project the user saves, whatever window a box or the run activates meanwhile.
    HeldProject held(main_.MdiArea());
    bAbort = false;
    try {
        // A style that could not be written ends the save in its one box.
        // A later step that fails still leaves the question: the style's
        // files were written, and the answer keeps or restores them.
        WebPage& page = ActivePage();
        Layout* layout = page.Layout();
        const bool styleWritten = page.SavePage();
        if (layout && styleWritten) {
            MsgResult answer = platform().MsgBox("Do you want to save changes to the style " + layout->Key() + "?",
                                                 MsgButtons::YesNo, MsgIcon::Question,
                                                 "Save " + layout->Key() + "?");
            layout->KeepProjectSave(answer == MsgResult::Yes);
        }
    } catch (const std::exception&) {
    }
    bAbort = false;
    // Through the run's own pointer routine, so the next run shows its busy cursor.
    RestorePointer();
}

void FileCommands::mnuFileProperties_Click() {
    try {
        std::string folder = sPathVantrel.empty() ? platform().AppPath() : ReturnDir(sPathVantrel);
        std::string answer;
        ShowOpenFileDialog(kConverterDialogTitle, "EXE", answer, folder, "single");
        VantrelPathOutcome out =
            JudgeVantrelPath(answer, sPathVantrel, !answer.empty() && FileCheck(answer), IsExecutableFile(answer));
        if (!out.boxText.empty())
            platform().MsgBox(out.boxText, MsgButtons::OK, MsgIcon::Critical, out.boxTitle);
        if (out.takePath) sPathVantrel = answer;
        if (out.enableNewWebPage >= 0) main_.SetItemEnabled("mnuFileNewWebPage", out.enableNewWebPage == 1);
    } catch (const std::exception& e) {
        ReportError(e.what(), "Error determining path to Vantrel.");
    }
}

#include "main/FileCommands.h"

#include "core/FileDialogs.h"
#include "core/Files.h"
#include "core/KdError.h"
#include "core/SharedState.h"
#include "main/ActiveMenuProject.h"
#include "project/ProjectRoad.h"
#include "main/VantrelPathRule.h"
#include "main/frmMain.h"
#include "project/WebPages.h"
#include "styles/Layouts.h"

FileCommands::FileCommands(frmMain& main) : main_(main) {
    main.OnCommand("mnuFileClose", [this] { mnuFileClose_Click(); });
    main.OnCommand("mnuFileSave", [this] { mnuFileSave_Click(); });
    main.OnCommand("mnuFileProperties", [this] { mnuFileProperties_Click(); });
}

void FileCommands::mnuFileClose_Click() {
    try {
        if (AppWindow* window = FindWindow(ActiveStyle().CaptionName())) window->CloseWindow();
    } catch (const std::exception& e) {
        ReportError(e.what(), "Error closing webproject");
    }
}

void FileCommands::mnuFileSave_Click() {
    // Each step runs even when the one before it failed.
    if (!cWebPages || cWebPages->Count() == 0) return;
    try {
        ActivePage().SavePage();
    } catch (const std::exception&) {
    }
    try {
        Layout* layout = ActivePage().Layout();
        if (layout) {
            MsgResult answer = platform().MsgBox("Do you want to save changes to the style " + layout->Key() + "?",
                                                 MsgButtons::YesNo, MsgIcon::Question,
                                                 "Save " + layout->Key() + "?");
            if (answer == MsgResult::Yes) layout->SaveLayout();
        }
    } catch (const std::exception&) {
    }
    platform().SetBusyCursor(false);
}

void FileCommands::mnuFileProperties_Click() {
    try {
        std::string folder = sPathVantrel.empty() ? platform().AppPath() : ReturnDir(sPathVantrel);
        std::string answer;
        ShowOpenFileDialog("Show path to Vantrel4.exe", "EXE", answer, folder, "single");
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

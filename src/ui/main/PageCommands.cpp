/*
 * Connects the Page and Layout menu items to handlers that change the active layout's settings and
 * the check marks, or open a dialog. The constructor registers the handlers with frmMain; plain
 * option dialogs share one table and OpenDialog, while commands with rules of their own have a
 * method each. Modes reach the dialogs through the shared dialog channels, which must be set
 * before the dialog is shown. The registered handlers hold this, so the object must live as long
 * as frmMain can fire them.
 */
#include "main/PageCommands.h"

#include "main/HelpAddress.h"

#include "core/Config.h"
#include "core/DialogChannels.h"
#include "core/KdError.h"
#include "core/SharedState.h"
#include "main/ActiveMenuProject.h"
#include "project/ProjectRoad.h"
#include "main/MainDialogs.h"
#include "common/NumberAnswers.h"
#include "main/frmMain.h"
#include "common/Pickers.h"
#include "styles/Layouts.h"


namespace {

// Runs parallel to kAlignValues: Align uses one index for both, so position 1 must mean centre in
// each. A new or moved entry has to change in both arrays.
const char* const kAlignItems[] = {"mnuLayoutChessBoardAlignTop", "mnuLayoutChessBoardAlignCentre",
                                   "mnuLayoutChessBoardAlignBottom"};
const char* const kAlignValues[] = {"top", "center", "bottom"};

}  // namespace

// The constructor registers one command for each row. OpenDialog compares the item texts of
// mnuPageLive and mnuPageBasicLayout, so renaming either here needs the same change there.
const PageCommands::DialogItem PageCommands::kDialogItems[] = {
    {"mnuLayoutGameInfo", "frmGameInfo", "", true},
    {"mnuLayoutPlayerInfo", "frmPlayers", "", true},
    {"mnuLayoutMoveText", "frmTextAndSymbols", "", true},
    {"mnuLayoutChessBoardImage", "frmBoardConpanel", "Select Board", false},
    {"mnuLayoutChessPieces", "frmDirSearch", "Select Pieces", false},
    {"mnuLayoutConPanelImage", "frmBoardConpanel", "Select Control Panel", true},
    {"mnuLayoutConPanelProperties", "frmControlPanelSettings", "", true},
    {"mnuPageBasicLayout", "frmPageStyle", "", false},
    {"mnuPageCrossSettings", "frmCrossTable", "", true},
    {"mnuPageLive", "frmLiveBroadcast", "", true},
    {"mnuPageNs4Comp", "frmNS4Comp", "", true},
    {"mnuPageRedirect", "frmRedirect", "", true},
    {"mnuPageTitle", "frmPageOptions", "", true},
    {"mnuPageHeaderFile", "frmHeaderFooter", "", true},
    {"mnuPageTechnical", "frmVarious", "", true},
};

PageCommands::PageCommands(frmMain& main) : main_(main) {
    // Held as a function so that it can be replaced; the manual command calls whatever is stored
    // here and skips the picker when nothing is.
    showFolderPicker = [] { ShowFolderPicker(nullptr); };
    main.OnCommand("mnuLayoutChessBoardAlignTop", [this] { mnuLayoutChessBoardAlignTop_Click(); });
    main.OnCommand("mnuLayoutChessBoardAlignCentre", [this] { mnuLayoutChessBoardAlignCentre_Click(); });
    main.OnCommand("mnuLayoutChessBoardAlignBottom", [this] { mnuLayoutChessBoardAlignBottom_Click(); });
    main.OnCommand("mnuLayoutChessBoardAnalysis", [this] { mnuLayoutChessBoardAnalysis_Click(); });
    main.OnCommand("mnuLayoutChessBoardTooltip", [this] { mnuLayoutChessBoardTooltip_Click(); });
    main.OnCommand("mnuPageLanguageSelection", [this] { mnuPageLanguageSelection_Click(); });
    main.OnCommand("mnuColumns", [this] { mnuColumns_Click(); });
    main.OnCommand("mnuFileVantrelManual", [this] { mnuFileVantrelManual_Click(); });
    // The manual path question can also be raised from outside the menu through this hook. It
    // holds this, and the destructor takes it back.
    SetManualPathCommand([this] { mnuFileVantrelManual_Click(); });
    main.OnCommand("mnuPageVitals", [this] { mnuPageVitals_Click(); });
    // The option dialogs, pickers and editors that these menus open, by form name.
    for (const DialogItem& d : kDialogItems) {
        // The handler keeps its own copy of the row; the pointers in it lead to string literals,
        // which outlive the handler.
        DialogItem item = d;
        main.OnCommand(item.item, [this, item] { OpenDialog(item); });
    }
}

void PageCommands::OpenDialog(const DialogItem& d) {
    // The mode goes out before the dialog opens, because the form has no other argument to tell it
    // what it was opened for. Thus frmBoardConpanel serves both "Select Board" and "Select Control
    // Panel".
    SetDialogChannels({.mode = d.mode});
    ShowMainDialog(d.form, d.owned ? &main_ : nullptr);
    ClearDialogChannels();
    // Live settings are among those the menu state is worked out from, so the menus are brought up
    // to date once the dialog has closed.
    if (std::string(d.item) == "mnuPageLive") main_.UpdateMenu();
    // After a basic page style that made a crosstable page, the chooser keeps the focus.
    if (std::string(d.item) == "mnuPageBasicLayout" && LayoutOpen() && ActiveStyle().Ini2().HtmlType() == "batch")
        return;
    FocusBack();
}

// Kept out of the dialog table because it swallows exceptions, while OpenDialog lets them through
// to its caller.
void PageCommands::mnuPageVitals_Click() {
    try {
        ShowMainDialog("frmWebProject", &main_);
        FocusBack();
    } catch (const std::exception&) {
        // The command passes over its errors.
    }
}

void PageCommands::FocusBack() { main_.activateWindow(); }

// Exactly one alignment item stays checked: clicking the checked one moves the
// mark to Centre (from Top) or to Top (from Centre or Bottom).
void PageCommands::Align(int clicked) {
    int target = clicked;
    // Clicking Bottom while it is checked gives clicked 2 and target 0, so the mark moves to Top
    // and "top" is stored. Clicking it unchecked leaves target at 2 and stores "bottom".
    if (main_.ItemChecked(kAlignItems[clicked])) target = clicked == 0 ? 1 : 0;
    // All three marks are rewritten, which keeps exactly one set whatever they were before.
    for (int i = 0; i < 3; ++i) main_.SetItemChecked(kAlignItems[i], i == target);
    ActiveStyle().Ini2().SetBoardValign(kAlignValues[target]);
}

void PageCommands::mnuLayoutChessBoardAlignTop_Click() { Align(0); }
void PageCommands::mnuLayoutChessBoardAlignCentre_Click() { Align(1); }
void PageCommands::mnuLayoutChessBoardAlignBottom_Click() { Align(2); }

void PageCommands::mnuLayoutChessBoardAnalysis_Click() {
    try {
        Ini2& ini2 = ActiveStyle().Ini2();
        bool magazine = ini2.HtmlType() == "magazine";
        // The check mark, not the stored setting, decides the new value, so it must be read before
        // the next line changes it.
        const char* value = main_.ItemChecked("mnuLayoutChessBoardAnalysis") ? "off" : "on";
        main_.SetItemChecked("mnuLayoutChessBoardAnalysis", std::string(value) == "on");
        // A magazine keeps this switch in two settings, and both get the same value; other page
        // kinds store only the second.
        if (magazine) ini2.SetActiveMag(value);
        ini2.SetMovingPcs(value);
    } catch (const std::exception& e) {
        ReportError(e.what(), "Procedure mnuLayoutChessBoardAnalysis_Click");
    }
}

void PageCommands::mnuLayoutChessBoardTooltip_Click() {
    // Read once and used for both the setting and the mark, so the two cannot part: a checked item
    // stores "off" and loses its mark.
    bool wasChecked = main_.ItemChecked("mnuLayoutChessBoardTooltip");
    ActiveStyle().Ini2().SetToolTipBoard(wasChecked ? "off" : "on");
    main_.SetItemChecked("mnuLayoutChessBoardTooltip", !wasChecked);
}

void PageCommands::mnuPageLanguageSelection_Click() {
    bool wasChecked = main_.ItemChecked("mnuPageLanguageSelection");
    main_.SetItemChecked("mnuPageLanguageSelection", !wasChecked);
    ActiveStyle().Ini2().SetMultiLang(wasChecked ? "off" : "on");
}

void PageCommands::mnuColumns_Click() {
    try {
        Ini1& ini1 = ActiveStyle().Ini1();
        std::string answer = platform().InputBox("Insert number of columns on page (1-8)", "Columns",
                                                 std::to_string(ini1.OverViewCols()));
        // An empty answer, as after a cancel, leaves the column count as it was, without a
        // message.
        if (answer.empty()) return;
        auto number = WholeNumber(answer);
        // Text that is no whole number and numbers out of range get the same box: 8 is stored, 0
        // and 9 are refused. The range is tested before the cast to int below, so a large number
        // cannot be cut down to a valid one.
        if (!number || *number < 1 || *number > 8) {
            platform().MsgBox("It must be a number from 1 to 8", MsgButtons::OK, MsgIcon::Critical,
                              "Not a valid number");
            return;
        }
        ini1.SetOverViewCols(int(*number));
    } catch (const std::exception&) {
        // The command ignores its errors.
    }
}

// Without this the hook would go on calling a destroyed object.
PageCommands::~PageCommands() { SetManualPathCommand(nullptr); }

void PageCommands::mnuFileVantrelManual_Click() {
    try {
        // Meant for the folder picker further down, which takes its mode from sDialogMode.
        SetDialogChannels({.mode = "Path To Vantrel Manual"});
        MsgResult online = platform().MsgBox(
            std::string("Do you want to access the Vantrel manual from the ") +
                "Vantrel pages via the Internet at " + kOnlineManualUrl + " ? \r\n" +
                "Select \"No\" if you want to access the manual from your harddisk.",
            MsgButtons::YesNo, MsgIcon::Question, "Via Internet?");
        // The address, the online flag and the separator belong together, so one function sets all
        // three. It serves both the Yes answer and a picker closed without a choice.
        auto useOnline = [] {
            sPathVanManual = kOnlineManualUrl;
            bManualOnline = true;
            sManualSep = "/";
        };
        if (online == MsgResult::Yes) {
            useOnline();
        } else {
            if (showFolderPicker) showFolderPicker();
            if (!sChosenPath.empty()) {
                // Trailing slashes are stripped before one is added, so the path ends in a single
                // one: "/docs/manual//" becomes "/docs/manual" and is stored as "/docs/manual/".
                std::string folder = sChosenPath;
                while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
                sPathVanManual = folder + "/";
                bManualOnline = false;
                sManualSep = "/";
            } else {
                useOnline();
                platform().MsgBox("You didn't provide a path to the manual, so it will be accessed via the Internet.",
                                  MsgButtons::OK, MsgIcon::Exclamation, "Online Help");
            }
        }
        ClearDialogChannels();
    } catch (const std::exception& e) {
        ReportError(e.what(), "Error setting path to Vantrel manual.");
    }
}

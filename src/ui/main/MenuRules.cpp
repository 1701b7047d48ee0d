/*
 * Works out which menu items and toolbar buttons are visible, enabled and checked, from the
 * project state and the active project's settings. Update first handles the states without a
 * project, then sets a common base, and then lets the rules for each page kind override it, so
 * later calls win over earlier ones. The flag n, 1 while NS4 compatibility is on, is passed by
 * reference because a step may switch it off for the steps after it. Some rules also write
 * corrected settings back to the project.
 */
#include "main/MenuRules.h"

#include "core/KdError.h"
#include "platform/Platform.h"
#include "core/Text.h"

#include <exception>

namespace {

// A switch reads as on when its value has exactly two characters, as "on" has.
bool ReadsOn(const std::string& value) { return value.size() == 2; }


// These menus are visible only while a project is active.
const char* const kPageMenus[] = {"mnuStyle", "mnuPage", "mnuLayout", "mnuFormat"};

}  // namespace

// Compares with k_, which Update fills from the project, so it is meaningful only after that step.
bool MenuRules::Kind(const char* kind) const { return SameText(k_, kind); }

// An exception is reported here and does not reach the caller; the items set before it keep their
// new state.
void MenuRules::UpdateMenu() {
    try {
        Update();
    } catch (const std::exception& e) {
        ReportError(e.what(), "Error updating menu.");
    }
}

// The menu item and toolbar button 2 stand for the same command, so they are switched together.
void MenuRules::ShowMagPreview(bool shown) {
    m_.SetItemVisible("mnuViewMagView", shown);
    m_.SetButtonVisible(2, shown);
}

void MenuRules::Update() {
    if (state_ == ProjectsState::NoCollection) {
        for (const char* menu : kPageMenus) m_.SetItemVisible(menu, false);
        return;
    }
    // A missing project is treated like NoProject, so everything after this block can use p_
    // without a test.
    if (state_ == ProjectsState::NoProject || !p_) {
        m_.SetItemEnabled("mnuFileClose", false);
        m_.SetItemEnabled("mnuFileSave", false);
        m_.SetItemEnabled("mnuViewWebpageProperties", false);
        m_.SetItemEnabled("mnuViewPreview", false);
        m_.SetButtonTooltip(1, "Web Browser");
        ShowMagPreview(false);
        // Button 1 stays, now as the web browser button; positions 2 to 22 are the rest of the
        // toolbar.
        for (int b = 2; b <= 22; ++b) m_.SetButtonVisible(b, false);
        m_.SetItemEnabled("mnuViewCssTextWindow", false);
        for (const char* menu : kPageMenus) m_.SetItemVisible(menu, false);
        return;
    }

    m_.SetItemEnabled("mnuViewPgnEditor", !p_->PgnEditorOpen());
    m_.SetItemEnabled("mnuViewWebpageProperties", true);
    m_.SetItemEnabled("mnuViewPreview", true);
    m_.SetButtonTooltip(1, "Preview Page");
    for (const char* menu : kPageMenus) m_.SetItemVisible(menu, true);

    k_ = p_->HtmlType();
    // "on" gives 1 and "off" gives 0.
    int n = ReadsOn(p_->Ns4Comp()) ? 1 : 0;

    // Items keep their state from the last update, so the base is set again before the page kind
    // changes it. Without this, a project could inherit what the one before it had hidden.
    m_.SetItemVisible("mnuColumns", false);
    m_.SetItemVisible("mnuPageBasicLayout", true);
    m_.SetItemVisible("mnuLayoutPlayerInfo", false);
    m_.SetItemVisible("mnuPageMenuBar1", true);
    m_.SetItemVisible("mnuPageMenuBar2", true);
    m_.SetItemVisible("mnuPageBar4", true);

    bool live = Kind("normal") || Kind("overview") || Kind("overdb");
    m_.SetItemVisible("mnuPageLive", live);
    if (!live) m_.SetItemChecked("mnuPageLive", false);

    m_.SetItemVisible("mnuColumns", Kind("magazine") || Kind("overview") || Kind("problem"));
    // Player information belongs to a normal page that refreshes itself; a refresh time of 0
    // leaves the item hidden.
    if (Kind("normal") && p_->RefreshTime() > 0) m_.SetItemVisible("mnuLayoutPlayerInfo", true);

    bool iframeKind = Kind("iframe") || Kind("muliframe") || Kind("magviewer");
    if (!iframeKind) {
        if (!Kind("magazine")) m_.SetItemVisible("mnuPageNs4Comp", true);
        m_.SetItemVisible("mnuStyleUseIframeCss", false);
        m_.SetItemVisible("mnuStyleCopyIframeCss", false);
        m_.SetItemVisible("mnuStyleBar1", false);
    } else {
        // Has to run before n is tested below. With an I-frame page and NS4 "on", n comes in as 1,
        // the user is told, "off" is stored and n becomes 0, so the branch without NS4 is taken.
        SetIframeMenus(n);
    }

    if (n == 1) {
        m_.SetItemChecked("mnuPageLanguageSelection", false);
        m_.SetItemVisible("mnuPageLanguageSelection", false);
        m_.SetItemVisible("mnuPageBar4", false);
        // The language choice is switched off in the project as well, not just hidden in the menu.
        p_->SetMultiLang("off");
        m_.SetItemChecked("mnuPageNs4Comp", true);
        m_.SetItemVisible("mnuFormatBorder", false);
        m_.SetItemVisible("mnuPageRedirect", false);
    } else {
        m_.SetItemChecked("mnuPageNs4Comp", false);
        // A live page forgets the chosen language at every refresh.
        m_.SetItemVisible("mnuPageLanguageSelection", p_->RefreshTime() <= 0);
        m_.SetItemChecked("mnuPageLanguageSelection", ReadsOn(p_->MultiLang()));
        m_.SetItemVisible("mnuPageBar4", true);
        m_.SetItemVisible("mnuFormatBorder", true);
        m_.SetItemVisible("mnuPageRedirect", true);
    }

    m_.SetItemChecked("mnuPageLive", Kind("overdb") || Kind("overview"));

    if (p_->CrossTableNoLinks() || p_->CrossLinkTable())
        SetCrossTableMenus(n);
    else
        SetGamePageMenus(n);

    // Comes after the general rules because it hides items they may have shown, such as
    // mnuPageBar4 and the language selection.
    if (Kind("magazine")) {
        SetMagazineMenus(n);
    } else {
        m_.SetItemVisible("mnuMagazine", false);
        // The magviewer kind is left out because its own branch below shows the preview.
        if (!Kind("magviewer")) ShowMagPreview(false);
    }

    if (Kind("magviewer")) {
        SetMagViewerMenus();
        return;
    }
    m_.SetItemVisible("mnuViewer", false);
    if (!Kind("magazine")) ShowMagPreview(false);
}

// Handles pages that have neither of the cross table settings.
void MenuRules::SetGamePageMenus(int&) {
    m_.SetItemChecked("mnuLayoutChessBoardAnalysis", ReadsOn(p_->MovingPcs()));
    m_.SetItemVisible("mnuPageCrossSettings", false);
    m_.SetItemVisible("mnuStyleCopyCrosCss", false);
    for (const char* item : {"mnuLayoutChessBoard", "mnuLayoutChessPieces", "mnuLayoutConPanel",
                             "mnuLayoutMoveText"})
        m_.SetItemVisible(item, true);

    std::string valign = p_->BoardValign();
    // Centre is the starting choice, so it also covers a value that is none of the three. A value
    // such as "middle" is then stored as "center", and project and menu agree.
    const char* checked = "mnuLayoutChessBoardAlignCentre";
    if (SameText(valign, "top")) {
        checked = "mnuLayoutChessBoardAlignTop";
    } else if (SameText(valign, "bottom")) {
        checked = "mnuLayoutChessBoardAlignBottom";
    } else if (!SameText(valign, "center")) {
        p_->SetBoardValign("center");
    }
    // Exactly one of the three gets the mark. Building a std::string makes this a comparison of
    // text, not of pointers.
    for (const char* item : {"mnuLayoutChessBoardAlignTop", "mnuLayoutChessBoardAlignCentre",
                             "mnuLayoutChessBoardAlignBottom"})
        m_.SetItemChecked(item, std::string(item) == checked);

    m_.SetItemChecked("mnuLayoutChessBoardTooltip", SameText(p_->ToolTipBoard(), "on"));
}

// Does nothing unless n is 1. Storing "off" makes the next update start with n at 0, so the
// message is not repeated each time.
void MenuRules::Ns4Message(int& n) {
    if (n != 1) return;
    platform().MsgBox("The page style isn't compatible with Netscape 4.*. "
                      "NS4-compatibility has been switched off.",
                      MsgButtons::OK, MsgIcon::Information, "Page Style & NS4");
    p_->SetNs4Comp("off");
    n = 0;
}

void MenuRules::SetIframeMenus(int& n) {
    m_.SetItemVisible("mnuStyleUseIframeCss", true);
    m_.SetItemVisible("mnuStyleBar1", true);
    m_.SetItemChecked("mnuPageNs4Comp", false);
    m_.SetItemVisible("mnuPageNs4Comp", false);
    // Without an I-frame stylesheet there is nothing to copy, so the item goes.
    bool hasIframeCss = !p_->IframeCssName().empty();
    m_.SetItemChecked("mnuStyleUseIframeCss", hasIframeCss);
    m_.SetItemVisible("mnuStyleCopyIframeCss", hasIframeCss);
    m_.SetItemEnabled("mnuStyleCopyIframeCss", hasIframeCss);
    Ns4Message(n);
}

// The second test has the last word when both settings are true: the board items are hidden first
// and then shown again.
void MenuRules::SetCrossTableMenus(int& n) {
    for (const char* item : {"mnuPageCrossSettings", "mnuStyleCopyCrosCss", "mnuStyleBar1",
                             "mnuLayoutPlayerInfo"})
        m_.SetItemVisible(item, true);
    const char* boardItems[] = {"mnuLayoutChessBoard", "mnuLayoutChessPieces", "mnuLayoutConPanel",
                                "mnuLayoutMoveText"};
    if (p_->CrossTableNoLinks()) {
        m_.SetItemVisible("mnuPageLanguageSelection", false);
        for (const char* item : boardItems) m_.SetItemVisible(item, false);
    }
    if (p_->CrossLinkTable()) {
        // Under NS4 the language selection stays hidden, as Update left it.
        if (n == 0) m_.SetItemVisible("mnuPageLanguageSelection", true);
        for (const char* item : boardItems) m_.SetItemVisible(item, true);
    }
}

void MenuRules::SetMagazineMenus(int& n) {
    m_.SetItemVisible("mnuMagazine", true);
    m_.SetItemVisible("mnuPageBasicLayout", false);
    m_.SetItemVisible("mnuPageCrossSettings", true);
    for (const char* item : {"mnuPageMenuBar1", "mnuPageBar4", "mnuLayoutConPanel",
                             "mnuPageLanguageSelection"})
        m_.SetItemVisible(item, false);
    ShowMagPreview(true);

    // 0 means no numbering and 1 is the lowest number, so the two items that depend on numbering
    // follow this test.
    bool numbered = p_->DiagramNo() >= 1;
    m_.SetItemChecked("mnuMagazineDiagramsWriteNumbers", numbered);
    m_.SetItemEnabled("mnuMagazineDiagramsFirstNumber", numbered);
    m_.SetItemEnabled("mnuMagazineDiagramsNumbertext", numbered);

    m_.SetItemChecked("mnuMagazineWriteGamelinks", SameText(p_->WriteMagLinks(), "on"));
    Ns4Message(n);
}

void MenuRules::SetMagViewerMenus() {
    m_.SetItemVisible("mnuViewer", true);
    for (const char* item : {"mnuPageBasicLayout", "mnuPageMenuBar1", "mnuPageMenuBar2", "mnuPageBar4",
                             "mnuPageRedirect", "mnuPageLanguageSelection"})
        m_.SetItemVisible(item, false);
    ShowMagPreview(true);
    // Overrides the state that Update gave this item earlier according to whether the editor is
    // open.
    m_.SetItemEnabled("mnuViewPgnEditor", false);
}

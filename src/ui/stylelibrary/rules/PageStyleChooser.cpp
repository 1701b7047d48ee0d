/*
 * Maps the active project's page kind, display mode and crosstable link setting to one of fifteen
 * numbered styles, and writes a chosen style back. Load fills selected_ and crosstableOff_ from
 * the project, Select moves the choice, Apply stores it, and Finish does the follow-up work that
 * may convert the page or ask a question. Apply leaves its findings in kindChanged_,
 * sameCrosstable_ and newKind_, so Finish has to follow Apply on the same object.
 */
#include "stylelibrary/rules/PageStyleChooser.h"

#include "core/SharedState.h"
#include "core/Text.h"
#include "platform/Platform.h"
#include "project/Pgn.h"
#include "project/PgnFiles.h"
#include "project/ProjectDialogs.h"
#include "project/ProjectRoad.h"
#include "project/StyleSheetWindow.h"
#include "project/WebPage.h"
#include "project/WebPages.h"
#include "css/StyleSheet.h"
#include "styles/Layout.h"

namespace {

// Rows must stay in number order, because Apply indexes with selected_ - 1: style 4 reads entry 3.
// Styles 1 to 4 share one kind and differ by display mode, while 9 and 10 differ only by the
// crosstable link setting. The kind texts are stored in the layout and compared later, so
// "muliframe" must keep the same spelling here and in IsIframeKind.
const PageStyle kStyles[15] = {
    {1, "Style 1-4", "Normal Style 1", "normal", 1,
     "Single page with a board for each game. Pgn moves go here. Board and pgn moves are in aligned tables with "
     "borders."},
    {2, "Style 1-4", "Normal Style 2", "normal", 2,
     "Single page with a board for each game. Just like Style 1, but there are no borders around the tables."},
    {3, "Style 1-4", "Normal Style 3", "normal", 3,
     "Single page with a board for each game. Pgn moves go here. The board is in a left aligned table (no "
     "borders)."},
    {4, "Style 1-4", "Normal Style 4", "normal", 0,
     "Single page with a board for each game. The board table is centered above the pgn move text."},
    {5, "Style 5-8", "Frames", "frames", 1,
     "Frames. One board in the left frame for all games. Pgn move text for all games are in the right frame. Games "
     "are selected from a drop down menu below the chess board."},
    {6, "Style 5-8", "Iframe - not NS4 compatible", "iframe", 1,
     "Single page with I-frame. \r\nSame as Style 2, but \r\nthere's only one board \r\nfor all games and the "
     "\r\nmovetext  is in a \r\nscrollable I-frame to the \r\nright of the board. \r\nGames are \r\nselected from "
     "drop down \r\nmenu below the board.\r\n"},
    {7, "Style 5-8", "Multiple Iframes - not NS4 compatible", "muliframe", 1,
     "Multiple I-frames. One \r\nboard for each game \r\nand textmoves in \r\nI-frames. If the \r\nmovetext "
     "exceeds the \r\nhight of the chess board \r\na vertical scrollbar will \r\nappear.\r\n"},
    {8, "Style 5-8", "Database", "database", 1,
     "Single page. One board for all games and no visible movetext. Games selected from drop down menu below "
     "board."},
    {9, "Style 9-12", "Crosstable With Game Links", "batch", 1,
     "Crosstable with links to game pages. All games of the tournament/match must be in the pgn file."},
    {10, "Style 9-12", "Crosstable - No Game Links", "batch", 1,
     "Crosstable. No game pages created. All games of the tournament/match must be in the pgn file."},
    {11, "Style 9-12", "Overview Page For Live Broadcast", "overview", 1, "Overview page (for live coverage)"},
    {12, "Style 9-12", "Overview Database Page For Live Broadcast", "overdb", 1,
     "Overview database (for live coverage)"},
    {13, "Style 13-15", "Static diagram", "static", 1, "Static diagram"},
    {14, "Style 13-15", "Problem Page", "problem", 1, "Problem Page"},
    {15, "Style 13-15", "Tactics Page", "tactics", 1, "Tactics Page"},
};

bool IsIframeKind(const std::string& kind) { return SameText(kind, "iframe") || SameText(kind, "muliframe"); }

// Null when no such window is found, so callers test the result before using it.
StyleSheetWindow* ProjectWindow() {
    return FindWindow<StyleSheetWindow>(ActiveStyle().CaptionName(), true);
}

void HideSecondTree() {
    if (StyleSheetWindow* window = ProjectWindow()) window->HideCrossTree();
}

}  // namespace

const PageStyle (&PageStyles())[15] { return kStyles; }

// Kind "normal" is settled by display mode alone: mode 0 gives style 4, mode 7 gives 0.
int PageStyleNumber(const std::string& htmlType, int displayMode, const std::string& crossLink) {
    if (SameText(htmlType, "normal")) {
        switch (displayMode) {
        case 1: return 1;
        case 2: return 2;
        case 3: return 3;
        case 0: return 4;
        default: return 0;
        }
    }
    // The table lookup below would stop at 9 for either crosstable style, so the link setting
    // decides here first.
    if (SameText(htmlType, "batch")) return SameText(crossLink, "on") ? 9 : 10;
    for (const PageStyle& style : kStyles)
        if (style.number > 4 && SameText(htmlType, style.kind)) return style.number;
    // A kind that is not in the table shows as style 2, not as 0.
    return 2;
}

void PageStyleChooser::Load() {
    Layout& layout = ActiveStyle();
    WebPage& page = ActivePage();
    // Has to happen before Apply, which may overwrite the kind in the layout.
    page.SetOldPageType(layout.Ini2().HtmlType());
    selected_ = PageStyleNumber(layout.Ini2().HtmlType(), layout.Ini1().DisplayMode(), layout.Ini2().CrossLink());
    // A page without a PGN list counts as having no more than one file, so the crosstable styles
    // stay on.
    crosstableOff_ = page.PgnFiles() && page.PgnFiles()->Count() > 1;
}

bool PageStyleChooser::Enabled(int number) const { return !(crosstableOff_ && (number == 9 || number == 10)); }

bool PageStyleChooser::Select(int number) {
    // The range test comes first because Enabled answers true for numbers outside 1 to 15. A
    // refused number leaves the earlier selection in place.
    if (number < 1 || number > 15 || !Enabled(number)) return false;
    selected_ = number;
    return true;
}

std::string PageStyleChooser::SelectedText() const {
    if (selected_ == 0) return std::string();
    return "Style " + std::to_string(selected_) + " is the active style";
}

const char* PageStyleChooser::DisabledCaption() { return "Disabled. Crosstable pages can handle only one pgn file."; }

void PageStyleChooser::Apply() {
    // Cleared on each run: if a first Apply changes the kind and a second finds it already stored,
    // a leftover kindChanged_ would make Finish convert or ask again.
    kindChanged_ = sameCrosstable_ = false;
    if (selected_ == 0) return;   // nothing chosen: the page stays as it is
    const PageStyle& style = kStyles[selected_ - 1];
    Layout& layout = ActiveStyle();
    WebPage& page = ActivePage();
    // The link setting is written even when the kind stays "batch", since it is all that changes
    // between styles 9 and 10.
    if (style.number == 9 || style.number == 10) {
        const bool links = style.number == 9;
        layout.Ini2().SetCrossLink(links ? "on" : "off");
        page.SetCrossLinkTable(links);
        page.SetCrossTableNoLinks(!links);
    }
    if (layout.Ini1().DisplayMode() != style.displayMode) layout.Ini1().SetDisplayMode(style.displayMode);

    const std::string current = layout.Ini2().HtmlType();
    newKind_ = style.kind;
    if (!SameText(newKind_, current)) {
        // Reached only when leaving a crosstable for another kind, so it cannot undo the two page
        // flags set above for styles 9 and 10.
        if (SameText(current, "batch")) {
            layout.SetCrossStyle(nullptr);
            page.SetCrossLinkTable(false);
            page.SetCrossTableNoLinks(false);
            HideSecondTree();
        }
        // Going from style 6 to 7 or back keeps the I-frame stylesheet. Leaving both kinds drops
        // the object and its stored paths and names, so a later return finds an empty name and
        // Finish asks again.
        if (IsIframeKind(current) && !IsIframeKind(newKind_)) {
            layout.SetIframe(nullptr);
            layout.SetPathBGIframeImage("");
            layout.SetPathIframeCssSource("");
            layout.SetPathWebIframeCss("");
            layout.SetIframeCssName("");
            layout.Ini3().SetIframeCss("");
            HideSecondTree();
        }
        // The new kind is stored before the page names are rebuilt, so the rebuild runs with the
        // new kind in the layout.
        layout.Ini2().SetHtmlType(newKind_);
        if (cWebPages) cWebPages->BuildHtmlNameCollection();
        kindChanged_ = true;
    } else {
        sameCrosstable_ = SameText(current, "batch");
    }
    UpdateTreeView();
}

void PageStyleChooser::Finish() {
    if (selected_ == 0) return;
    Layout& layout = ActiveStyle();
    WebPage& page = ActivePage();
    // The conversion is for pages that were another kind before Apply; one that was already a
    // crosstable takes the sameCrosstable_ branch below.
    if (kindChanged_ && SameText(newKind_, "batch")) page.ConvertToCrosstable();
    // A stylesheet name kept from the other I-frame style means the question was settled earlier,
    // so it is not asked again.
    if (kindChanged_ && IsIframeKind(newKind_) && layout.IframeCssName().empty()) {
        MsgResult answer = platform().MsgBox(
            std::string("If you want the Iframe's background to be different from the page background ") +
                "you need a separate stylesheet. \r\n\r\n" +
                "Do you want this? You can always select/deselect this option from the Page menu.",
            MsgButtons::YesNo, MsgIcon::Question, "Separate Iframe Background");
        if (answer == MsgResult::Yes) page.MakeIframeCss();
    }
    // With links on, the names are rebuilt for the whole project. With links off, the active PGN
    // file keeps a list holding just its first page name, as style 10 makes no game pages.
    // lActivePgn counts from 1 and is checked before use.
    if (sameCrosstable_) {
        if (SameText(layout.Ini2().CrossLink(), "on")) {
            if (cWebPages) cWebPages->BuildHtmlNameCollection();
        } else if (page.PgnFiles() && lActivePgn >= 1 && lActivePgn <= page.PgnFiles()->Count()) {
            Pgn& pgn = page.PgnFiles()->Item(lActivePgn);
            pgn.SetHtmlNames(std::make_shared<NameList>(NameList{pgn.HtmlFirstPage()}));
        }
    }
    projectDialogs().UpdateMenu();
}

std::string PageStyleChooser::HelpPage(bool rightButton) {
    if (rightButton) return sPathVanManual + "pages.htm";
    return platform().AppPath() + "/help/pagestyles.htm";
}

void PageStyleChooser::UpdateTreeView() {
    if (StyleSheetWindow* window = ProjectWindow()) window->FillTree();
}

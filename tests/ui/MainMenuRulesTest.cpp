/*
 * Checks which menu items, checks, buttons and tooltips MenuRules sets for a given project,
 * without building a window. A test fills a FakeProject, runs UpdateMenu through Update and reads
 * the marks from a RecordingMenu. Data flows both ways: the rules read the project but also write
 * corrected values back into it, so a second update can give a different result from the first.
 * Message boxes go to a ScriptedPlatform, which has to be created before the update and told of
 * any box to come.
 */
#include "ScriptedPlatform.h"
#include "main/MainMenuTable.h"
#include "main/MenuRules.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <vector>

namespace {

// The main window's menus as plain marks, starting as the window is built.
class RecordingMenu : public MenuTarget {
public:
    // The constructor fills these by position, so their order matters.
    struct Marks {
        bool visible, enabled, checked;
    };
    // The starting values count, because UpdateMenu leaves some marks untouched and they then show
    // in the result. An item without flags starts visible, enabled and unchecked; the buttons all
    // start visible.
    RecordingMenu() {
        for (const auto& spec : MainMenuItems())
            items[spec.name] = {!(spec.flags & kHidden), !(spec.flags & kDisabled), bool(spec.flags & kChecked)};
        for (const auto& b : MainToolButtons()) {
            buttons.push_back(true);
            tooltips.push_back(b.tooltip);
        }
    }
    void SetItemVisible(const std::string& n, bool v) override { At(n).visible = v; }
    void SetItemEnabled(const std::string& n, bool v) override { At(n).enabled = v; }
    void SetItemChecked(const std::string& n, bool v) override { At(n).checked = v; }
    bool ItemChecked(const std::string& n) const override { return items.at(n).checked; }
    // Positions run from 1 and the vectors from 0. at() throws for a position outside the table
    // instead of writing past its end.
    void SetButtonVisible(int pos, bool v) override { buttons.at(pos - 1) = v; }
    void SetButtonTooltip(int pos, const std::string& t) override { tooltips.at(pos - 1) = t; }

    bool Visible(const std::string& n) const { return items.at(n).visible; }
    bool Enabled(const std::string& n) const { return items.at(n).enabled; }
    bool Checked(const std::string& n) const { return items.at(n).checked; }

    std::map<std::string, Marks> items;
    std::vector<bool> buttons;
    std::vector<std::string> tooltips;

private:
    // Throws for an unknown name, where [] would quietly add an item and let a misspelt name pass.
    Marks& At(const std::string& n) {
        auto it = items.find(n);
        if (it == items.end()) throw std::logic_error("no menu item " + n);
        return it->second;
    }
};

// Starts as a normal page with Netscape and languages off, so a test names only what it changes.
// The setters store their value, which lets a test see what UpdateMenu wrote back.
struct FakeProject : MenuProject {
    std::string htmlType = "normal", ns4 = "off", multiLang = "off", movingPcs = "on",
                valign = "center", toolTipBoard = "on", writeMagLinks = "off", iframeCssName;
    int refreshTime = 0, diagramNo = 0;
    bool crossLinks = false, crossNoLinks = false, pgnEditorOpen = false;

    std::string HtmlType() const override { return htmlType; }
    std::string Ns4Comp() const override { return ns4; }
    void SetNs4Comp(const std::string& v) override { ns4 = v; }
    std::string MultiLang() const override { return multiLang; }
    void SetMultiLang(const std::string& v) override { multiLang = v; }
    std::string MovingPcs() const override { return movingPcs; }
    std::string BoardValign() const override { return valign; }
    void SetBoardValign(const std::string& v) override { valign = v; }
    std::string ToolTipBoard() const override { return toolTipBoard; }
    std::string WriteMagLinks() const override { return writeMagLinks; }
    int RefreshTime() const override { return refreshTime; }
    int DiagramNo() const override { return diagramNo; }
    std::string IframeCssName() const override { return iframeCssName; }
    bool CrossLinkTable() const override { return crossLinks; }
    bool CrossTableNoLinks() const override { return crossNoLinks; }
    bool PgnEditorOpen() const override { return pgnEditorOpen; }
};

// Builds a new MenuRules for each call, so what one update hands on to the next lies in menu and
// project, not in the rules object.
void Update(RecordingMenu& menu, FakeProject& project) {
    MenuRules(menu, ProjectsState::Active, &project).UpdateMenu();
}

const char* const kPageMenus[] = {"mnuStyle", "mnuPage", "mnuLayout", "mnuFormat"};

}  // namespace

TEST(MainMenuRules, WithoutProjectCollectionOnlyPageMenusAreHidden) {
    ScriptedPlatform p;
    RecordingMenu menu;
    // Shown first, so that hiding them is a real change. The copy is later altered to the expected
    // state and compared item by item, which also catches an unwanted change of visibility in any
    // other item.
    for (const char* m : kPageMenus) menu.SetItemVisible(m, true);
    RecordingMenu before = menu;
    MenuRules(menu, ProjectsState::NoCollection, nullptr).UpdateMenu();
    for (const char* m : kPageMenus) {
        EXPECT_FALSE(menu.Visible(m)) << m;
        before.items[m].visible = false;
    }
    for (const auto& [name, marks] : before.items)
        EXPECT_EQ(marks.visible, menu.Visible(name)) << name;
    EXPECT_EQ(before.buttons, menu.buttons);
}

TEST(MainMenuRules, LastProjectClosedLeavesTheNoProjectState) {
    ScriptedPlatform p;
    RecordingMenu menu;
    FakeProject magazine;
    magazine.htmlType = "magazine";
    Update(menu, magazine);   // a magazine was open: its menus are shown
    ASSERT_TRUE(menu.Visible("mnuMagazine"));

    // A null project is allowed in this state. Button 1 stays visible, but its tooltip goes from
    // "Preview Page" back to "Web Browser".
    MenuRules(menu, ProjectsState::NoProject, nullptr).UpdateMenu();
    for (const char* item : {"mnuFileClose", "mnuFileSave", "mnuViewPreview", "mnuViewWebpageProperties",
                             "mnuViewCssTextWindow"})
        EXPECT_FALSE(menu.Enabled(item)) << item;
    for (const char* m : kPageMenus) EXPECT_FALSE(menu.Visible(m)) << m;
    EXPECT_FALSE(menu.Visible("mnuViewMagView"));
    EXPECT_TRUE(menu.buttons[0]);
    for (int b = 2; b <= 22; ++b) EXPECT_FALSE(menu.buttons[b - 1]) << "button " << b;
    EXPECT_EQ(menu.tooltips[0], "Web Browser");
    // The magazine menus are left as they were.
    EXPECT_TRUE(menu.Visible("mnuMagazine"));
}

// Which items each page kind shows (Netscape 4 off, no live page, no I-frame stylesheet).
TEST(MainMenuRules, EachPageKindShowsItsItems) {
    // Column c belongs to character c of Row::shown, so a change here needs one in each row. In
    // the first row, 1010111000001100, characters 0, 2, 4, 5, 6, 12 and 13 are set, which means
    // mnuPageBasicLayout, mnuPageLive, mnuPageNs4Comp, mnuPageRedirect, mnuPageLanguageSelection,
    // mnuLayoutChessBoard and mnuLayoutConPanel.
    const std::vector<const char*> cols = {
        "mnuPageBasicLayout", "mnuPageCrossSettings", "mnuPageLive",       "mnuColumns",
        "mnuPageNs4Comp",     "mnuPageRedirect",      "mnuPageLanguageSelection", "mnuMagazine",
        "mnuViewer",          "mnuViewMagView",       "mnuStyleUseIframeCss", "mnuStyleCopyCrosCss",
        "mnuLayoutChessBoard", "mnuLayoutConPanel",   "mnuLayoutPlayerInfo", "mnuStyleBar1"};
    struct Row {
        const char* kind;
        bool crossLinks, crossNoLinks;
        const char* shown;   // one character per column: 1 shown, 0 hidden
        bool pgnEditor;
    };
    // Case does not matter in a kind: magazine and Magazine have the same marks. A batch page
    // depends on the cross table flags as well; without links it loses mnuPageLanguageSelection,
    // mnuLayoutChessBoard and mnuLayoutConPanel.
    const Row rows[] = {
        {"normal", false, false,    "1010111000001100", true},
        {"overview", false, false,  "1011111000001100", true},
        {"overdb", false, false,    "1010111000001100", true},
        {"problem", false, false,   "1001111000001100", true},
        {"iframe", false, false,    "1000011000101101", true},
        {"muliframe", false, false, "1000011000101101", true},
        {"magazine", false, false,  "0101110101001000", true},
        {"Magazine", false, false,  "0101110101001000", true},
        {"magviewer", false, false, "0000000011101101", false},
        {"batch", true, false,      "1100111000011111", true},
        {"batch", false, true,      "1100110000010011", true},
    };
    for (const Row& row : rows) {
        ScriptedPlatform p;
        // Each row needs a new menu. A magazine leaves mnuPageNs4Comp as it finds it, so a menu
        // kept from the muliframe row would still hide the item where the magazine row expects it
        // shown.
        RecordingMenu menu;
        FakeProject project;
        project.htmlType = row.kind;
        project.crossLinks = row.crossLinks;
        project.crossNoLinks = row.crossNoLinks;
        Update(menu, project);
        std::string label = std::string(row.kind) + (row.crossLinks ? " with links" : "") +
                            (row.crossNoLinks ? " without links" : "");
        for (size_t c = 0; c < cols.size(); ++c)
            EXPECT_EQ(row.shown[c] == '1', menu.Visible(cols[c])) << label << ": " << cols[c];
        // Column 9 is mnuViewMagView, and toolbar button 2 follows it. bool() turns the proxy of
        // vector<bool> into a plain value for the comparison.
        EXPECT_EQ(row.shown[9] == '1', bool(menu.buttons[1])) << label << ": button 2";
        for (const char* m : kPageMenus) EXPECT_TRUE(menu.Visible(m)) << label << ": " << m;
        EXPECT_EQ(row.pgnEditor, menu.Enabled("mnuViewPgnEditor")) << label;
        EXPECT_TRUE(menu.Enabled("mnuViewPreview")) << label;
        EXPECT_TRUE(menu.Enabled("mnuViewWebpageProperties")) << label;
        EXPECT_EQ(menu.tooltips[0], "Preview Page") << label;
        EXPECT_TRUE(menu.Visible("mnuFormatBorder")) << label;
        EXPECT_TRUE(p.boxes.empty()) << label;
    }
}

TEST(MainMenuRules, MagazineKeepsTheNetscapeItemAsTheLastUpdateLeftIt) {
    ScriptedPlatform p;
    RecordingMenu menu;
    FakeProject project;
    project.htmlType = "iframe";
    Update(menu, project);
    ASSERT_FALSE(menu.Visible("mnuPageNs4Comp"));
    // The iframe update has hidden the item; the magazine update neither shows nor hides it.
    project.htmlType = "magazine";
    Update(menu, project);
    EXPECT_FALSE(menu.Visible("mnuPageNs4Comp"));
}

TEST(MainMenuRules, IframePageSwitchesNetscapeOffAtOnceAndSaysSoOnce) {
    ScriptedPlatform p;
    RecordingMenu menu;
    FakeProject project;
    project.htmlType = "iframe";
    project.ns4 = "on";
    project.multiLang = "on";
    p.ExpectBox(MsgResult::OK, "Page Style & NS4");
    // Netscape is switched off before the marks that depend on it are set, so this one update
    // already gives the final state: the item is unchecked, border and redirect are visible, and
    // the language switch stays on.
    Update(menu, project);
    ASSERT_EQ(p.boxes.size(), 1u);
    EXPECT_EQ(p.boxes[0].text,
              "The page style isn't compatible with Netscape 4.*. NS4-compatibility has been switched off.");
    EXPECT_EQ(p.boxes[0].icon, MsgIcon::Information);
    EXPECT_EQ(project.ns4, "off");
    EXPECT_EQ(project.multiLang, "on");
    EXPECT_FALSE(menu.Checked("mnuPageNs4Comp"));
    EXPECT_TRUE(menu.Visible("mnuPageLanguageSelection"));
    EXPECT_TRUE(menu.Checked("mnuPageLanguageSelection"));
    EXPECT_TRUE(menu.Visible("mnuFormatBorder"));
    EXPECT_TRUE(menu.Visible("mnuPageRedirect"));

    Update(menu, project);   // no second box
    EXPECT_EQ(p.boxes.size(), 1u);
}

TEST(MainMenuRules, MagazineWithNetscapeOnShowsItSwitchedOnUntilTheNextUpdate) {
    ScriptedPlatform p;
    RecordingMenu menu;
    FakeProject project;
    project.htmlType = "magazine";
    project.ns4 = "on";
    project.multiLang = "on";
    p.ExpectBox(MsgResult::OK, "Page Style & NS4");
    Update(menu, project);
    EXPECT_EQ(project.ns4, "off");
    EXPECT_EQ(project.multiLang, "off");
    // Here the marks were set while ns4 still read "on" and the project was switched off after
    // that, so the menu is one update behind: item checked, border and redirect hidden. The
    // language switch is lost as well, unlike on the iframe page.
    EXPECT_TRUE(menu.Checked("mnuPageNs4Comp"));
    EXPECT_FALSE(menu.Visible("mnuFormatBorder"));
    EXPECT_FALSE(menu.Visible("mnuPageRedirect"));

    Update(menu, project);
    EXPECT_FALSE(menu.Checked("mnuPageNs4Comp"));
    EXPECT_TRUE(menu.Visible("mnuFormatBorder"));
    EXPECT_TRUE(menu.Visible("mnuPageRedirect"));
    EXPECT_EQ(p.boxes.size(), 1u);
}

TEST(MainMenuRules, NetscapeOnHidesLanguageBorderAndRedirectOnGamePages) {
    ScriptedPlatform p;
    RecordingMenu menu;
    FakeProject project;
    // A normal page may keep Netscape on, so no box is expected. Language selection cannot go with
    // it and is written back as "off". Upper case reads as on.
    project.ns4 = "ON";
    project.multiLang = "on";
    Update(menu, project);
    EXPECT_TRUE(menu.Checked("mnuPageNs4Comp"));
    EXPECT_FALSE(menu.Visible("mnuPageLanguageSelection"));
    EXPECT_FALSE(menu.Checked("mnuPageLanguageSelection"));
    EXPECT_FALSE(menu.Visible("mnuPageBar4"));
    EXPECT_FALSE(menu.Visible("mnuFormatBorder"));
    EXPECT_FALSE(menu.Visible("mnuPageRedirect"));
    EXPECT_EQ(project.multiLang, "off");
}

TEST(MainMenuRules, BoardAlignmentChecksOneItemAndMendsUnknownValues) {
    struct Case {
        const char* valign;
        const char* checked;
        const char* stored;
    };
    // The columns are the value in the project, the item to be checked and the value left in the
    // project. BOTTOM is recognised and keeps its spelling; middle is unknown, so the centre item
    // is checked and "center" is written back.
    const Case cases[] = {{"top", "mnuLayoutChessBoardAlignTop", "top"},
                          {"BOTTOM", "mnuLayoutChessBoardAlignBottom", "BOTTOM"},
                          {"center", "mnuLayoutChessBoardAlignCentre", "center"},
                          {"middle", "mnuLayoutChessBoardAlignCentre", "center"},
                          {"", "mnuLayoutChessBoardAlignCentre", "center"}};
    for (const Case& c : cases) {
        ScriptedPlatform p;
        RecordingMenu menu;
        FakeProject project;
        project.valign = c.valign;
        Update(menu, project);
        for (const char* item : {"mnuLayoutChessBoardAlignTop", "mnuLayoutChessBoardAlignCentre",
                                 "mnuLayoutChessBoardAlignBottom"})
            EXPECT_EQ(std::string(item) == c.checked, menu.Checked(item)) << c.valign << ": " << item;
        EXPECT_EQ(project.valign, c.stored);
    }
}

TEST(MainMenuRules, SwitchesAndNumbersSetTheirMarks) {
    ScriptedPlatform p;
    RecordingMenu menu;
    FakeProject project;
    project.htmlType = "magazine";
    project.movingPcs = "off";
    project.toolTipBoard = "off";
    project.writeMagLinks = "On";
    Update(menu, project);
    EXPECT_FALSE(menu.Checked("mnuLayoutChessBoardAnalysis"));
    EXPECT_FALSE(menu.Checked("mnuLayoutChessBoardTooltip"));
    EXPECT_TRUE(menu.Checked("mnuMagazineWriteGamelinks"));
    EXPECT_FALSE(menu.Checked("mnuMagazineDiagramsWriteNumbers"));
    EXPECT_FALSE(menu.Enabled("mnuMagazineDiagramsFirstNumber"));
    EXPECT_FALSE(menu.Enabled("mnuMagazineDiagramsNumbertext"));

    // Runs on the same menu with the switches turned round, so marks must be cleared as well as
    // set. A diagramNo of 0 leaves numbering off, and 1 also enables the two items that belong to
    // it.
    project.diagramNo = 1;
    project.movingPcs = "on";
    project.toolTipBoard = "on";
    project.writeMagLinks = "off";
    Update(menu, project);
    EXPECT_TRUE(menu.Checked("mnuLayoutChessBoardAnalysis"));
    EXPECT_TRUE(menu.Checked("mnuLayoutChessBoardTooltip"));
    EXPECT_FALSE(menu.Checked("mnuMagazineWriteGamelinks"));
    EXPECT_TRUE(menu.Checked("mnuMagazineDiagramsWriteNumbers"));
    EXPECT_TRUE(menu.Enabled("mnuMagazineDiagramsFirstNumber"));
    EXPECT_TRUE(menu.Enabled("mnuMagazineDiagramsNumbertext"));
}

TEST(MainMenuRules, LivePagesShowPlayerInformationAndCheckLive) {
    struct Case {
        const char* kind;
        int refresh;
        bool player, liveChecked;
    };
    // The two marks have different sources. On a normal page player information follows the
    // refresh time, shown at 30 but not at 0. The check follows the page kind: OVERDB has it even
    // at 0, normal lacks it even at 30.
    const Case cases[] = {{"normal", 0, false, false},
                          {"normal", 30, true, false},
                          {"overview", 30, false, true},
                          {"OVERDB", 0, false, true}};
    for (const Case& c : cases) {
        ScriptedPlatform p;
        RecordingMenu menu;
        FakeProject project;
        project.htmlType = c.kind;
        project.refreshTime = c.refresh;
        Update(menu, project);
        EXPECT_EQ(c.player, menu.Visible("mnuLayoutPlayerInfo")) << c.kind << " " << c.refresh;
        EXPECT_EQ(c.liveChecked, menu.Checked("mnuPageLive")) << c.kind;
    }
}

TEST(MainMenuRules, IframeStylesheetChecksUseAndOffersCopy) {
    ScriptedPlatform p;
    RecordingMenu menu;
    FakeProject project;
    project.htmlType = "muliframe";
    project.iframeCssName = "frames.css";
    Update(menu, project);
    EXPECT_TRUE(menu.Checked("mnuStyleUseIframeCss"));
    EXPECT_TRUE(menu.Visible("mnuStyleCopyIframeCss"));
    EXPECT_TRUE(menu.Enabled("mnuStyleCopyIframeCss"));

    // The menu still carries the marks of the first update, so the check and the copy item have to
    // be taken back, not merely left alone.
    project.iframeCssName.clear();
    Update(menu, project);
    EXPECT_FALSE(menu.Checked("mnuStyleUseIframeCss"));
    EXPECT_FALSE(menu.Visible("mnuStyleCopyIframeCss"));
}

TEST(MainMenuRules, PgnEditorIsOfferedOnlyWhileNoneIsOpen) {
    ScriptedPlatform p;
    RecordingMenu menu;
    FakeProject project;
    // The only change from the defaults, with which the same normal page has the item enabled.
    project.pgnEditorOpen = true;
    Update(menu, project);
    EXPECT_FALSE(menu.Enabled("mnuViewPgnEditor"));
}

TEST(MainMenuRules, AnErrorStopsTheUpdateWithABox) {
    // Fails in the middle of the update, after mnuPage has been shown. UpdateMenu must catch the
    // exception itself and put its text on the first line of the box.
    struct Broken : FakeProject {
        int RefreshTime() const override { throw std::runtime_error("Overflow"); }
    };
    ScriptedPlatform p;
    RecordingMenu menu;
    Broken project;
    p.ExpectBox(MsgResult::OK, "Error");
    MenuRules(menu, ProjectsState::Active, &project).UpdateMenu();
    ASSERT_EQ(p.boxes.size(), 1u);
    EXPECT_EQ(p.boxes[0].text, "Overflow\r\nError updating menu.");
    EXPECT_TRUE(menu.Visible("mnuPage"));   // what was set before the error stays
}

TEST(MainMenuRules, LanguageSelectionStaysHiddenWhileThePageIsLive) {
    ScriptedPlatform p;
    RecordingMenu menu;
    FakeProject project;
    // multiLang is off in both updates, so the refresh time alone decides: 60 hides the item and 0
    // brings it back on the same menu.
    project.multiLang = "off";
    project.refreshTime = 60;
    Update(menu, project);
    EXPECT_FALSE(menu.Visible("mnuPageLanguageSelection"));
    project.refreshTime = 0;
    Update(menu, project);
    EXPECT_TRUE(menu.Visible("mnuPageLanguageSelection"));
}

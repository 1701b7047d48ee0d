/*
 * Checks the main window from outside: its size and menu marks at the start, its toolbar, its
 * stored place, what closing leaves behind and how child windows are laid out. A window test
 * prepares settings, files and globals first, then builds a frmMain, shows it and reads the result
 * from its QActions, its geometry or the files. Settings, message boxes and the program folder
 * come from a ScriptedPlatform and a TestAppFolder, so start values must be in place before the
 * window is built. The MainPlacement tests call the placement functions directly, without a
 * window.
 */
#include "MovedByTheUser.h"
#include "ScriptedPlatform.h"
#include "TestAppFolder.h"
#include "core/KdError.h"
#include "core/SharedState.h"
#include "main/MenuRules.h"
#include "main/WindowPlacement.h"
#include "main/frmHtmPreview.h"
#include "main/frmMain.h"
#include "platform/QtPlatform.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QToolBar>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Settings, boxes and files are new for each test, but the shared globals outlive it, which is why
// SetUp resets them.
class MainFrame : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSharedState();
        p.appPath = app.Path();
    }
    // Shows the window as start-up does, and keeps the program from ending on close.
    void Start(frmMain& window) {
        // Set before the window is shown, so that a close only raises the flag. The lambda holds
        // this, and the fixture outlives the window.
        window.endProgram = [this] { ended = true; };
        window.show();
    }
    TestAppFolder app;
    ScriptedPlatform p;
    bool ended = false;
};

bool Shown(frmMain& w, const char* name) { return w.Item(name)->isVisible(); }

}  // namespace

TEST_F(MainFrame, FirstStartTakesThreeQuartersOfTheScreenCentred) {
    frmMain window;
    Start(window);
    EXPECT_EQ(window.windowTitle(), "Kordane");
    const QRect screen = window.screen()->availableGeometry();
    // Whole-number arithmetic: a screen 1366 wide gives 1366 * 3 / 4 = 1024. Rounding can shift
    // the centre by a pixel, hence the tolerance of 2 in the checks after this one.
    EXPECT_EQ(window.size(), QSize(screen.width() * 3 / 4, screen.height() * 3 / 4));
    EXPECT_LE(std::abs(window.geometry().center().x() - screen.center().x()), 2) << window.x();
    EXPECT_LE(std::abs(window.geometry().center().y() - screen.center().y()), 2) << window.y();
    EXPECT_TRUE(window.MdiArea()->subWindowList().isEmpty());
}

TEST_F(MainFrame, StartsInTheNoProjectState) {
    // Set before the window is built, so that its start state can take it up. The item is checked
    // although it is disabled: the two marks are independent.
    bCssBarVisible = true;
    frmMain window;
    Start(window);
    for (const char* item : {"mnuFileClose", "mnuFileSave", "mnuViewPreview", "mnuViewWebpageProperties",
                             "mnuViewCssTextWindow", "mnuViewPgnEditor"})
        EXPECT_FALSE(window.Item(item)->isEnabled()) << item;
    EXPECT_TRUE(window.Item("mnuViewCssTextWindow")->isChecked());
    EXPECT_TRUE(window.Item("mnuFileNewWebPage")->isEnabled());
    for (const char* menu : {"mnuStyle", "mnuPage", "mnuLayout", "mnuFormat", "mnuMagazine", "mnuViewer",
                             "mnuViewMagView"})
        EXPECT_FALSE(Shown(window, menu)) << menu;
    for (const char* menu : {"mnuFile", "mnuView", "mnuWindow", "mnuHelp"}) EXPECT_TRUE(Shown(window, menu));
    EXPECT_TRUE(window.Button(1)->isVisible());
    EXPECT_EQ(window.Button(1)->toolTip(), "Web Browser");
    for (int b = 2; b <= 22; ++b) EXPECT_FALSE(window.Button(b)->isVisible()) << "button " << b;
    EXPECT_EQ(window.Item("mnuFileSave")->shortcut(), QKeySequence("Ctrl+S"));
    EXPECT_EQ(window.Item("mnuViewPreview")->shortcut(), QKeySequence("F2"));
}

TEST_F(MainFrame, ToolbarHoldsTwentyTwoPositionsWithTheEditorButtonsInPlace) {
    frmMain window;
    // The key is the object name without its prefix, so 15 stands for tbToolBarRight. The
    // separators at 3, 9, 13 and 17 use up positions too, which leaves 18 buttons among the 22.
    const std::map<int, const char*> keyed = {{1, "View"}, {2, "NoMagGames"}, {4, "Save"}, {8, "Find"},
                                              {10, "Bold"}, {15, "Right"},    {21, "Break"}, {22, "Anchor"}};
    for (int b = 1; b <= 22; ++b) {
        QAction* a = window.Button(b);
        ASSERT_NE(a, nullptr) << b;
        EXPECT_EQ(a->isSeparator(), b == 3 || b == 9 || b == 13 || b == 17) << b;
    }
    for (const auto& [position, key] : keyed)
        EXPECT_EQ(window.Button(position)->objectName(), QString("tbToolBar") + key);
    EXPECT_EQ(window.Button(15)->toolTip(), "Right Align");
    EXPECT_EQ(window.Button(22), window.ToolBar()->actions().last());
}

TEST_F(MainFrame, PlatformFindsCommandsByObjectName) {
    frmMain window;
    QtPlatform qt;
    qt.SetMainWindow(&window);
    qt.SetCommandEnabled("mnuFileNewWebPage", false);
    EXPECT_FALSE(window.Item("mnuFileNewWebPage")->isEnabled());
    EXPECT_FALSE(qt.CommandEnabled("mnuFileNewWebPage"));
    // Locals are destroyed in reverse order, so qt goes before window. Making p the current
    // platform here keeps the window's destructor from reaching one that no longer exists.
    SetPlatform(&p);
}

TEST_F(MainFrame, StoredRectangleIsKeptOnTheScreen) {
    // Stored values are pixels times 15: 90000 means a left edge at 6000 pixels, and 60 a height
    // of only 4, which has to be raised to 240.
    p.settings["Settings/MainLeft"] = "90000";
    p.settings["Settings/MainTop"] = "-4000";
    p.settings["Settings/MainWidth"] = "200000";
    p.settings["Settings/MainHeight"] = "60";
    frmMain window;
    Start(window);
    QRect screen = window.screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(QRect(window.pos(), window.size()))) << window.x() << "," << window.y();
    EXPECT_GE(window.height(), 240);
}

TEST(MainPlacement, ClampKeepsRectanglesOnTheScreenAndAboveTheMinimum) {
    const PixelRect screen{0, 0, 1280, 1000};
    struct Case {
        PixelRect stored, expected;
    };
    // With a width of 400, a left edge at 6000 moves to 1280 - 400 = 880. A size of 5000 by 4000
    // shrinks to the screen, which leaves 0, 0 as the only place. A width of 20 grows to 320 and
    // still fits at 10.
    const Case cases[] = {
        {{67, 67, 433, 433}, {67, 67, 433, 433}},          // fits: unchanged
        {{6000, 50, 400, 300}, {880, 50, 400, 300}},       // right of the screen
        {{-500, -20, 400, 300}, {0, 0, 400, 300}},         // left of and above it
        {{10, 10, 5000, 4000}, {0, 0, 1280, 1000}},        // larger than the screen
        {{10, 10, 20, 0}, {10, 10, 320, 240}},             // below the minimum size
    };
    for (const Case& c : cases) EXPECT_EQ(ClampToScreen(c.stored, screen, 320, 240), c.expected);
}

TEST(MainPlacement, UnreadableStoredValuesReadAsTheDefaults) {
    ScriptedPlatform p;
    p.settings["Settings/MainLeft"] = "left";
    p.settings["Settings/MainTop"] = "";
    p.settings["Settings/MainWidth"] = "1500";
    // Each value falls back by itself: the unreadable left and top and the absent height take the
    // defaults 67, 67 and 433, while 1500 / 15 gives 100. No minimum is applied at this point;
    // that is the task of ClampToScreen.
    EXPECT_EQ(ReadMainPlacement(), (PixelRect{67, 67, 100, 433}));
    EXPECT_TRUE(MainPlacementStored());
    p.settings.clear();
    EXPECT_FALSE(MainPlacementStored());
    // 970 * 3 / 4 rounds down to 727, and half of the remaining 243 puts the top at 30 + 121 =
    // 151. The 30 is the offset of the screen area itself.
    EXPECT_EQ(FirstStartPlacement({0, 30, 1600, 970}), (PixelRect{200, 151, 1200, 727}));
}

TEST_F(MainFrame, ClosingWithoutProjectsStoresPlaceAndConfigurationAndEmptiesBackup) {
    WriteBytes(app / "Backup/tmpl1.htm", "x");
    WriteBytes(app / "Backup/game.pgn", "y");
    sPathVantrel = "/opt/vantrel/vantrel";
    frmMain window;
    Start(window);
    MovedByTheUser(window, {150, 120}, {500, 400});
    window.Item("mnuFileExit")->trigger();

    EXPECT_TRUE(ended);
    EXPECT_TRUE(bAppClosing);
    EXPECT_TRUE(p.boxes.empty());
    // Pixels times 15, the reverse of the division on reading. pos() is the corner of the frame,
    // so place and size both describe the frame.
    EXPECT_EQ(p.settings["Settings/MainLeft"], std::to_string(window.pos().x() * 15));
    // The frame's size: the inside's and the frame around it.
    EXPECT_EQ(p.settings["Settings/MainWidth"], std::to_string(window.frameGeometry().width() * 15));
    EXPECT_EQ(p.settings["Settings/MainHeight"], std::to_string(window.frameGeometry().height() * 15));
    EXPECT_EQ(QSize(500, 400), window.size());
    EXPECT_NE(ReadBytes(app / "Resource/kordane.cfg").find("sPathVantrel=/opt/vantrel/vantrel\r\n"),
              std::string::npos);
    // The folder itself has to survive, since is_empty throws for a path that does not exist.
    EXPECT_TRUE(std::filesystem::is_empty(app / "Backup"));
}

TEST_F(MainFrame, ClosingWhileMinimizedLeavesTheStoredPlace) {
    p.settings["Settings/MainLeft"] = "3000";
    frmMain window;
    Start(window);
    window.showMinimized();
    window.close();
    EXPECT_TRUE(ended);
    EXPECT_EQ(p.settings["Settings/MainLeft"], "3000");
    // Uses count because reading with [] would insert the key it looks for.
    EXPECT_EQ(p.settings.count("Settings/MainWidth"), 0u);
}

namespace {
// A settings store that cannot be written.
class BrokenStore : public ScriptedPlatform {
public:
    // Reads still come from ScriptedPlatform, so the window can start from its settings and the
    // failure comes when a value is written.
    void WriteSetting(const std::string&, const std::string&, const std::string&) override {
        throw KdError("Permission denied");
    }
};
}  // namespace

TEST(MainFrameExit, AFailedStepDoesNotSkipTheRest) {
    ResetSharedState();
    TestAppFolder app;
    BrokenStore p;
    p.appPath = app.Path();
    WriteBytes(app / "Backup/old.pgn", "x");
    p.ExpectBox(MsgResult::OK, "Error Closing Kordane");
    bool ended = false;
    {
        frmMain window;
        window.endProgram = [&] { ended = true; };
        window.show();
        window.close();
    }
    // One box although several values are to be stored: the first failed write ends that step. The
    // other steps still run, as the checks on the configuration, the backup and the end of the
    // program show.
    ASSERT_EQ(p.boxes.size(), 1u);
    EXPECT_EQ(p.boxes[0].text, "Permission denied");
    EXPECT_EQ(p.boxes[0].icon, MsgIcon::Critical);
    EXPECT_TRUE(std::filesystem::exists(app / "Resource/kordane.cfg"));
    EXPECT_TRUE(std::filesystem::is_empty(app / "Backup"));
    EXPECT_TRUE(ended);
}

TEST_F(MainFrame, TilesAndArrangesChildWindows) {
    frmMain window;
    Start(window);
    window.resize(800, 600);
    auto* a = window.MdiArea()->addSubWindow(new QWidget);
    auto* b = window.MdiArea()->addSubWindow(new QWidget);
    a->show();
    b->show();
    QRect area = window.MdiArea()->viewport()->rect();

    // Horizontal tiling stacks the windows in full-width rows in the order they were added,
    // vertical tiling sets them side by side. Halves are rounded down, so an odd height leaves one
    // row of pixels free.
    window.Item("mnuWindowTileHorizontal")->trigger();
    EXPECT_EQ(a->geometry(), QRect(0, 0, area.width(), area.height() / 2));
    EXPECT_EQ(b->geometry(), QRect(0, area.height() / 2, area.width(), area.height() / 2));

    window.Item("mnuWindowTileVertical")->trigger();
    EXPECT_EQ(a->geometry(), QRect(0, 0, area.width() / 2, area.height()));
    EXPECT_EQ(b->geometry(), QRect(area.width() / 2, 0, area.width() / 2, area.height()));

    a->showMinimized();
    b->showMinimized();
    window.Item("mnuWindowArrangeIcons")->trigger();
    // QRect::bottom() is top + height - 1, so in an area 500 high the lowest row is 499. Likewise
    // right() + 1 is the first column after a, which puts b beside it without a gap.
    EXPECT_EQ(a->geometry().bottom(), area.height() - 1);
    EXPECT_EQ(b->geometry().bottom(), area.height() - 1);
    EXPECT_EQ(a->geometry().left(), 0);
    EXPECT_EQ(b->geometry().left(), a->geometry().right() + 1);
}

TEST_F(MainFrame, MenuStateReachesTheWindowsItemsAndButtons) {
    struct Viewer : MenuProject {
        std::string HtmlType() const override { return "MAGVIEWER"; }
        std::string Ns4Comp() const override { return "off"; }
        void SetNs4Comp(const std::string&) override {}
        std::string MultiLang() const override { return "off"; }
        void SetMultiLang(const std::string&) override {}
        std::string MovingPcs() const override { return "on"; }
        std::string BoardValign() const override { return "bottom"; }
        void SetBoardValign(const std::string&) override {}
        std::string ToolTipBoard() const override { return "on"; }
        std::string WriteMagLinks() const override { return "off"; }
        int RefreshTime() const override { return 0; }
        int DiagramNo() const override { return 0; }
        std::string IframeCssName() const override { return ""; }
        bool CrossLinkTable() const override { return false; }
        bool CrossTableNoLinks() const override { return false; }
        bool PgnEditorOpen() const override { return false; }
    } viewer;
    frmMain window;
    Start(window);
    // Hands the real window to the rules as their target, to see that visibility, checks, button
    // states and tooltips reach the right QAction. The upper-case kind must be recognised as well.
    MenuRules(window, ProjectsState::Active, &viewer).UpdateMenu();
    EXPECT_TRUE(Shown(window, "mnuViewer"));
    EXPECT_TRUE(Shown(window, "mnuPage"));
    EXPECT_FALSE(Shown(window, "mnuPageBasicLayout"));
    EXPECT_TRUE(window.Button(2)->isVisible());
    EXPECT_FALSE(window.Button(4)->isVisible());
    EXPECT_EQ(window.Button(1)->toolTip(), "Preview Page");
    EXPECT_TRUE(window.Item("mnuLayoutChessBoardAlignBottom")->isChecked());
    EXPECT_FALSE(window.Item("mnuLayoutChessBoardAlignCentre")->isChecked());
}

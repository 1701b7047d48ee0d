/*
 * Checks two option dialogs: one turns ten coupled check boxes into a stored list of names, the
 * other sets the refresh interval that makes a page live. Both are tested by storing settings in
 * the active layout, loading the dialog, operating its controls and reading the layout after OK or
 * Cancel. One layout may serve several dialogs in turn, so starting values are stored before Load.
 * An expected message box is announced before the click that raises it, since the click itself
 * runs into the box.
 */
#include "OptionDialogTestSupport.h"

#include "options/frmGamelinkInfo.h"
#include "options/frmLiveBroadcast.h"

#include <QCheckBox>
#include <QPushButton>
#include <QToolButton>

using namespace optiondialogs;

namespace {

class GamelinkInfoTest : public OptionDialogTest {
protected:
    QCheckBox* Box(frmGamelinkInfo& d, int i) {
        return Control<QCheckBox>(d, ("chkInfo_" + std::to_string(i)).c_str());
    }
    // The marks of the ten boxes as a text: "x" checked, "-" not, "d" a disabled "All".
    std::string Marks(frmGamelinkInfo& d) {
        std::string marks;
        for (int i = 0; i < 10; ++i) marks += Box(d, i)->isChecked() ? (Box(d, i)->isEnabled() ? "x" : "d") : "-";
        return marks;
    }
    // Runs one full round and reports both ends of it. The marks go into shown before the clicks,
    // so they tell what Load made of the setting, while the return value tells what OK wrote.
    std::string LoadClickOk(const std::string& stored, std::initializer_list<int> clicks, std::string* shown) {
        ActiveLayout().Ini2().SetGameLinkInfo(stored);
        frmGamelinkInfo dialog(nullptr);
        dialog.Load();
        dialog.show();
        *shown = Marks(dialog);
        for (int i : clicks) Box(dialog, i)->click();
        Control<QPushButton>(dialog, "cmdOK")->click();
        EXPECT_FALSE(dialog.isVisible());
        return ActiveLayout().Ini2().GameLinkInfo();
    }
};

TEST_F(GamelinkInfoTest, LoadCouplingAndOkFollowTheBoxes) {
    NewProject("magazine");
    // An empty setting loads as None and is written as none, yet unchecking None leaves no mark
    // and writes an empty string. None wins over names stored beside it, whatever its capitals.
    // The stored date, round comes back in box order as round, date. Eight stored names don't mark
    // All at Load and are written as a list, whereas checking the eighth box by hand turns All on
    // and writes all.
    struct Case {
        const char* stored;
        std::initializer_list<int> clicks;
        const char* shown;
        const char* stored_after;
    };
    // Box order: Result Round Moves Event Site Date Title Elo All None.
    const Case cases[] = {
        {"", {}, "---------x", "none"},
        {"all", {}, "xxxxxxxxd-", "all"},
        {"Round, NONE, elo", {}, "---------x", "none"},
        {"date, round", {}, "-x---x----", "round, date"},
        {"result, round, moves, event, site, date, title, elo", {}, "xxxxxxxx--",
         "result, round, moves, event, site, date, title, elo"},
        {"all", {2}, "xxxxxxxxd-", "result, round, event, site, date, title, elo"},
        {"date, round", {9}, "-x---x----", "none"},
        {"result, round, moves, event, site, date, title", {7}, "xxxxxxx---", "all"},
        {"", {9}, "---------x", ""},
    };
    for (const Case& c : cases) {
        std::string shown;
        // LoadClickOk fills shown, so this comparison has to come before the one that reads it.
        EXPECT_EQ(c.stored_after, LoadClickOk(c.stored, c.clicks, &shown)) << c.stored;
        EXPECT_EQ(c.shown, shown) << c.stored;
    }
}

TEST_F(GamelinkInfoTest, CouplingAfterChecksAndTheHelpButtonsPage) {
    NewProject("magazine");
    ActiveLayout().Ini2().SetGameLinkInfo("date");
    frmGamelinkInfo dialog(nullptr);
    dialog.Load();
    dialog.show();
    // Box 5, Date, is left out because the setting has already checked it and a click would clear
    // it. The seventh click completes the eight, which checks All and disables it.
    for (int i : {0, 1, 2, 3, 4, 6, 7}) Box(dialog, i)->click();
    EXPECT_EQ("xxxxxxxxd-", Marks(dialog));
    // None clears the other marks and makes All clickable again.
    Box(dialog, 9)->click();
    EXPECT_EQ("---------x", Marks(dialog));
    EXPECT_TRUE(Box(dialog, 8)->isEnabled());
    projectdialogs::MouseUp(Control<QToolButton>(dialog, "cmdHelp"), Qt::LeftButton);
    EXPECT_EQ((std::vector<std::string>{"/manual/v4ini/gamelinkinfo.htm"}), helpPages);
    Control<QPushButton>(dialog, "cmdCancel")->click();
    EXPECT_EQ("date", ActiveLayout().Ini2().GameLinkInfo());
}

class LiveBroadcastTest : public OptionDialogTest {
protected:
    QCheckBox* Live(frmLiveBroadcast& d) { return Control<QCheckBox>(d, "chkLivePage"); }
    QLineEdit* Interval(frmLiveBroadcast& d) { return Control<QLineEdit>(d, "txtRefreshTime"); }
    void Ok(frmLiveBroadcast& d) { Control<QPushButton>(d, "cmdOK")->click(); }
};

TEST_F(LiveBroadcastTest, LoadShowsTheIntervalPerPageKind) {
    struct Case {
        const char* kind;
        int stored;
        bool checked, enabled;
        const char* interval;
    };
    // Overview and OverDb pages are live by their kind: the box is checked and locked, and a
    // stored 0 is shown as 60. On a normal page the interval decides, with 0 meaning not live and
    // an empty interval box.
    const Case cases[] = {
        {"overview", 0, true, false, "60"},
        {"OverDb", 45, true, false, "45"},
        {"normal", 30, true, true, "30"},
        {"normal", 0, false, true, ""},
    };
    for (const Case& c : cases) {
        NewProject(c.kind);
        ActiveLayout().Ini1().SetRefreshTime(c.stored);
        frmLiveBroadcast dialog(nullptr);
        dialog.Load();
        EXPECT_EQ(c.checked, Live(dialog)->isChecked()) << c.kind;
        EXPECT_EQ(c.enabled, Live(dialog)->isEnabled()) << c.kind;
        EXPECT_EQ(c.interval, Text(Interval(dialog))) << c.kind;
        EXPECT_EQ(c.checked, Interval(dialog)->isEnabled()) << c.kind;
    }
}

TEST_F(LiveBroadcastTest, TheIntervalMustLieBetweenOneAnd3600) {
    NewProject("normal");
    Layout& layout = ActiveLayout();
    layout.Ini1().SetRefreshTime(0);
    layout.Ini2().SetJsFile("off");
    layout.Ini2().SetMultiLang("on");
    frmLiveBroadcast dialog(nullptr);
    dialog.Load();
    dialog.show();
    Live(dialog)->click();
    EXPECT_EQ("60", Text(Interval(dialog)));
    // Typing is filtered: the x, the dash and the blank are dropped and the 5 is added to the
    // proposed 60, giving 605.
    Type(Interval(dialog), "x- 5");
    EXPECT_EQ("605", Text(Interval(dialog)));
    // 0 and 3601 lie one step outside the range, and the empty text holds no number. RefreshTime
    // still at 0 and MultiLang still on show that OK checks the interval before it writes
    // anything.
    for (const char* refused : {"0", "3601", ""}) {
        Interval(dialog)->setText(refused);
        p.ExpectBox(MsgResult::OK, "Invalid Refresh Interval");
        Ok(dialog);
        EXPECT_TRUE(dialog.isVisible()) << refused;
        EXPECT_EQ(0, layout.Ini1().RefreshTime()) << refused;
        EXPECT_EQ("on", layout.Ini2().MultiLang());
    }
    // Unchecking empties the box; checking again proposes the stored interval, not the typed one.
    Live(dialog)->click();
    EXPECT_EQ("", Text(Interval(dialog)));
    Live(dialog)->click();
    EXPECT_EQ("60", Text(Interval(dialog)));
    // Both ends of the range are accepted. OK hides the dialog, so it is shown again for the next
    // value.
    for (const char* accepted : {"3600", "1"}) {
        Interval(dialog)->setText(accepted);
        Ok(dialog);
        EXPECT_EQ(std::stoi(accepted), layout.Ini1().RefreshTime());
        dialog.show();
    }
    // Storing a live page has switched MultiLang off. JsFile was off from the start, so no box
    // about it was expected.
    EXPECT_EQ("off", layout.Ini2().MultiLang());
    EXPECT_EQ("off", layout.Ini2().JsFile());
}

TEST_F(LiveBroadcastTest, LiveSwitchesTheScriptFileOffAndNotLiveKeepsTheOtherSettings) {
    NewProject("normal");
    Layout& layout = ActiveLayout();
    layout.Ini1().SetRefreshTime(30);
    // ON in capitals still counts as on, so OK announces the change in a box and writes off.
    layout.Ini2().SetJsFile("ON");
    layout.Ini2().SetMultiLang("on");
    {
        // Nothing but OK is clicked here: the stored interval of 30 is enough for the page to
        // count as live.
        frmLiveBroadcast dialog(nullptr);
        dialog.Load();
        dialog.show();
        p.ExpectBox(MsgResult::OK, "Separate JavaScript Disabled");
        Ok(dialog);
        EXPECT_EQ(30, layout.Ini1().RefreshTime());
        EXPECT_EQ("off", layout.Ini2().JsFile());
        EXPECT_EQ("off", layout.Ini2().MultiLang());
    }
    layout.Ini2().SetJsFile("on");
    layout.Ini2().SetMultiLang("on");
    frmLiveBroadcast dialog(nullptr);
    dialog.Load();
    dialog.show();
    // Unchecking makes OK store 0. The script and language settings, put back to on above, must
    // survive, and no box is expected.
    Live(dialog)->click();
    Ok(dialog);
    EXPECT_EQ(0, layout.Ini1().RefreshTime());
    EXPECT_EQ("on", layout.Ini2().JsFile());
    EXPECT_EQ("on", layout.Ini2().MultiLang());
}

TEST_F(LiveBroadcastTest, TheHelpButtonOpensTheProgramsPageOrTheManualsPage) {
    for (const char* kind : {"overdb", "normal"}) {
        NewProject(kind);
        frmLiveBroadcast dialog(nullptr);
        dialog.Load();
        dialog.show();
        auto* help = Control<QToolButton>(dialog, "cmdHelp");
        // On overdb the right button opens the manual's live.htm and the left one the program's
        // own livepage.htm; on normal the right button opens refreshtime.htm.
        projectdialogs::MouseUp(help, Qt::RightButton);
        projectdialogs::MouseUp(help, Qt::LeftButton);
    }
    // ASSERT ends the test on a wrong count, because indexing past the end of a shorter vector
    // below would be undefined behaviour.
    ASSERT_EQ(4u, helpPages.size());
    EXPECT_EQ("/manual/live.htm", helpPages[0]);
    EXPECT_NE(std::string::npos, helpPages[1].find("/help/livepage.htm"));
    EXPECT_EQ("/manual/ini/refreshtime.htm", helpPages[2]);
}

}  // namespace

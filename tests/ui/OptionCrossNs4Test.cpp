/*
 * Tests the cross table and NS4 dialogs by setting stored values, loading a dialog, working its
 * controls and reading the values back after OK. Both fixtures build on the option dialog fixture
 * and make a project through Page, whose returned layout is the one the dialog edits. Controls are
 * found by object name, so renaming one in a dialog breaks its test here. Load has to come before
 * show and before any control is read. One test drives the NS4 rules without their window, with a
 * colour picker supplied by the test that exchanges colours through the global sColor.
 */
#include "OptionDialogTestSupport.h"

#include "core/SharedState.h"
#include "options/frmCrossTable.h"
#include "options/frmNS4Comp.h"
#include "options/rules/Ns4Comp.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

using namespace optiondialogs;

namespace {

class CrossTableTest : public OptionDialogTest {
protected:
    // Sets a valid player limit, because a stored 0 raises the "Invalid Number" box and tests not
    // about the limit would then need to script it.
    Layout& Page(const std::string& kind = "batch") {
        NewProject(kind);
        Layout& layout = ActiveLayout();
        layout.Ini1().SetMaxSwissPlayers(20);
        return layout;
    }
    QRadioButton* Pattern(frmCrossTable& d, int i) {
        return Control<QRadioButton>(d, ("optNamePattern_" + std::to_string(i)).c_str());
    }
    QCheckBox* Info(frmCrossTable& d, int i) {
        return Control<QCheckBox>(d, ("chkPlayerInfo_" + std::to_string(i)).c_str());
    }
    QLineEdit* Chars(frmCrossTable& d) { return Control<QLineEdit>(d, "txtCrossCharacters"); }
    QLineEdit* Swiss(frmCrossTable& d) { return Control<QLineEdit>(d, "txtMaxSwiss"); }
    void Ok(frmCrossTable& d) { Control<QPushButton>(d, "cmdOK")->click(); }
};

TEST_F(CrossTableTest, NamePatternAndTagsLoadAndStore) {
    struct Case {
        const char* cross;
        const char* name;
        int option;
        const char* tags;
        const char* checked;   // title, elo, country
        int click;             // player info box clicked, -1 none
        const char* storedPattern;
        const char* storedTags;
    };
    // The first row has no cross pattern and falls back to the name pattern "short". In the second
    // the cross pattern wins over "last", and in the third an unknown value becomes "full". Tags
    // are read in any order and case but stored as title, elo, country: "Elo, TITLE" ticks two
    // boxes, the click on box 1 drops elo, and "title" remains.
    const Case cases[] = {
        {"", "short", 2, "country", "--x", 0, "short", "title,country"},
        {"FULL", "last", 0, "Elo, TITLE", "xx-", 1, "full", "title"},
        {"odd", "", 0, "", "---", -1, "full", ""},
        {"Last", "", 4, "country,elo,title", "xxx", -1, "last", "title,elo,country"},
    };
    for (const Case& c : cases) {
        // Each row gets a project of its own, so values stored by one row do not reach the next.
        Layout& layout = Page();
        layout.Ini2().SetCrossNamePattern(c.cross);
        layout.Ini2().SetNamePattern(c.name);
        layout.Ini2().SetCrossTags(c.tags);
        frmCrossTable dialog(nullptr);
        dialog.Load();
        dialog.show();
        EXPECT_TRUE(Pattern(dialog, c.option)->isChecked()) << c.cross;
        std::string checked;
        // Builds the same three-place picture as the table, for example "--x" when just the
        // country box is ticked.
        for (int i = 0; i < 3; ++i) checked += Info(dialog, i)->isChecked() ? "x" : "-";
        EXPECT_EQ(c.checked, checked) << c.tags;
        if (c.click >= 0) Info(dialog, c.click)->click();
        Ok(dialog);
        EXPECT_EQ(c.storedPattern, layout.Ini2().CrossNamePattern()) << c.cross;
        EXPECT_EQ(c.storedTags, layout.Ini2().CrossTags()) << c.tags;
    }
}

TEST_F(CrossTableTest, TableCharactersCountCharactersNotBytes) {
    Layout& layout = Page();
    layout.Ini3().SetCrossCharacters("");
    frmCrossTable dialog(nullptr);
    dialog.Load();
    dialog.show();
    // An empty setting loads as the default, which is four characters but five bytes in UTF-8.
    EXPECT_EQ("10\u00bdx", Text(Chars(dialog)));
    Type(Chars(dialog), "y");
    EXPECT_EQ("10\u00bdx", Text(Chars(dialog)));   // a fifth character is cut
    Chars(dialog)->setText("ab");
    Type(Chars(dialog), "A");
    EXPECT_EQ("ab", Text(Chars(dialog)));   // a repeat at the end, in either case
    Chars(dialog)->setText("aba");          // only the last character is tested
    EXPECT_EQ("ab", Text(Chars(dialog)));
    // The last character is compared with all before it, not just its neighbour: the final "a"
    // repeats the first one and is taken off.
    Chars(dialog)->setText("abca");
    EXPECT_EQ("abc", Text(Chars(dialog)));
    // Three characters but four bytes in UTF-8; a limit counted in bytes would refuse the "c"
    // typed next.
    Chars(dialog)->setText("a\u00bdb");
    Type(Chars(dialog), "c");
    EXPECT_EQ("a\u00bdbc", Text(Chars(dialog)));
    Ok(dialog);
    EXPECT_EQ("a\u00bdbc", layout.Ini3().CrossCharacters());
}

TEST_F(CrossTableTest, OkRefusesMissingAndIdenticalCharactersAndStoresTheDefaultForAnEmptyBox) {
    Layout& layout = Page();
    layout.Ini3().SetCrossCharacters("+-=*");
    layout.Ini2().SetCrossTags("elo");
    frmCrossTable dialog(nullptr);
    dialog.Load();
    dialog.show();
    // Leaves a change waiting in the title box. The refusals below must not store it, and the
    // accepted OK at the end must, giving "title,elo".
    Info(dialog, 0)->click();
    struct Refused {
        const char* text;
        const char* message;
    };
    // The half sign counts as one character, so it is too short. "aAab" has the full four, but its
    // first two differ in case alone and count as identical.
    for (const Refused& r : {Refused{"ab", "Characters missing. Try again!"},
                             Refused{"\u00bd", "Characters missing. Try again!"},
                             Refused{"aAab", "Identical characters not allowed"}}) {
        // The typing check passes what OK then refuses: a short text, a repeat in the middle.
        Chars(dialog)->setText(r.text);
        p.ExpectBox(MsgResult::OK, "Try Again!");
        Ok(dialog);
        ASSERT_FALSE(p.boxes.empty());
        EXPECT_EQ(r.message, p.boxes.back().text);
        EXPECT_EQ(MsgIcon::Exclamation, p.boxes.back().icon);
        EXPECT_TRUE(dialog.isVisible());
        // A refused OK stores nothing at all, neither the characters nor the tags, and leaves the
        // dialog open for another try.
        EXPECT_EQ("+-=*", layout.Ini3().CrossCharacters());
        EXPECT_EQ("elo", layout.Ini2().CrossTags());
    }
    // An empty box is not treated as missing characters: OK accepts it and stores the default set.
    Chars(dialog)->clear();
    Ok(dialog);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ("10\u00bdx", layout.Ini3().CrossCharacters());
    EXPECT_EQ("title,elo", layout.Ini2().CrossTags());
}

TEST_F(CrossTableTest, PlayerLimitIsCheckedWhileTypedAndRoundedWhenStored) {
    Layout& layout = Page();
    layout.Ini1().SetMaxSwissPlayers(0);
    // Queued before the dialog exists, since the stored 0 is already reported while the dialog is
    // being brought up; the box then starts empty.
    p.ExpectBox(MsgResult::OK, "Invalid Number");
    frmCrossTable dialog(nullptr);
    dialog.Load();
    dialog.show();
    EXPECT_EQ("", Text(Swiss(dialog)));
    Type(Swiss(dialog), "100");
    EXPECT_EQ("100", Text(Swiss(dialog)));
    p.ExpectBox(MsgResult::OK, "Invalid Number");
    // The key is added to the 100 already there. The resulting 1000 is refused with a message and
    // the box is emptied.
    Type(Swiss(dialog), "0");
    EXPECT_EQ("", Text(Swiss(dialog)));
    struct Case {
        const char* text;
        int stored;
    };
    // Halves go to the even neighbour, so 2.5 and 1.5 both store 2. An empty box stores 0.
    for (const Case& c : {Case{"2.5", 2}, Case{"1.5", 2}, Case{"", 0}, Case{"7", 7}}) {
        Swiss(dialog)->setText(c.text);
        Ok(dialog);
        EXPECT_EQ(c.stored, layout.Ini1().MaxSwissPlayers()) << c.text;
        // OK has closed the dialog, so it is shown again for the next value.
        dialog.show();
    }
    // One box came from loading and one from typing; storing the empty box as 0 raised none.
    EXPECT_EQ(2u, p.boxes.size());
}

TEST_F(CrossTableTest, TooltipsGameLinksPerPageKindAndHelpPages) {
    struct Case {
        const char* kind;
        const char* tooltip;
        bool tipChecked;
        bool linkShown;
    };
    // An empty tooltip setting counts as on, and "OFF" is read without regard to case. The game
    // link group shows for the magazine but not for the batch page.
    for (const Case& c : {Case{"batch", "", true, false}, Case{"Magazine", "OFF", false, true}}) {
        Layout& layout = Page(c.kind);
        layout.Ini2().SetToolTipCross(c.tooltip);
        layout.Ini2().SetCrossLink("on");
        frmCrossTable dialog(nullptr);
        dialog.Load();
        dialog.show();
        auto* tips = Control<QCheckBox>(dialog, "chkToolTips");
        EXPECT_EQ(c.tipChecked, tips->isChecked()) << c.kind;
        EXPECT_EQ(c.linkShown, Control<QGroupBox>(dialog, "frGamelinks")->isVisible()) << c.kind;
        // Unticked for both kinds, though the batch page hides the box. There the stored "on" must
        // survive, because a hidden setting is not written back.
        Control<QCheckBox>(dialog, "chkGameLink")->setChecked(false);
        tips->click();
        Ok(dialog);
        EXPECT_EQ(c.tipChecked ? "off" : "on", layout.Ini2().ToolTipCross());
        EXPECT_EQ(c.linkShown ? "off" : "on", layout.Ini2().CrossLink()) << c.kind;
    }
    frmCrossTable dialog(nullptr);
    dialog.Load();
    dialog.show();
    PressF1(Pattern(dialog, 3));
    PressF1(Chars(dialog));
    auto* help = Control<QToolButton>(dialog, "cmdHelp");
    // The right button opens the manual page and the left one the program's own help, which gives
    // the last two of the four pages counted below.
    projectdialogs::MouseUp(help, Qt::RightButton);
    projectdialogs::MouseUp(help, Qt::LeftButton);
    ASSERT_EQ(4u, helpPages.size());
    EXPECT_EQ("/manual/cross.htm", helpPages[0]);
    EXPECT_EQ("/manual/cross.htm", helpPages[1]);   // the characters box has no page of its own
    EXPECT_EQ("/manual/cross.htm", helpPages[2]);
    EXPECT_NE(std::string::npos, helpPages[3].find("/help/crosstable.htm"));
}

class Ns4CompTest : public OptionDialogTest {
protected:
    // The sheet gets .pgbb with a colour and then a Body rule after it, so a test can see both the
    // emptying of .pgbb and its move to the end.
    Layout& Page(const std::string& kind = "normal") {
        NewProject(kind);
        Layout& layout = ActiveLayout();
        layout.SetCaptionName("Style1");
        StyleSheet& sheet = *layout.StyleSheet();
        sheet.Add(".pgbb", ".pgbb").SetBackgroundColor("red");
        sheet.Add("Body", "Body");
        return layout;
    }
    void Ok(frmNS4Comp& d) { Control<QPushButton>(d, "cmdOK")->click(); }
    QCheckBox* Box(frmNS4Comp& d) { return Control<QCheckBox>(d, "chkNs4Comp"); }
};

TEST_F(Ns4CompTest, SwitchingOnEmptiesTheBoardBorderRuleOnceAndRemovesTheRedirect) {
    Layout& layout = Page();
    layout.Ini2().SetNs4Comp("off");
    layout.Ini2().SetMultiLang("on");
    layout.SetPathRedirect("/web/old.htm");
    layout.Ini3().Setns4redirect("old.htm");
    // Clears the mark left by the setup, so a changed sheet further down can be put down to OK.
    layout.StyleSheet()->SetChanged(false);
    {
        frmNS4Comp dialog(nullptr);
        dialog.Load();
        dialog.show();
        EXPECT_FALSE(Control<QPushButton>(dialog, "cmdBorderColor")->isEnabled());
        Box(dialog)->click();
        EXPECT_TRUE(Control<QPushButton>(dialog, "cmdBorderColor")->isEnabled());
        p.ExpectBox(MsgResult::OK, "Redirection Removed");
        Ok(dialog);
    }
    StyleSheet& sheet = *layout.StyleSheet();
    EXPECT_EQ("on", layout.Ini2().Ns4Comp());
    EXPECT_EQ("off", layout.Ini2().MultiLang());
    EXPECT_EQ("", layout.PathRedirect());
    EXPECT_EQ("", layout.Ini3().ns4redirect());
    // No colour was stored or picked, so black is written as the default.
    EXPECT_EQ("#000000", layout.Ini3().BorderColor());
    // Positions count from 1, so an index equal to the count means last; .pgbb was added ahead of
    // Body and must have moved.
    EXPECT_EQ(sheet.Count(), sheet.IndexOf(".pgbb"));   // now the last rule
    EXPECT_EQ("", sheet.Item(".pgbb").BackgroundColor());
    EXPECT_TRUE(sheet.Changed());
    EXPECT_EQ("", sColor);

    // A second OK that keeps it on leaves the user's rule alone and shows no notice.
    sheet.Item(".pgbb").SetBackgroundColor("blue");
    frmNS4Comp dialog(nullptr);
    dialog.Load();
    dialog.show();
    EXPECT_TRUE(Box(dialog)->isChecked());
    Ok(dialog);
    EXPECT_EQ("blue", sheet.Item(".pgbb").BackgroundColor());
    EXPECT_EQ(1u, p.boxes.size());
}

TEST_F(Ns4CompTest, AMissingRuleIsAddedAndSwitchingOffChangesTheSwitchAlone) {
    Layout& layout = Page();
    layout.StyleSheet()->Remove(".pgbb");
    // An empty switch loads as off, so the click below turns it on.
    layout.Ini2().SetNs4Comp("");
    layout.Ini3().SetBorderColor("green");
    frmNS4Comp dialog(nullptr);
    dialog.Load();
    dialog.show();
    Box(dialog)->click();
    Ok(dialog);
    EXPECT_TRUE(layout.StyleSheet()->Contains(".pgbb"));
    // A colour already stored is kept; the default is for an empty one.
    EXPECT_EQ("green", layout.Ini3().BorderColor());

    layout.Ini2().SetMultiLang("on");
    frmNS4Comp again(nullptr);
    again.Load();
    again.show();
    Box(again)->click();
    Ok(again);
    EXPECT_EQ("off", layout.Ini2().Ns4Comp());
    // Switching on turns the multi-language setting off, but switching off does not touch it, so
    // "on" stays.
    EXPECT_EQ("on", layout.Ini2().MultiLang());
    EXPECT_EQ("green", layout.Ini3().BorderColor());
}

TEST_F(Ns4CompTest, IframeKindsWarnAndTheBorderColourStartsFromTheStoredOne) {
    for (const char* kind : {"iframe", "muliframe", "IFrame"}) {
        Layout& layout = Page(kind);
        layout.Ini2().SetNs4Comp("off");
        frmNS4Comp dialog(nullptr);
        dialog.Load();
        dialog.show();
        // The kind is compared with its case, so "IFrame" raises no warning and no box is queued
        // for it. The warning does not stop the switch: the box ends up ticked for all three
        // kinds.
        if (std::string(kind) != "IFrame") p.ExpectBox(MsgResult::OK, "Incompatible Page Layout");
        Box(dialog)->click();
        EXPECT_TRUE(Box(dialog)->isChecked());
    }
    Layout& layout = Page();
    layout.Ini3().SetBorderColor("");
    Ns4Comp rules;
    std::vector<std::string> proposed;
    std::string answer;
    // The picker gets its title in sDialogMode and its starting colour in sColor, and answers by
    // overwriting sColor. With an empty answer it leaves sColor alone, which is how a cancel looks
    // to the rules.
    rules.pickColour = [&] {
        EXPECT_EQ("Select Table Border Color", sDialogMode);
        proposed.push_back(sColor);
        if (!answer.empty()) sColor = answer;
    };
    rules.Load();
    EXPECT_EQ("#000000", sColor);
    rules.form.ns4 = true;
    rules.ClickBorderColor();   // cancelled: the proposal stays
    answer = "#A0B0C0";
    rules.ClickBorderColor();   // starts from the stored colour again
    EXPECT_EQ((std::vector<std::string>{"Black", "Black"}), proposed);
    rules.Ok();
    EXPECT_EQ("#A0B0C0", layout.Ini3().BorderColor());
    // OK empties the shared colour after storing it, so the next dialog does not start from this
    // choice.
    EXPECT_EQ("", sColor);
}

TEST_F(Ns4CompTest, HelpButtonAndF1ShowTheManualPage) {
    Page();
    frmNS4Comp dialog(nullptr);
    dialog.Load();
    dialog.show();
    // The right button and F1 both lead to the same manual page, so the list holds it twice.
    projectdialogs::MouseUp(Control<QToolButton>(dialog, "cmdHelp"), Qt::RightButton);
    PressF1(Box(dialog));
    EXPECT_EQ((std::vector<std::string>{"/manual/ini/ns4comp.htm", "/manual/ini/ns4comp.htm"}), helpPages);
}

}  // namespace

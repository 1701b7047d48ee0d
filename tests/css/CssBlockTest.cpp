/*
 * Checks how one CSS rule stores its values and tells its owners that it was changed. A setter
 * stores the value, marks the rule, then uses the rule's owner tag to pick a sheet of the current
 * layout; that sheet, the layout and the current page are marked in turn. The tests therefore
 * depend on shared state: which layout is current, the marks left by earlier calls, and the serial
 * number counter. The later tests cover colours, whose text is kept as written while red, green
 * and blue parts are worked out from it.
 */
#include "CssTestSupport.h"

#include "core/KdError.h"

#include <functional>

namespace {

class CssBlockTest : public CssTest {};

TEST_F(CssBlockTest, NewRuleIsEmptyUnmarkedAndTakesTheNextSerialNumber) {
    // Asking for a number uses it up, so the rule built next must get exactly one more; nothing
    // that takes a number may come between the two lines.
    const int before = NextClassID();
    CssBlock rule;
    EXPECT_EQ(rule.ClassDebugID(), before + 1);
    EXPECT_EQ(rule.Key(), "");
    EXPECT_EQ(rule.ClassParent(), "");
    EXPECT_EQ(rule.PathBackgroundImage(), "");
    for (const CssPropertyInfo& info : CssTextProperties()) EXPECT_EQ(rule.Property(info.property), "");
    for (int slot = 1; slot <= 3; ++slot) EXPECT_EQ(rule.Unknown(slot), "");
    EXPECT_EQ(rule.FontFamily(), nullptr);
    EXPECT_EQ(rule.ColorRr() + rule.ColorRg() + rule.ColorRb(), 0);
    EXPECT_EQ(rule.BgColorRr() + rule.BgColorRg() + rule.BgColorRb(), 0);
    EXPECT_FALSE(rule.Changed());
}

// Which sheet of the current layout a change reaches, by owner tag.
TEST_F(CssBlockTest, ChangeMarksTheCurrentLayoutsSheetOfTheRulesKindThenLayoutAndPage) {
    struct Case {
        std::string tag;
        bool page, cross, iframe;
    };
    for (const Case& c : std::vector<Case>{{"stylesheet", true, false, false},
                                           {"crossstyle", false, true, false},
                                           {"iframe", false, false, true},
                                           {"StyleSheet", false, false, false},
                                           {"", false, false, false}}) {
        SCOPED_TRACE(c.tag);
        // Marks stay up until they are lowered. Without this, the page sheet marked by the
        // "stylesheet" case would still be marked in the "crossstyle" case.
        ClearMarks();
        CssBlock rule;
        rule.SetClassParent(c.tag);
        rule.SetProperty(CssProperty::FontSize, "12pt");
        EXPECT_EQ(rule.Property(CssProperty::FontSize), "12pt");
        // The rule marks itself whatever its tag. Tags are compared exactly, so "StyleSheet" and
        // the empty tag reach no sheet, and then layout and page stay unmarked too.
        EXPECT_TRUE(rule.Changed());
        EXPECT_EQ(Current().StyleSheet()->Changed(), c.page);
        EXPECT_EQ(Current().CrossStyle()->Changed(), c.cross);
        EXPECT_EQ(Current().Iframe()->Changed(), c.iframe);
        const bool any = c.page || c.cross || c.iframe;
        EXPECT_EQ(Current().Changed(), any);
        EXPECT_EQ(CurrentPage().Changed(), any);
    }
}

TEST_F(CssBlockTest, EverySetterMarksEvenWithTheSameValueAndNothingElseDoes) {
    CssBlock rule;
    rule.SetClassParent("stylesheet");
    rule.SetProperty(CssProperty::sLeft, "3px");
    // Setters do not compare with the old value: sLeft already holds "3px", and an absent font
    // list or an empty colour counts as a change as well. The lambdas hold the rule by reference,
    // so they all act on the same one.
    const std::vector<std::function<void()>> marking = {
        [&] { rule.SetProperty(CssProperty::sLeft, "3px"); },
        [&] { rule.SetPathBackgroundImage("/img/bg.png"); },
        [&] { rule.SetUnknown(2, "-moz-opacity :0.5"); },
        [&] { rule.SetFontFamily(FontList{"Arial"}); },
        [&] { rule.SetFontFamily(std::nullopt); },
        [&] { rule.SetColor(""); },
    };
    for (size_t i = 0; i < marking.size(); ++i) {
        SCOPED_TRACE(i);
        // Both the rule's own mark and those of its owners are lowered before each setter, so that
        // a mark found afterwards comes from that setter alone.
        rule.SetChanged(false);
        ClearMarks();
        marking[i]();
        EXPECT_TRUE(rule.Changed());
        EXPECT_TRUE(Current().StyleSheet()->Changed());
    }

    rule.SetChanged(false);
    ClearMarks();
    rule.SetKey("BODY");
    rule.SetClassParent("stylesheet");
    rule.SetColorRr(300);
    rule.SetBgColorRb(-1);
    rule.SetFontFamily(FontList{});
    // SetFontFamily has just raised the mark, so it is lowered again before the list is altered.
    rule.SetChanged(false);
    // FontFamily() gives a pointer to the rule's own list, so this adds a font without passing
    // through a setter and leaves no mark. Code that edits the list this way has to mark the rule
    // itself. The pointer is null while no list is set; an empty list is enough to make it valid.
    rule.FontFamily()->push_back("Verdana");
    (void)rule.Property(CssProperty::Color);
    EXPECT_FALSE(rule.Changed());
    // Colour parts are stored as given, without being limited to 0 to 255.
    EXPECT_EQ(rule.ColorRr(), 300);
    EXPECT_EQ(*rule.FontFamily(), FontList{"Verdana"});
}

TEST_F(CssBlockTest, ClearingTheRuleLeavesSheetLayoutAndPageMarked) {
    CssBlock rule;
    rule.SetClassParent("stylesheet");
    rule.SetProperty(CssProperty::Margin, "0");
    // Lowering the mark works on the rule alone. The owners keep theirs, since they may hold other
    // changes.
    rule.SetChanged(false);
    EXPECT_FALSE(rule.Changed());
    EXPECT_TRUE(Current().StyleSheet()->Changed());
    EXPECT_TRUE(Current().Changed());
    EXPECT_TRUE(CurrentPage().Changed());
}

TEST_F(CssBlockTest, MarkGoesToTheCurrentLayoutNotToTheLayoutThatHoldsTheRule) {
    Layout& other = AddLayoutAndPage("Green");
    CssBlock& rule = other.StyleSheet()->Add("BODY", "BODY");
    ClearMarks();
    // The second layout's marks are lowered separately, so that one found on it below could only
    // come from SetProperty.
    other.StyleSheet()->SetChanged(false);
    other.SetChanged(false);
    // The rule sits in the sheet of "Green", but its tag names only a kind of sheet, and that kind
    // is looked up in the current layout.
    rule.SetProperty(CssProperty::Width, "100%");
    EXPECT_TRUE(Current().StyleSheet()->Changed());
    EXPECT_FALSE(other.StyleSheet()->Changed());
    EXPECT_FALSE(other.Changed());
}

TEST_F(CssBlockTest, CurrentLayoutWithoutSheetOfTheKindKeepsTheValueAndRaisesNothing) {
    Current().SetCrossStyle(nullptr);
    ClearMarks();
    CssBlock rule;
    rule.SetClassParent("crossstyle");
    EXPECT_NO_THROW(rule.SetProperty(CssProperty::Color, "navy"));
    EXPECT_EQ(rule.Color(), "navy");
    EXPECT_TRUE(rule.Changed());
    // With no sheet of that kind the marking ends early: the rule is changed, yet its layout is
    // not marked.
    EXPECT_FALSE(Current().Changed());
}

TEST_F(CssBlockTest, WithoutCurrentLayoutTheMarkFailsAfterTheValueIsStored) {
    CssBlock rule;
    rule.SetClassParent("stylesheet");
    cLayouts.reset();
    // The value and the rule's own mark are set before the owners are looked up, and the exception
    // does not undo them. A caller that catches it has a changed rule whose owners were not told.
    EXPECT_THROW(rule.SetProperty(CssProperty::Top, "0"), KdError);
    EXPECT_EQ(rule.Property(CssProperty::Top), "0");
    EXPECT_TRUE(rule.Changed());
}

TEST_F(CssBlockTest, ColourTextsKeepTheirTextAndFillTheirParts) {
    struct Case {
        std::string text;
        int r, g, b;
    };
    // Hex pairs are read in order, so 1E, 90 and FF give 30, 144 and 255. The short form doubles
    // each digit, making "#f00a" 255, 0, 0; a fourth part for opacity is ignored, as is
    // "!important". Names and hex digits match in any case.
    for (const Case& c : std::vector<Case>{{"#1E90FF", 30, 144, 255},
                                           {"#1e90ff", 30, 144, 255},
                                           {"dodgerblue", 30, 144, 255},
                                           {"Red", 255, 0, 0},
                                           {"#000080", 0, 0, 128},
                                           {"red !important", 255, 0, 0},
                                           {"#1E90FF80", 30, 144, 255},
                                           {"#f00a", 255, 0, 0},
                                           // Known only in the page: kept, black, no message.
                                           {"rgb(0,0,128)", 0, 0, 0},
                                           {"rgba(0, 0, 128, .5)", 0, 0, 0},
                                           {"hsl(120 50% 50%)", 0, 0, 0},
                                           {"var(--accent)", 0, 0, 0},
                                           {"transparent", 0, 0, 0},
                                           {"currentColor", 0, 0, 0},
                                           {"inherit", 0, 0, 0}}) {
        SCOPED_TRACE(c.text);
        CssBlock rule;
        rule.SetColor(c.text);
        rule.SetBackgroundColor(c.text);
        EXPECT_EQ(rule.Color(), c.text);
        EXPECT_EQ(rule.BackgroundColor(), c.text);
        EXPECT_EQ(std::vector<int>({rule.ColorRr(), rule.ColorRg(), rule.ColorRb()}),
                  std::vector<int>({c.r, c.g, c.b}));
        EXPECT_EQ(std::vector<int>({rule.BgColorRr(), rule.BgColorRg(), rule.BgColorRb()}),
                  std::vector<int>({c.r, c.g, c.b}));
    }
}

TEST_F(CssBlockTest, EmptyColourKeepsThePartsAndATextThatIsNoColourIsKeptAfterAMessageThatSaysSo) {
    CssBlock rule;
    rule.SetColor("#1E90FF");
    rule.SetColor("");
    EXPECT_EQ(rule.Color(), "");
    // An empty colour replaces the text only: green stays at 144, the 90 of "#1E90FF".
    EXPECT_EQ(rule.ColorRg(), 144);

    // One answer is queued for each of the two bad colours. The leading "#" decides the wording:
    // "#12" is reported as a bad hex value, "bluish" as no colour.
    p.ExpectBox(MsgResult::OK, "Error in input color string");
    p.ExpectBox(MsgResult::OK, "Error in input color string");
    rule.SetColor("bluish");
    rule.SetBackgroundColor("#12");
    EXPECT_EQ(rule.Color(), "bluish");
    EXPECT_EQ(rule.BackgroundColor(), "#12");
    // Unlike the empty text, a text that is no colour overwrites the earlier 30, 144 and 255 with
    // black.
    EXPECT_EQ(rule.ColorRr() + rule.ColorRg() + rule.ColorRb(), 0);
    EXPECT_EQ(p.boxes[0].text, "bluish is not a proper color. It is kept as written and shown as black.");
    EXPECT_EQ(p.boxes[1].text, "#12 is not a valid RGB Hex color. It is kept as written and shown as black.");
}

// A value as long as a file may hold is kept whole and quoted in part.
TEST_F(CssBlockTest, ALongTextThatIsNoColourIsQuotedInPart) {
    const std::string word(5000, 'b');
    CssBlock rule;
    p.ExpectBox(MsgResult::OK, "Error in input color string");
    rule.SetColor(word);
    EXPECT_EQ(rule.Color(), word);
    ASSERT_EQ(p.boxes.size(), 1u);
    // The box quotes the first 200 of the 5000 characters and adds "...", while the rule keeps
    // them all.
    EXPECT_EQ(p.boxes[0].text, word.substr(0, 200) + "... is not a proper color. It is kept as written and shown as black.");
}

}  // namespace

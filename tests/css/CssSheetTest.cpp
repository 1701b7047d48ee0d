/*
 * Exercises a sheet as an ordered collection of rules, then its changed mark, then its default
 * rules. Rules are reached by position, counted from 1, or by key, and a bad request to the
 * collection throws KdError. The defaults take two calls in a fixed order:
 * CreateDefaultSelectorsCol builds the list of selectors, and AddDefaultClasses turns that list
 * into rules. Failures of these two are reported in a message box instead, so a test queues the
 * expected box on p before the call.
 */
#include "CssTestSupport.h"

#include "core/KdError.h"
#include "core/Text.h"

#include <algorithm>

namespace {

class CssSheetTest : public CssTest {};

// Keeps the sheet's own order, so one comparison checks both which rules are left and where they
// stand.
std::vector<std::string> Keys(const CssSheet& sheet) {
    std::vector<std::string> keys;
    for (const CssBlock& rule : sheet) keys.push_back(rule.Key());
    return keys;
}

TEST_F(CssSheetTest, NewSheetIsEmptyUnmarkedWithoutDefaults) {
    StyleSheet sheet;
    EXPECT_EQ(sheet.Count(), 0);
    EXPECT_FALSE(sheet.Changed());
    EXPECT_FALSE(sheet.DefaultSelectors());
    EXPECT_EQ(sheet.DefaultSelNumber(), 0);
    EXPECT_FALSE(sheet.ReadFailed());
}

TEST_F(CssSheetTest, RulesAreFoundByKeyInAnyCaseAndAKeyInOtherCaseIsRefused) {
    CrossStyle sheet;
    CssBlock& body = sheet.Add("BODY", "BODY");
    // Comparing addresses shows that the lookup returns the stored rule itself, so an edit through
    // either reference reaches the sheet.
    EXPECT_EQ(&sheet.Item("body"), &body);
    EXPECT_EQ(body.ClassParent(), "crossstyle");
    EXPECT_THROW(sheet.Add("Body", "Body"), KdError);
    // The form with one argument is refused here too. Neither failed call leaves a rule behind, so
    // the count stays 1.
    EXPECT_THROW(sheet.Add("P"), KdError);
    EXPECT_EQ(sheet.Count(), 1);
    EXPECT_EQ(StyleSheet().Add("P", "P").ClassParent(), "stylesheet");
    EXPECT_EQ(Iframe().Add("P", "P").ClassParent(), "iframe");
}

TEST_F(CssSheetTest, RemovalClosesUpAndARuleAddedAgainComesLastAndEmpty) {
    StyleSheet sheet;
    for (const char* key : {"BODY", ".pgbb", ".pt", ".pm"}) sheet.Add(key, key);
    sheet.Item(".pgbb").SetProperty(CssProperty::Border, "1px solid");
    // Position 3 is .pt, so .pm moves from 4 to 3. With .pgbb gone as well, two rules are left and
    // the new .pgbb lands at 3, without the border its predecessor had.
    sheet.Remove(3);
    EXPECT_EQ(sheet.Item(3).Key(), ".pm");
    sheet.Remove(".pgbb");
    sheet.Add(".pgbb", ".pgbb");
    EXPECT_EQ(Keys(sheet), (std::vector<std::string>{"BODY", ".pm", ".pgbb"}));
    EXPECT_EQ(sheet.Item(3).Property(CssProperty::Border), "");
    EXPECT_THROW(sheet.Item(4), KdError);
    EXPECT_THROW(sheet.Remove("nothing"), KdError);
}

TEST_F(CssSheetTest, MarkingASheetMarksTheCurrentLayoutAndPageWhicheverLayoutOwnsIt) {
    Layout& other = AddLayoutAndPage("Green");
    ClearMarks();
    other.SetChanged(false);
    other.StyleSheet()->SetChanged(false);
    EXPECT_FALSE(Current().Changed());
    // The mark goes to the layout and page that are current, not to the layout that holds the
    // sheet, which is why other stays unmarked.
    other.StyleSheet()->SetChanged(true);
    EXPECT_TRUE(Current().Changed());
    EXPECT_TRUE(CurrentPage().Changed());
    EXPECT_FALSE(other.Changed());

    ClearMarks();
    // Clearing a sheet's mark must not count as a change to the current layout.
    other.StyleSheet()->SetChanged(false);
    EXPECT_FALSE(Current().Changed());

    cLayouts.reset();
    EXPECT_THROW(other.StyleSheet()->SetChanged(true), KdError);
    // The sheet takes its own mark before the missing layouts raise the error, so a caller that
    // catches it still finds the sheet changed.
    EXPECT_TRUE(other.StyleSheet()->Changed());
}

// Default rules

TEST_F(CssSheetTest, PageSheetDefaultsFollowTheCurrentLayoutsPageKind) {
    struct Case {
        std::string kind;
        int count;
        std::string first;
    };
    // The page kind is compared without regard to case. A magazine page gets 44 selectors and no
    // leading BODY; the other kinds tried here get 45.
    for (const Case& c : std::vector<Case>{{"Magazine", 44, "UL.gm"},
                                           {"MAGAZINE", 44, "UL.gm"},
                                           {"magviewer", 45, "BODY"},
                                           {"batch", 45, "BODY"},
                                           {"normal", 45, "BODY"}}) {
        SCOPED_TRACE(c.kind);
        // Must come before CreateDefaultSelectorsCol, which reads the kind when it builds the
        // list.
        Current().Ini2().SetHtmlType(c.kind);
        StyleSheet sheet;
        sheet.CreateDefaultSelectorsCol();
        ASSERT_TRUE(sheet.DefaultSelectors());
        EXPECT_EQ(static_cast<int>(sheet.DefaultSelectors()->size()), c.count);
        EXPECT_EQ(sheet.DefaultSelectors()->front(), c.first);
        EXPECT_EQ(sheet.DefaultSelectors()->back(), "DIV.pgm IMG");
        // This number is ten less than the list's length: 34 for a magazine page, 35 for the
        // others.
        EXPECT_EQ(sheet.DefaultSelNumber(), c.count - 10);
    }
}

TEST_F(CssSheetTest, DefaultListsHoldNoSelectorTwiceAndKeepTheirKnownOrder) {
    Current().Ini2().SetHtmlType("magazine");
    StyleSheet magazine;
    magazine.CreateDefaultSelectorsCol();
    Current().Ini2().SetHtmlType("normal");
    StyleSheet viewer;
    viewer.CreateDefaultSelectorsCol();
    CrossStyle cross;
    cross.CreateDefaultSelectorsCol();
    Iframe iframe;
    iframe.CreateDefaultSelectorsCol();

    for (const CssSheet* sheet : {static_cast<const CssSheet*>(&magazine),
                                  static_cast<const CssSheet*>(&viewer),
                                  static_cast<const CssSheet*>(&cross)}) {
        const auto& list = *sheet->DefaultSelectors();
        for (size_t i = 0; i < list.size(); ++i)
            for (size_t j = i + 1; j < list.size(); ++j)
                EXPECT_FALSE(SameText(list[i], list[j])) << list[i];
    }
    const auto& m = *magazine.DefaultSelectors();
    for (const char* absent : {"BODY", ".pgb", "DIV.pgm A:link", "DIV.pgm SPAN.pc2 A:active"})
        EXPECT_EQ(std::find(m.begin(), m.end(), absent), m.end()) << absent;
    EXPECT_EQ(cross.DefaultSelectors()->size(), 12u);
    // Indexes into the list count from 0, unlike rule positions, so these are the third and fourth
    // selectors.
    EXPECT_EQ((*cross.DefaultSelectors())[2], "DIV.pgc A:visited");
    EXPECT_EQ((*cross.DefaultSelectors())[3], "DIV.pgc A:link");
    EXPECT_EQ(*iframe.DefaultSelectors(), std::vector<std::string>{"BODY"});
}

TEST_F(CssSheetTest, PageSheetWithoutCurrentLayoutReportsAndKeepsAnEmptyList) {
    cLayouts.reset();
    StyleSheet sheet;
    p.ExpectBox(MsgResult::OK, "Error");
    sheet.CreateDefaultSelectorsCol();
    EXPECT_NE(p.boxes.back().text.find("\r\nError in procedure CreateDefaultSelectorsCol. An error "
                                       "occurred while creating the default CSS classes."),
              std::string::npos);
    // After this failure the list exists but is empty, and the abort flag stays off; a failed
    // AddDefaultClasses instead drops the list and sets the flag.
    ASSERT_TRUE(sheet.DefaultSelectors());
    EXPECT_TRUE(sheet.DefaultSelectors()->empty());
    EXPECT_EQ(sheet.DefaultSelNumber(), 0);
    EXPECT_FALSE(sheet.bAbortCss());
}

TEST_F(CssSheetTest, AddingTheDefaultsTwiceFailsAtOnceAndDropsTheList) {
    StyleSheet& sheet = *Current().StyleSheet();
    sheet.CreateDefaultSelectorsCol();
    sheet.AddDefaultClasses();
    EXPECT_EQ(sheet.Count(), 45);
    p.ExpectBox(MsgResult::OK, "Error");
    // The rules of the first call are still in the sheet, so the keys clash. The count stays at
    // 45: nothing is added twice and nothing already there is lost.
    sheet.AddDefaultClasses();
    EXPECT_EQ(p.boxes.back().icon, MsgIcon::Critical);
    EXPECT_NE(p.boxes.back().text.find("\r\nUnexpected error in procedure AddDefaultClasses."),
              std::string::npos);
    EXPECT_EQ(sheet.Count(), 45);
    EXPECT_FALSE(sheet.DefaultSelectors());
    EXPECT_TRUE(sheet.bAbortCss());

    // Without CreateDefaultSelectorsCol there is no list to add from, which is reported as an
    // error and not taken as an empty list.
    StyleSheet never;
    p.ExpectBox(MsgResult::OK, "Error");
    never.AddDefaultClasses();
    EXPECT_EQ(never.Count(), 0);
}

}  // namespace

#include "CssReference.h"
#include "CssTestSupport.h"

#include <functional>

namespace {

// A page reads all that follows a "(" or "[" left open into that group, to
// the end of the sheet. Around such a group a selector written twice or a
// property declared twice must not be merged into what a page applies.
class CssOpenGroupTest : public CssTest {
protected:
    // Reads css, writes it, reads the written text again and writes it once more.
    void ReadWriteReadWrite(const std::string& css) {
        firstSheet = std::make_unique<StyleSheet>();
        secondSheet = std::make_unique<StyleSheet>();
        for (int i = 0; i < 3; ++i) p.ExpectBox(MsgResult::OK);
        Read(first(), css);
        p.ClearQueues();
        ASSERT_FALSE(first().ReadFailed());
        written = Written(first());
        for (int i = 0; i < 3; ++i) p.ExpectBox(MsgResult::OK);
        Read(second(), written, 0, "again.css");
        p.ClearQueues();
        ASSERT_FALSE(second().ReadFailed());
    }
    StyleSheet& first() { return *firstSheet; }
    StyleSheet& second() { return *secondSheet; }
    std::unique_ptr<StyleSheet> firstSheet, secondSheet;
    std::string written;
};

// Sheets with a group left open among rules and declarations that a page
// tells apart from those it takes in.
const std::vector<std::string> kAroundGroupsLeftOpen = {
    // A selector that comes twice with an open group between them.
    "a { top: 1px } b { x: f( } a { y: g( }",
    "a { color: red } b { top: f(a } a { color: blue }",
    "a { color: red } @media (x { b { top: 0 } } a { color: blue }",
    "a { color: red } b { top: 0 } a { top: f( } c { top: 1px } a { color: blue }",
    // A property declared twice in a rule around an open group.
    "a { color: red; top: f(a; color: blue }",
    "a { color: red; top: f(a; color: blue !important }",
    "a { font-family: x; font: rgb(1,2,3; font-family: y }",
    "a { margin-left: 5px; top: f(; margin: 0 }",
    "a { color: red } a { top: f(; color: blue }",
    "a { color: red; & b { x: ( ; color: green } color: blue }",
    // A group left open inside a nested block is not closed by a ")" after the block.
    "a { top: f( } b { top: f(; & c { x: g( }; & d { y: x) }; left: x) }",
    "a { top: 1px } b { --x: { y: g( } ); } a { top: 2px }",
    // An at-rule after a group left open stays after it, as a repeat does.
    "@media print { a { top: 1px } } b { x: f( } @media print { a { top: 2px } }",
    "@supports (x: y) { a { top: 1px } } b { x: f( } @supports (x: y) { a { top: 2px } }",
    "a { top: 1px } b { x: f( } @media all { a { top: 2px } }",
    // So does a selector that comes again in another spelling.
    "a  b { top: 1px } c { x: f( } a b { top: 2px }",
    "a,b { top: 1px } c { x: f( } a, b { top: 2px }",
    "a>b { top: 1px } c { x: f( } a > b { top: 2px }",
};

// What a page applies in the sheet as read, it applies in the sheet as
// written: no value it applied is lost or replaced by one that the group took
// in; read as if every group closed, the sheet means the same; and read again
// it is written to the same text.
TEST_F(CssOpenGroupTest, WhatAPageAppliedAroundAGroupLeftOpenIsAppliedAsWritten) {
    for (const std::string& css : kAroundGroupsLeftOpen) {
        SCOPED_TRACE(css);
        ReadWriteReadWrite(css);
        EXPECT_EQ(cssref::LostToOpenGroup(css, written), "") << written;
        EXPECT_EQ(cssref::MeaningDifference(css, written), "") << written;
        EXPECT_EQ(SheetSnapshot(second(), true), SheetSnapshot(first(), true));
        EXPECT_EQ(Written(second()), written);
    }
}

// The declarations after a group left open stay inside it, in their order:
// none becomes a declaration of its own outside the group.
TEST_F(CssOpenGroupTest, DeclarationsAfterAGroupLeftOpenStayInsideItInTheirOrder) {
    ReadWriteReadWrite("a { top: 0; background: f(a;b ;--x: 1px; }");
    EXPECT_EQ(written.substr(written.rfind("\na {") + 1),
              "a {\r\n\ttop : 0;\r\n\tbackground: f(a;\r\n\tb;\r\n\t--x: 1px;\r\n\t}");
    EXPECT_EQ(Written(second()), written);
}

// The merge of a repeated selector stays where no open group lies between
// its rule texts: before the group, and after it.
TEST_F(CssOpenGroupTest, RepeatedSelectorIsMergedWhereNoOpenGroupLiesBetween) {
    ReadWriteReadWrite("a { color: red } a { top: 0 } b { x: f( } c { color: blue } c { top: 1px }");
    EXPECT_EQ(first().Item("a").Color(), "red");
    EXPECT_EQ(first().Item("a").Property(CssProperty::Top), "0");
    EXPECT_EQ(first().Item("c").Color(), "blue");
    EXPECT_EQ(first().Item("c").Property(CssProperty::Top), "1px");
}

// A value set in the stylesheet window counts on the page, also when the
// property was declared again inside a group left open.
TEST_F(CssOpenGroupTest, EditedValueIsAppliedBeforeTheGroupLeftOpen) {
    ReadWriteReadWrite("a { color: red; top: f(a; color: blue }");
    first().Item("a").SetColor("green");
    EXPECT_EQ(cssref::LostToOpenGroup("a { color: green; top: f(a; color: blue }", Written(first())), "");
}

// A value set through a format dialog's setter is the one a page applies for
// the rule: beside an "!important" declaration that sets the same thing,
// shorthand or longhand, also one of a repeat that the edit frees, and where
// a declaration that sets the same thing leaves a group open (it goes before
// the group). Writing marks nothing changed, and the sheet so written reads
// back to the same text.
TEST_F(CssOpenGroupTest, EditMadeInAFormatDialogIsWhatThePageApplies) {
    const auto top = [](CssBlock& b) { b.StoreProperty(CssProperty::Top, "1px"); };
    const struct {
        std::string css;
        std::function<void(CssBlock&)> edit;
        std::string applied;   // what a page must apply as written
        std::string means = "";   // what the written sheet declares, where given
    } cases[] = {
        {"b { padding: 0 !important }", [](CssBlock& b) { b.StoreProperty(CssProperty::PaddingLeft, "3px"); },
         "b { padding: 0 !important; padding-left: 3px !important }"},
        {"b { background: blue !important }",
         [](CssBlock& b) { b.StoreProperty(CssProperty::BackgroundColor, "#00ff00"); },
         "b { background: blue !important; background-color: #00ff00 !important }"},
        {"b { margin-left: 1px !important }", [](CssBlock& b) { b.StoreProperty(CssProperty::Margin, "7px"); },
         "b { margin: 7px !important }"},
        {"b { font: 12px serif !important }", [](CssBlock& b) { b.SetFontFamily(FontList{"Arial"}); },
         "b { font: 12px serif !important; font-family: Arial !important }"},
        {"b { font: 12px serif !important }", [](CssBlock& b) { b.StoreProperty(CssProperty::FontSize, "14px"); },
         "b { font: 12px serif !important; font-size: 14px !important }"},
        {"b { border: 1px solid blue !important }",
         [](CssBlock& b) { b.StoreProperty(CssProperty::BorderColor, "red"); },
         "b { border: 1px solid blue !important; border-color: red !important }"},
        {"b { border-top-color: blue !important }",
         [](CssBlock& b) { b.StoreProperty(CssProperty::BorderColor, "red"); }, "b { border-color: red !important }"},
        // A value set again as it was changes nothing.
        {"b { margin-left: 7px; margin: 0 !important }",
         [](CssBlock& b) { b.StoreProperty(CssProperty::MarginLeft, "7px"); }, "b { margin: 0 !important }"},
        // The edit frees a repeat that declares the same thing "!important".
        {"b { color: f( } b { color: blue !important; x: [ }",
         [](CssBlock& b) { b.StoreProperty(CssProperty::Color, "green"); }, "b { color: green !important }"},
        {"b { top: f( } b { padding: 0 !important }",
         [&](CssBlock& b) { top(b); b.StoreProperty(CssProperty::PaddingLeft, "3px"); },
         "b { top: 1px; padding-left: 3px !important }"},
        {"b { top: f( } b { background: blue !important; x: [ }",
         [&](CssBlock& b) { top(b); b.StoreProperty(CssProperty::BackgroundColor, "#00ff00"); },
         "b { top: 1px; background-color: #00ff00 !important }"},
        {"b { top: f( } b { font: 12px serif !important }",
         [&](CssBlock& b) { top(b); b.SetFontFamily(FontList{"Arial"}); },
         "b { top: 1px; font-family: Arial !important }"},
        // The freed repeat's copy of the rule holds each declaration once.
        {"b { color: red; color: blue; x: 1; top: f( } b { top: 2px }", top, "b { color: blue; top: 1px }",
         "b { color: red; color: blue; x: 1; top: 2px; top: 1px }"},
        {"b { color: red !important; color: blue !important }",
         [](CssBlock& b) { b.StoreProperty(CssProperty::Color, "green"); },
         "b { color: red !important; color: green !important }"},
        {"b { margin: 0 !important; margin: 1px !important; margin: 2px }",
         [](CssBlock& b) { b.StoreProperty(CssProperty::Margin, "7px"); },
         "b { margin: 0 !important; margin: 7px !important }"},
        {"b { margin-left: f( }", [](CssBlock& b) { b.StoreProperty(CssProperty::Margin, "7px"); },
         "b { margin: 7px; margin-left: f( }"},
        {"b { background: f( }", [](CssBlock& b) { b.StoreProperty(CssProperty::BackgroundColor, "#00ff00"); },
         "b { background-color: #00ff00; background: f( }"},
        {"b { margin: [ }", [](CssBlock& b) { b.StoreProperty(CssProperty::MarginTop, "3px"); },
         "b { margin-top: 3px; margin: [ }"},
        {"b { font: 12px f( }", [](CssBlock& b) { b.SetFontFamily(FontList{"Arial"}); },
         "b { font-family: Arial; font: 12px f( }"},
        {"b { border: f( }", [](CssBlock& b) { b.StoreProperty(CssProperty::BorderColor, "red"); },
         "b { border-color: red; border: f( }"},
        {"b { font-family: f( }", [](CssBlock& b) { b.SetFontFamily(FontList{"Arial"}); },
         "b { font-family: Arial; font-family: f( }"},
        {"b { top: f( }", [](CssBlock& b) { b.StoreProperty(CssProperty::Top, "1px"); }, "b { top: 1px }"},
        {"b { top: f( } b { top: 2px }", [](CssBlock& b) { b.StoreProperty(CssProperty::Top, "1px"); },
         "b { top: 1px }"},
        {"b { color: red; top: f( } b { top: 2px }", [](CssBlock& b) { b.StoreProperty(CssProperty::Top, "1px"); },
         "b { color: red; top: 1px }"},
        {"b { x: f( } b { top: 2px }", [](CssBlock& b) { b.SetUnknown(1, ""); b.StoreProperty(CssProperty::Top, "1px"); },
         "b { top: 1px }"},
        {"b { top: f( } b { left: 1px } b { left: g( } b { right: 2px }",
         [](CssBlock& b) { b.StoreProperty(CssProperty::Top, "1px"); }, "b { top: 1px; left: g( }"},
        {"b { top: f( } b { top: 2px !important }", [](CssBlock& b) { b.StoreProperty(CssProperty::Top, "1px"); },
         "b { top: 1px !important }"},
        {"b { top: f( } @media all { a { top: 2px } } b { top: 3px }", [](CssBlock& b) { b.StoreProperty(CssProperty::Top, "1px"); },
         "b { top: 1px }"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.css);
        ReadWriteReadWrite(c.css);
        c.edit(first().Item("b"));
        ClearMarks();
        const std::string edited = Written(first());
        EXPECT_FALSE(Current().StyleSheet()->Changed() || Current().Changed() || CurrentPage().Changed());
        EXPECT_EQ(cssref::LostToOpenGroup(c.applied, edited), "") << edited;
        if (!c.means.empty()) {
            EXPECT_EQ(cssref::MeaningDifference(c.means, edited), "") << edited;
        }
        StyleSheet again;
        for (int i = 0; i < 3; ++i) p.ExpectBox(MsgResult::OK);
        Read(again, edited, 0, "edited.css");
        p.ClearQueues();
        EXPECT_EQ(Written(again), edited) << "read again, the edited sheet writes another text";
    }
}

// A rule removed (as the stylesheet window's Remove does) takes along the
// texts of its selector kept apart after a group left open, which a page
// never applied; what it freed is merged as after an edit. What a page
// applied to the other rules it still applies, and the sheet so written
// reads back to the same text.
TEST_F(CssOpenGroupTest, RemovedRuleTakesItsTextsKeptApartAlong) {
    const struct {
        std::string css, removed, applied;
    } cases[] = {
        {"c { top: 1px } b { top: f( } c { top: 2px } b { left: g( }", "c", "b { top: f( }"},
        {"c { top: 1px } b { top: f( } c { top: 2px } b { left: g( }", "b", "c { top: 1px }"},
        {"c { top: 1px } b { top: f( } @media all { c { top: 2px } } c { top: 3px }", "c", "b { top: f( }"},
        // A freed repeat that leaves a group open stands where it stood, before c's group.
        {"b { top: 1px } a { x: f( } b { left: g( } c { x: h( }", "a", "b { top: 1px }"},
    };
    const auto removeAndReadBack = [&](const std::string& css, const std::string& removed) {
        SCOPED_TRACE(css + " without " + removed);
        ReadWriteReadWrite(css);
        first().Remove(first().IndexOf(removed));
        const std::string written = Written(first());
        StyleSheet again;
        for (int i = 0; i < 3; ++i) p.ExpectBox(MsgResult::OK);
        Read(again, written, 0, "removed.css");
        p.ClearQueues();
        EXPECT_FALSE(again.Contains(removed)) << written;
        EXPECT_EQ(Written(again), written) << "read again, the sheet writes another text";
        return written;
    };
    for (const auto& c : cases)
        EXPECT_EQ(cssref::LostToOpenGroup(c.applied, removeAndReadBack(c.css, c.removed)), "");
    // And each rule of the sheets above, one at a time.
    size_t removed = 0;
    for (const std::string& css : kAroundGroupsLeftOpen)
        for (const std::string selector : {"a", "b", "c", "a b", "a, b", "a > b"}) {
            StyleSheet probe;
            for (int i = 0; i < 3; ++i) p.ExpectBox(MsgResult::OK);
            Read(probe, css, 0, "probe.css");
            p.ClearQueues();
            if (!probe.Contains(selector)) continue;
            removeAndReadBack(css, selector);
            ++removed;
        }
    EXPECT_GT(removed, kAroundGroupsLeftOpen.size());
}

// An at-rule that waited after a group left open goes before every rule
// once an edit takes that group out, so that the rules after it, the edit
// too, still override it; read again, the sheet writes the same text.
TEST_F(CssOpenGroupTest, AtRuleNoGroupCoversAfterAnEditGoesBeforeTheRules) {
    ReadWriteReadWrite("b { top: f( } @media all { b { top: 2px } }");
    first().Item("b").StoreProperty(CssProperty::Top, "1px");
    const std::string edited = Written(first());
    EXPECT_LT(edited.find("@media all"), edited.find("BODY {")) << edited;
    EXPECT_NE(edited.find("b {\r\n\ttop : 1px;\r\n\t}"), std::string::npos) << edited;
    StyleSheet again;
    Read(again, edited, 0, "edited.css");
    EXPECT_EQ(Written(again), edited);
}

// A rule text read after a group that a kept-apart repeat leaves open inside
// a nested block (closed by nothing after the block's "}") is kept apart too.
TEST_F(CssOpenGroupTest, GroupOpenedInANestedBlockOfAKeptApartRepeatKeepsTheTextsAfterItApart) {
    ReadWriteReadWrite("a { top: 0 } b { x: f( } c { top: 1px } a { --y: { z: g( } ); } c { top: 2px }");
    ASSERT_EQ(first().RepeatsKeptApart().size(), 2u);
    EXPECT_EQ(first().RepeatsKeptApart()[1].second, "c { top: 2px }");
    EXPECT_EQ(first().Item("c").Property(CssProperty::Top), "1px");
    EXPECT_LT(written.find("--y"), written.find("c { top: 2px }"));
}

}  // namespace

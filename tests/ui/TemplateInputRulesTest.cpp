/*
 * Checks the dialog's rules without any window. A test writes the mode and texts to the shared
 * strings, Open turns them into an InputForm, and Ok or Cancel takes the InputValues and writes
 * the answer back to those strings. The bool they return tells whether the dialog may close.
 * FakeEditor stands in for the searched text, and a message box is announced with ExpectBox before
 * the call that raises it.
 */
#include "template/rules/InputRules.h"

#include "core/SharedState.h"

#include "ScriptedPlatform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

namespace {

// A text that the search mode searches, with an ASCII case-blind find.
class FakeEditor : public SearchedEditor {
public:
    explicit FakeEditor(std::string text) : text(std::move(text)) {}
    int TextLength() const override { return int(text.size()); }
    int SelStart() const override { return selStart; }
    // Selects the hit itself and returns its index; a miss returns -1 and leaves the selection as
    // it was.
    int FindText(const std::string& what, int from) override {
        auto lower = [](std::string s) {
            // The unsigned char parameter matters: tolower is undefined for a negative char.
            std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
            return s;
        };
        if (from > TextLength()) return -1;
        size_t hit = lower(text).find(lower(what), size_t(from));
        if (hit == std::string::npos) return -1;
        Select(int(hit), int(what.size()));
        return int(hit);
    }
    void Select(int start, int length) override {
        selStart = start;
        selLength = length;
    }
    void ShowSelectionAlways() override { shown = true; }
    void TakeFocus() override { focused = true; }

    std::string text;
    int selStart = 0, selLength = 0;
    // Nothing sets these back to false, so they tell that the call came at least once, not when or
    // how often.
    bool shown = false, focused = false;
};

struct InputRulesTest : ::testing::Test {
    void SetUp() override {
        ResetSharedState();
        InputRules::ResetSearch();
    }
    ScriptedPlatform p;
};

// Fills in the box text and its length; country, title, Elo and flip keep the defaults of
// InputValues, and tests set them afterwards where they matter. The length counts bytes, which
// equals the characters for the ASCII texts used here.
InputValues Typed(const std::string& text) {
    InputValues v;
    v.text = text;
    v.textLength = int(text.size());
    return v;
}

}  // namespace

TEST_F(InputRulesTest, EachModeOpensWithItsLayoutAndBoxText) {
    struct Case {
        const char* mode;
        InputMode expected;
        const char* caption;
        const char* box;
        const char* ok;
    } cases[] = {
        {"", InputMode::Plain, "Viewer Width", "700", "OK"},
        {"gamecaption", InputMode::Plain, "Viewer Width", "700", "OK"},
        {"find", InputMode::Plain, "Viewer Width", "700", "OK"},   // modes compare with case
        {"anno", InputMode::Annotator, "Viewer Width", "700", "OK"},
        {"startply", InputMode::StartPly, "Preset Diagram Position", "700", "OK"},
        {"Find", InputMode::Find, "Viewer Width", "remembered", "Find &Next"},
    };
    for (const Case& c : cases) {
        // Set for every row, not just the Find row, to prove that the other modes still open with
        // sInputDefault, "700", in the box.
        InputRules::RememberedSearch() = "remembered";
        sDialogMode = c.mode;
        sInputText = "Viewer Width";
        sInputPrompt = "Width:";
        sInputDefault = "700";
        InputRules rules;
        InputForm form = rules.Open();
        EXPECT_EQ(form.mode, c.expected) << c.mode;
        EXPECT_EQ(form.caption, c.caption) << c.mode;
        EXPECT_EQ(form.prompt, "Width:");
        EXPECT_EQ(form.boxText, c.box) << c.mode;
        EXPECT_EQ(form.okCaption, c.ok) << c.mode;
        EXPECT_EQ(form.showFlip, c.expected == InputMode::StartPly);
        EXPECT_EQ(form.showAnnotator, c.expected == InputMode::Annotator);
        EXPECT_EQ(form.compact, c.expected == InputMode::Find);
    }
}

TEST_F(InputRulesTest, PlainAndStartPlyAnswers) {
    struct Case {
        const char* mode;
        const char* typed;
        bool flip;
        const char* text;
        const char* prompt;
    } cases[] = {
        {"", "", false, "", "in"},   // an empty answer is not "Cancel"
        {"", "some text", false, "some text", "in"},
        {"startply", "12.7", false, "12", "flip 0"},
        {"startply", "-0.5", true, "-1", "flip 1"},
        {"startply", " 7 ", true, "7", "flip 1"},
    };
    for (const Case& c : cases) {
        sDialogMode = c.mode;
        // Written anew for each row because a start ply answer replaces the prompt with "flip 0"
        // or "flip 1", while a plain answer must leave "in" standing.
        sInputPrompt = "in";
        InputRules rules;
        rules.Open();
        InputValues v = Typed(c.typed);
        v.flip = c.flip;
        EXPECT_TRUE(rules.Ok(v));
        EXPECT_EQ(sInputText, c.text) << c.typed;
        EXPECT_EQ(sInputPrompt, c.prompt) << c.typed;
    }
}

TEST_F(InputRulesTest, AStartPlyThatIsNoNumberIsRefusedAndCancels) {
    // "1-2" begins with a digit, so it shows that the whole text must be a number and not just its
    // start.
    for (const char* typed : {"", "abc", "1-2"}) {
        sDialogMode = "startply";
        sInputPrompt = "in";
        InputRules rules;
        rules.Open();
        p.ExpectBox(MsgResult::OK, "Not a number");
        // The refusal still returns true: the dialog closes with "Cancel" as its answer, whereas a
        // bad Elo keeps it open.
        EXPECT_TRUE(rules.Ok(Typed(typed)));
        EXPECT_EQ(p.boxes.back().text, "Startply must be a number");
        EXPECT_EQ(sInputText, "Cancel");
        EXPECT_EQ(sInputPrompt, "in");
    }
}

TEST_F(InputRulesTest, AnnotatorAnswersOnlyWhatWasGiven) {
    sDialogMode = "anno";
    sInputPrompt = "p";
    sInputDefault = "d";
    sDialogResult = "r";
    InputRules rules;
    rules.Open();
    // No country, title or Elo is given, so the three strings that would carry them must keep "p",
    // "d" and "r".
    EXPECT_TRUE(rules.Ok(Typed("Anna")));
    EXPECT_EQ(sInputText, "Anna");
    EXPECT_EQ(sInputPrompt, "p");
    EXPECT_EQ(sInputDefault, "d");
    EXPECT_EQ(sDialogResult, "r");

    InputValues v = Typed("Bo");
    v.country = "Denmark";
    v.title = "IM";
    // The blanks do not stop this from counting as a number, and they come back as typed, unlike
    // the start ply " 7 ", which is answered as "7".
    v.elo = " 2450 ";
    EXPECT_TRUE(rules.Ok(v));
    EXPECT_EQ(sInputText, "Bo");
    EXPECT_EQ(sInputPrompt, "Denmark");
    EXPECT_EQ(sInputDefault, "IM");
    EXPECT_EQ(sDialogResult, " 2450 ");
}

TEST_F(InputRulesTest, AnAnnotatorEloThatIsNoNumberKeepsTheDialogOpenThenCancelAnswersCancel) {
    sDialogMode = "anno";
    sDialogResult = "r";
    InputRules rules;
    rules.Open();
    InputValues v = Typed("Bo");
    v.elo = "strong";
    p.ExpectBox(MsgResult::OK, "Kordane");
    EXPECT_FALSE(rules.Ok(v));
    EXPECT_EQ(p.boxes.back().text, "Elo rating must be a number");
    // Cancelling after the refusal leaves the old sDialogResult alone, and the mode stays "anno";
    // in Find mode Cancel empties it.
    EXPECT_TRUE(rules.Cancel(v));
    EXPECT_EQ(sInputText, "Cancel");
    EXPECT_EQ(sDialogResult, "r");
    EXPECT_EQ(sDialogMode, "anno");
}

TEST_F(InputRulesTest, FindIgnoresCaseWrapsToTheVeryStartAndLeavesTheHitSelected) {
    // The two hits lie at 0 and 11. With the caret at 0 the search starts at 1 and finds 11; from
    // 12 it finds nothing, so it starts over at 0, and the next search reaches 11 again.
    FakeEditor editor("Alpha beta ALPHA");
    sDialogMode = "Find";
    InputRules rules;
    rules.Open(&editor);
    EXPECT_FALSE(rules.Ok(Typed("alpha")));   // from just behind the caret at 0
    EXPECT_EQ(editor.selStart, 11);
    EXPECT_TRUE(editor.shown);
    EXPECT_FALSE(rules.Ok(Typed("alpha")));   // nothing behind: wraps to the first character
    EXPECT_EQ(editor.selStart, 0);
    EXPECT_EQ(editor.selLength, 5);
    EXPECT_FALSE(rules.Ok(Typed("alpha")));
    EXPECT_EQ(editor.selStart, 11);
    EXPECT_FALSE(rules.Ok(Typed("")));        // an empty box does nothing
    EXPECT_EQ(editor.selStart, 11);
    EXPECT_EQ(InputRules::RememberedSearch(), "alpha");

    // The box holds three characters at this point, so the five selected at 11 shrink to three
    // while the start stays.
    EXPECT_TRUE(rules.Cancel(Typed("alp")));
    EXPECT_EQ(sInputText, "Cancel");
    EXPECT_EQ(sDialogMode, "");
    EXPECT_TRUE(editor.focused);
    EXPECT_EQ(editor.selStart, 11);
    EXPECT_EQ(editor.selLength, 3);   // as many characters as the box holds

    // The next opening offers the text searched last and starts behind the caret.
    sDialogMode = "Find";
    FakeEditor other("xx alpha");
    // A new object, so the remembered text is shown to outlive the one that searched for it.
    InputRules again;
    EXPECT_EQ(again.Open(&other).boxText, "alpha");
    EXPECT_FALSE(again.Ok(Typed("alpha")));
    EXPECT_EQ(other.selStart, 3);
}

TEST_F(InputRulesTest, ASearchThatFindsNothingSelectsNothingAndCancelKeepsTheSelection) {
    FakeEditor editor("abc");
    // One selected character against the two in the box: had Cancel resized the selection as it
    // does after a hit, its length would be 2.
    editor.Select(1, 1);
    sDialogMode = "Find";
    InputRules rules;
    rules.Open(&editor);
    EXPECT_FALSE(rules.Ok(Typed("zz")));
    EXPECT_TRUE(rules.Cancel(Typed("zz")));
    EXPECT_EQ(editor.selStart, 1);
    EXPECT_EQ(editor.selLength, 1);
}

TEST_F(InputRulesTest, ASearchWithoutAnEditorReportsAndTheSecondCancelEndsIt) {
    sDialogMode = "Find";
    InputRules rules;
    rules.Open(nullptr);
    p.ExpectBox(MsgResult::OK, "Error");
    EXPECT_FALSE(rules.Ok(Typed("x")));
    // Checks just the end of the message, which names the procedure; the error text before it is
    // left open.
    EXPECT_NE(p.boxes.back().text.find("\r\nProcedure cmdOK_Click, frmInput"), std::string::npos);
    p.ExpectBox(MsgResult::OK, "Error");
    // The first Cancel reports the missing editor and returns false, yet it already empties
    // sDialogMode. The second one then raises no box and closes with "Cancel".
    EXPECT_FALSE(rules.Cancel(Typed("x")));
    EXPECT_NE(p.boxes.back().text.find("\r\nProcedure cmdCancel_Click, frmInput"), std::string::npos);
    EXPECT_EQ(sDialogMode, "");
    EXPECT_TRUE(rules.Cancel(Typed("x")));
    EXPECT_EQ(sInputText, "Cancel");
}

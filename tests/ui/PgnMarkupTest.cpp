/*
 * Checks the text that PgnMarkupCommands returns for insertion into a PGN game, with scripted
 * callbacks in place of real dialogs. A command and its dialog talk through shared string
 * channels: the command writes caption, prompt and mode there, the callback records them and
 * overwrites them with its answer, and the command builds its text from that answer. The channels
 * are shared state, so the fixture resets them around each test. Message boxes go through the
 * scripted platform, where a test announces an expected box before running the command and
 * inspects it afterwards.
 */
#include "pgneditor/rules/PgnMarkup.h"

#include "ScriptedPlatform.h"
#include "TestAppFolder.h"
#include "core/SharedState.h"

#include <gtest/gtest.h>

namespace {

// The answers a scripted dialog leaves in the channels, and what it was asked.
struct Answer {
    // Order matters, because the tests fill this by position. Fields left out become empty
    // strings, so {"Lee"} answers with a text and three empty channels.
    std::string inputText, prompt, def, result;
};
struct Asked {
    std::string caption, prompt, mode;
};

class PgnMarkupTest : public ::testing::Test {
protected:
    void SetUp() override { ResetSharedState(); }
    void TearDown() override { ResetSharedState(); }

    // Commands whose dialog answers with a; the request is recorded.
    PgnMarkupCommands With(const Answer& a) {
        // The answer is captured by copy because callers pass a temporary that is gone by the time
        // a command runs. The fixture is captured by pointer, so the commands must not outlive the
        // test.
        auto answer = [this, a] {
            // Record first: the request's caption and prompt sit in the same channels that the
            // answer overwrites next.
            asked = {sInputText, sInputPrompt, sDialogMode};
            sInputText = a.inputText;
            sInputPrompt = a.prompt;
            sInputDefault = a.def;
            sDialogResult = a.result;
        };
        // Both callbacks are the same, so the answer arrives whichever of the two a command opens.
        return PgnMarkupCommands({answer, answer});
    }
    // A command has to clear the channels when it finishes, cancelled or not, or its leftovers
    // would reach the next dialog.
    static bool ChannelsEmpty() {
        return sDialogMode.empty() && sDialogResult.empty() && sInputText.empty() && sInputPrompt.empty() &&
               sInputDefault.empty();
    }

    ScriptedPlatform p;
    Asked asked;   // what the dialog found in the channels
};

TEST_F(PgnMarkupTest, EachCommandInsertsItsTextFromTheDialogsAnswer) {
    struct Case {
        const char* what;
        std::function<std::string(PgnMarkupCommands&)> command;
        Answer answer;
        std::string inserted;
        std::string mode;
    };
    // For the annotator the four answer fields are name, country, title and Elo; an empty one
    // drops its tag, and quotes in the name are escaped. The start ply joins two fields: "12" and
    // "flip 0" give "startply 12:flip 0". Most dialogs cancel with the text "Cancel", but the
    // set-up position reads only the result field, where empty means cancelled. An empty diagram
    // caption still gives {#[]}, while an empty game caption inserts nothing.
    const Case cases[] = {
        {"annotator, all four", [](auto& c) { return c.AnnotatorTag(); }, {"Ann \"Lee\"", "Norway", "GM", "2500"},
         "[Annotator \"Ann \\\"Lee\\\"\"]\n[AnnoCountry \"Norway\"]\n[AnnoTitle \"GM\"]\n[AnnoElo \"2500\"]\n", "anno"},
        {"annotator, no name", [](auto& c) { return c.AnnotatorTag(); }, {"", "Norway", "GM", "2500"},
         "[AnnoCountry \"Norway\"]\n[AnnoTitle \"GM\"]\n[AnnoElo \"2500\"]\n", "anno"},
        {"annotator, name only", [](auto& c) { return c.AnnotatorTag(); }, {"Lee", "", "", ""},
         "[Annotator \"Lee\"]\n", "anno"},
        {"annotator cancelled", [](auto& c) { return c.AnnotatorTag(); }, {"Cancel", "", "", ""}, "", "anno"},
        {"single comment", [](auto& c) { return c.SingleCommentAnnotator(); }, {"Lee"}, "[%anno \"Lee\"]", ""},
        {"single comment cancelled", [](auto& c) { return c.SingleCommentAnnotator(); }, {"Cancel"}, "", ""},
        {"caption", [](auto& c) { return c.CaptionedStaticDiagram(); }, {"Petroff"}, "{#[Petroff]}", ""},
        {"empty caption", [](auto& c) { return c.CaptionedStaticDiagram(); }, {""}, "{#[]}", ""},
        {"caption cancelled", [](auto& c) { return c.CaptionedStaticDiagram(); }, {"Cancel"}, "", ""},
        {"game caption", [](auto& c) { return c.GameCaption(); }, {"White to move<BR>Mate in 2"},
         "[Caption \"White to move<BR>Mate in 2\"]\n", "gamecaption"},
        {"empty game caption", [](auto& c) { return c.GameCaption(); }, {""}, "", "gamecaption"},
        {"start ply", [](auto& c) { return c.PresetPosition(); }, {"12", "flip 0"},
         "[JsCom \"startply 12:flip 0\"]\n", "startply"},
        {"start ply cancelled", [](auto& c) { return c.PresetPosition(); }, {"Cancel", "flip 1"}, "", "startply"},
        {"set-up position", [](auto& c) { return c.StartPosition(); }, {"", "", "", "[SetUp \"1\"]\n[FEN \"x\"]\n"},
         "[SetUp \"1\"]\n[FEN \"x\"]\n", "fen"},
        {"set-up cancelled", [](auto& c) { return c.StartPosition(); }, {}, "", "fen"},
        {"column break", [](auto& c) { return c.ColumnBreak(); }, {}, "{[%vantrel colbreak]}", ""},
        {"static diagram", [](auto& c) { return c.StaticDiagram(); }, {}, "{#}", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, a command that opens no dialog would show the previous case's mode: the
        // column break would report "fen" instead of "".
        asked = {};
        PgnMarkupCommands commands = With(c.answer);
        EXPECT_EQ(c.command(commands), c.inserted);
        EXPECT_EQ(asked.mode, c.mode);
        EXPECT_TRUE(ChannelsEmpty());
    }
    // No case, cancelled ones included, may raise a message box.
    EXPECT_TRUE(p.boxes.empty());
}

TEST_F(PgnMarkupTest, DialogsAreAskedWithTheirCaptionsAndPrompts) {
    // Cancelling is enough here, since the request is recorded before the answer is given. Each
    // call overwrites the record, so it is checked before the next command runs.
    PgnMarkupCommands commands = With({"Cancel"});
    commands.AnnotatorTag();
    EXPECT_EQ(asked.caption, "Annotator Info");
    EXPECT_EQ(asked.prompt, "");
    commands.SingleCommentAnnotator();
    EXPECT_EQ(asked.caption, "Annotator");
    EXPECT_EQ(asked.prompt,
              "Cursor must be inside a {comment...}. The name will be formatted as defined in the css class .panno");
    commands.CaptionedStaticDiagram();
    EXPECT_EQ(asked.caption, "Diagram Caption");
    EXPECT_EQ(asked.prompt, "Write the text that you want as diagram caption, e.g. \"Petroff Defence\". "
                            "The caption will appear below the diagram.");
    commands.GameCaption();
    EXPECT_EQ(asked.prompt,
              "The text you write below will appear as a caption below the chess board, when the page opens. "
              "This is useful for e.g. problems - for instance \"White to move<BR>Mate in 2\"Notice the <BR> "
              "that will be read as an Html tag and perform a linebreak.\r\nThe Caption tag is not pgn "
              "standard and must be one of the game's header tags.");
    commands.PresetPosition();
    EXPECT_EQ(asked.prompt, "Insert positions's ply number. Ply is a half move; for instance the ply number "
                            "of white's second move is 3.");
}

TEST_F(PgnMarkupTest, CommentTextsThatWouldEndTheCommentEarlyAreRefused) {
    // One sample for each refused character: the brace, the square bracket and the double quote.
    for (const char* bad : {"Lee}", "a]b", "say \"x\""}) {
        SCOPED_TRACE(bad);
        PgnMarkupCommands commands = With({bad});
        p.ExpectBox(MsgResult::OK, "Character Not Allowed");
        // A refused text inserts nothing, just like a cancelled dialog, but the user is told why.
        EXPECT_EQ(commands.SingleCommentAnnotator(), "");
        EXPECT_EQ(p.boxes.back().text, "The characters } ] \" are not allowed in annotator name");
        p.ExpectBox(MsgResult::OK, "Character Not Allowed");
        EXPECT_EQ(commands.CaptionedStaticDiagram(), "");
        EXPECT_EQ(p.boxes.back().text, "The characters } ] \" are not allowed in caption");
    }
}

TEST_F(PgnMarkupTest, ACaptionedDiagramWarnsOfAMissingImageAndStillOpensTheEditor) {
    TempDir pieces;
    // The finished diagram text travels in the fourth field, the result, and is expected back
    // unchanged.
    PgnMarkupCommands commands = With({"", "", "", "{[%cap 8/8/8/8/8/8/8/8,\"Start\"]}"});
    // The folder is still empty, so the first call warns, yet it goes on to the editor and returns
    // its text.
    p.ExpectBox(MsgResult::OK, "Missing Image");
    EXPECT_EQ(commands.CaptionedDiagram(pieces.Path()), "{[%cap 8/8/8/8/8/8/8/8,\"Start\"]}");
    EXPECT_EQ(asked.mode, "capdia");
    EXPECT_EQ(p.boxes.back().icon, MsgIcon::Information);
    // With fenimg.gif present the second call must stay silent; six bytes are enough for that.
    WriteBytes(pieces / "fenimg.gif", "GIF89a");
    EXPECT_EQ(commands.CaptionedDiagram(pieces.Path()), "{[%cap 8/8/8/8/8/8/8/8,\"Start\"]}");
    // The count covers both calls, so one box means that only the first one warned.
    EXPECT_EQ(p.boxes.size(), 1u);
}

}  // namespace

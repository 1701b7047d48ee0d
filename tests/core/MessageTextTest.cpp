#include "platform/MessageText.h"

#include "core/KdError.h"

#include "ScriptedPlatform.h"

#include <gtest/gtest.h>

namespace {

// "é" is two bytes in UTF-8.
const std::string kE = "\xC3\xA9";

}  // namespace

// A file's text is quoted whole up to the length a message quotes, else cut
// after whole characters and marked.
TEST(Quoted, CutsALongTextAfterWholeCharacters) {
    const std::string exact(kQuoteLength, 'a');
    struct {
        const char* what;
        std::string text, quoted;
    } cases[] = {
        {"empty", "", ""},
        {"short", "Blue " + kE, "Blue " + kE},
        {"just the length", exact, exact},
        {"one byte more", exact + "b", exact + "..."},
        {"a million bytes", std::string(1'000'000, 'x'), std::string(kQuoteLength, 'x') + "..."},
        {"a character across the cut", std::string(kQuoteLength - 1, 'a') + kE + "tail",
         std::string(kQuoteLength - 1, 'a') + "..."},
        {"a character just before the cut", std::string(kQuoteLength - 2, 'a') + kE + "tail",
         std::string(kQuoteLength - 2, 'a') + kE + "..."},
    };
    for (const auto& c : cases) EXPECT_EQ(Quoted(c.text), c.quoted) << c.what;
}

// Every box, whatever its caller put in, shows at most the length a box
// shows at once: its start and its end, the middle marked.
TEST(ShownMessage, EveryBoxKeepsTheStartAndTheEndOfALongText) {
    ScriptedPlatform p;
    const std::string head = "Vantrel encountered a problem converting games.pgn to HTML.\r\n\r\n";
    const std::string middle(1'000'000, 'x');
    const std::string sentence = "Error in procedure ConvertPgn.";
    p.ExpectBox(MsgResult::OK, "Error");
    ReportError(head + kE + middle + kE, sentence);
    ASSERT_EQ(p.boxes.size(), 1u);
    const std::string& shown = p.boxes[0].text;
    EXPECT_LE(shown.size(), kMessageLength);
    EXPECT_GE(shown.size(), kMessageLength - 8);
    EXPECT_EQ(shown.substr(0, head.size() + kE.size()), head + kE);
    EXPECT_EQ(shown.substr(shown.size() - sentence.size() - 2), "\r\n" + sentence);
    EXPECT_NE(shown.find("x\r\n...\r\nx"), std::string::npos);

    // A text of the longest length is shown whole.
    const std::string longest = std::string(kMessageLength - 2, 'y') + kE;
    p.ExpectBox(MsgResult::OK, "Kordane");
    platform().MsgBox(longest, MsgButtons::OK, MsgIcon::None, "Kordane");
    EXPECT_EQ(p.boxes.back().text, longest);

    // A cut falling inside a character moves to its edge.
    p.ExpectBox(MsgResult::OK, "Kordane");
    std::string around(2 * kMessageLength, 'z');
    for (size_t at = kMessageLength / 2 - 9; at < kMessageLength / 2 + 8; at += 2) around.replace(at, 2, kE);
    for (size_t at = around.size() - kMessageLength / 2 - 9; at < around.size() - kMessageLength / 2 + 8; at += 2)
        around.replace(at, 2, kE);
    platform().MsgBox(around, MsgButtons::OK, MsgIcon::None, "Kordane");
    const std::string& cut = p.boxes.back().text;
    const size_t mark = cut.find("\r\n...\r\n");
    ASSERT_NE(mark, std::string::npos);
    EXPECT_NE(static_cast<unsigned char>(cut[mark - 1]), 0xC3) << "a character cut before the mark";
    EXPECT_NE(static_cast<unsigned char>(cut[mark + 7]) & 0xC0, 0x80) << "a character cut after the mark";
    EXPECT_LE(cut.size(), kMessageLength);
}

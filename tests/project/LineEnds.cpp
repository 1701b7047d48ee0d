/*
 * Lets a test read one text twice, with LF and with other line ends, and expect the same reading.
 * WithLineEnds makes the other text, and LineEndMap relates its byte positions to those of the LF
 * text. ExpectReadAsWithLineFeeds compares the two readings by that map.
 */
#include "LineEnds.h"

#include <gtest/gtest.h>

#include <algorithm>

const std::vector<LineEnds>& OtherLineEnds() {
    // No bare CR comes right before an LF: the two would make one CR LF.
    static const std::vector<LineEnds> ends = {{"\r\n"}, {"\r"}, {"\r\n", "\n", "\r"}};
    return ends;
}

std::string NameOf(const LineEnds& ends) {
    if (ends.size() > 1) return "mixed line ends";
    return ends[0] == "\r" ? "CR" : ends[0] == "\n" ? "LF" : "CR LF";
}

// ends must not be empty, as its size divides first. With CR LF, LF and CR by turns and first = 1,
// three lines end in LF, CR and CR LF.
std::string WithLineEnds(std::string_view lfText, const LineEnds& ends, size_t first) {
    std::string text;
    for (const char c : lfText) {
        if (c == '\n')
            text += ends[first++ % ends.size()];
        else
            text += c;
    }
    return text;
}

std::string WithLineFeeds(std::string_view value) {
    std::string text;
    for (size_t i = 0; i < value.size(); ++i) {
        // The CR of a pair is skipped and its LF copied, so a pair gives one line feed and CR CR
        // LF gives two.
        if (value[i] == '\r' && i + 1 < value.size() && value[i + 1] == '\n') ++i;
        text += value[i] == '\r' ? '\n' : value[i];
    }
    return text;
}

LineEndMap::LineEndMap(std::string_view lfText, std::string_view otherText) {
    EXPECT_EQ(lfText.find('\r'), std::string_view::npos) << "an LF text";
    size_t grown = 0, o = 0;
    for (size_t i = 0; i < lfText.size(); ++i, ++o) {
        if (lfText[i] != '\n') continue;
        lineFeeds_.push_back(i);
        grownBefore_.push_back(grown);
        if (o + 1 < otherText.size() && otherText[o] == '\r' && otherText[o + 1] == '\n') {
            ++grown;
            ++o;
        }
    }
    EXPECT_EQ(WithLineFeeds(otherText), lfText) << "the same text with other line ends";
    // One entry more than there are line feeds, for positions after the last one.
    grownBefore_.push_back(grown);
}

// A line feed standing at the position itself is not counted, so it maps to the first byte of its
// line end. In "a", CR LF, "b", CR LF, position 3 gives 3 + 1 = 4, the second CR.
size_t LineEndMap::Place(size_t at) const {
    // Each line end of two bytes before at moves it on by one.
    const size_t before = size_t(std::lower_bound(lineFeeds_.begin(), lineFeeds_.end(), at) - lineFeeds_.begin());
    return at + grownBefore_[before];
}

namespace {

std::vector<std::string> LfTexts(const TagValues& values) {
    std::vector<std::string> texts;
    for (std::string_view v : values) texts.push_back(WithLineFeeds(v));
    return texts;
}

std::vector<std::string> Texts(const TagValues& values) { return {values.begin(), values.end()}; }

}  // namespace

void ExpectReadAsWithLineFeeds(const IndexReading& other, const IndexReading& lf, const LineEndMap& map) {
    const GameIndex& got = other.index;
    const GameIndex& expected = lf.index;
    EXPECT_EQ(got.GameNumbers, expected.GameNumbers);
    GamePositions from, to;
    // From positions count from one, so they go to an offset and back. A To position equals the
    // offset just after the game's last byte and is mapped as it is: in Place's example 4 becomes
    // 6, with the whole CR LF inside.
    for (int64_t f : expected.FromPos) from.push_back(int64_t(map.Place(size_t(f - 1))) + 1);
    for (int64_t t : expected.ToPos) to.push_back(int64_t(map.Place(size_t(t))));
    EXPECT_EQ(got.FromPos, from);
    EXPECT_EQ(got.ToPos, to);
    EXPECT_EQ(LfTexts(got.WhitePlayers), Texts(expected.WhitePlayers));
    EXPECT_EQ(LfTexts(got.BlackPlayers), Texts(expected.BlackPlayers));
    EXPECT_EQ(LfTexts(got.Results), Texts(expected.Results));
    EXPECT_EQ(LfTexts(got.GameEvents), Texts(expected.GameEvents));
    EXPECT_EQ(LfTexts(got.EventList), Texts(expected.EventList));
    EXPECT_EQ(got.HasEvent, expected.HasEvent);
    EXPECT_EQ(got.FaultsReported, expected.FaultsReported);
    std::vector<std::string> boxes;
    for (const std::string& box : other.boxes) boxes.push_back(WithLineFeeds(box));
    EXPECT_EQ(boxes, lf.boxes);
}

/*
 * Pins down TagValues as an ordered list of strings that keeps empty values and embedded NULs. The
 * first test covers filling, comparing and resizing; the second shows that copies are independent
 * and that reserving room leaves the contents alone.
 */
#include "project/TagValues.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace std::string_view_literals;

TEST(TagValuesTest, KeepsEachValueWholeInOrder) {
    TagValues values;
    EXPECT_TRUE(values.empty());
    // The sv suffix carries the length, so "a\0b" goes in as three characters; a plain char
    // pointer would end at "a".
    for (std::string_view v : {"Carlsen, M."sv, ""sv, "O'Kelly"sv, "a\0b"sv}) values.push_back(v);
    ASSERT_EQ(values.size(), 4u);
    EXPECT_EQ(values[0], "Carlsen, M.");
    EXPECT_EQ(values[1], "");
    EXPECT_EQ(values.back(), "a\0b"sv);
    std::vector<std::string> seen(values.begin(), values.end());
    EXPECT_EQ(seen, (std::vector<std::string>{"Carlsen, M.", "", "O'Kelly", std::string("a\0b", 3)}));
    EXPECT_EQ(values, (TagValues{"Carlsen, M.", "", "O'Kelly", "a\0b"sv}));
    // Both lists join to the same text, so equality has to depend on where each value ends.
    EXPECT_NE(values, (TagValues{"Carlsen, M.", "O'Kelly", "", "a\0b"sv}));

    values.resize(6);   // padded with empty values
    EXPECT_EQ(values, (TagValues{"Carlsen, M.", "", "O'Kelly", "a\0b"sv, "", ""}));
    values.resize(1);
    values.push_back("Ding");
    EXPECT_EQ(values, (TagValues{"Carlsen, M.", "Ding"}));
    values.resize(0);
    EXPECT_EQ(values, TagValues{});
}

// A copy holds the same values and goes its own way; room made ahead of the
// values changes none of them.
TEST(TagValuesTest, CopiesAndRoomMadeAheadKeepTheValues) {
    TagValues values{"Anand, V.", "", "Wijk aan Zee"};
    TagValues copy = values;
    values.reserve(1000, 1 << 16);
    EXPECT_EQ(values, copy);
    // 9 + 0 + 12 characters: no terminators and no reserved room are counted.
    EXPECT_EQ(values.bytes(), 21u);
    copy.push_back("Ding");
    EXPECT_EQ(values, (TagValues{"Anand, V.", "", "Wijk aan Zee"}));
    values = copy;
    copy.resize(1);
    EXPECT_EQ(values, (TagValues{"Anand, V.", "", "Wijk aan Zee", "Ding"}));
    EXPECT_EQ(copy, TagValues{"Anand, V."});
    for (int i = 0; i < 5000; ++i) copy.push_back(std::to_string(i));
    EXPECT_EQ(copy.size(), 5001u);
    // Index 0 still holds "Anand, V.", so number i sits at index i + 1.
    EXPECT_EQ(copy[4711], "4710");
    values = TagValues{};
    EXPECT_EQ(TagValues(values), TagValues{});
}

}  // namespace

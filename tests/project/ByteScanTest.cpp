/*
 * These tests hold bit-mask and pointer-search helpers for bytes against slower reference readings
 * and hand-set positions. Bit i of a mask stands for byte i of the block. Random rounds compare
 * the block helpers with InsideCommentsPlainly or ByteMaskOf, and the last test checks the
 * searches on a text with marks at known offsets. The generators have fixed seeds, so a failing
 * round comes back on the next run.
 */
#include "project/ByteScan.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// Read brace by brace: a "{" outside a comment opens one, the next "}" closes it.
uint64_t InsideCommentsPlainly(uint64_t opens, uint64_t closes, bool open) {
    uint64_t inside = 0;
    for (int i = 0; i < 64; ++i) {
        // The close is tested after the open and before the bit is set, so an opening brace counts
        // as inside and a closing one does not. With opens 0b0010, closes 0b1000 and open false,
        // the result is 0b0110.
        const uint64_t bit = uint64_t(1) << i;
        if (opens & bit) open = true;
        if (closes & bit) open = false;
        if (open) inside |= bit;
    }
    return inside;
}

TEST(ByteScanTest, CommentsOfABlockAgreeWithAPlainReading) {
    std::mt19937_64 rng(7);
    for (int round = 0; round < 20000; ++round) {
        // Sparse and dense braces, and none at all.
        const uint64_t a = rng() & rng() & (round % 3 ? rng() : ~uint64_t(0));
        const uint64_t b = rng() & rng() & (round % 5 ? rng() : 0);
        // One byte cannot be both braces, so bits drawn for both are taken out of both masks.
        const uint64_t opens = a & ~b, closes = b & ~a;
        const bool open = round % 2;
        ASSERT_EQ(InsideComments(opens, closes, open), InsideCommentsPlainly(opens, closes, open))
            << std::hex << opens << " " << closes << " " << open;
    }
}

TEST(ByteScanTest, BlockMasksAgreeWithAByteByByteReading) {
    std::mt19937 rng(11);
    const char common[] = {'"', ']', '\n', '\\', 'W', 'E', '{', '}', '[', ';', '%', '\x80', '\xff'};
    for (int round = 0; round < 2000; ++round) {
        std::string block(64, ' ');
        for (char& c : block) c = rng() % 2 ? common[rng() % std::size(common)] : static_cast<char>(rng());
        const char* p = block.data();
        ASSERT_EQ((ByteMask64<'"'>(p)), (ByteMaskOf<'"'>(p, 64)));
        ASSERT_EQ((ByteMask64<']', '\n', '\\'>(p)), (ByteMaskOf<']', '\n', '\\'>(p, 64)));
        ASSERT_EQ((ByteMask64<'W', 'B', 'R', 'E', '\xff'>(p)), (ByteMaskOf<'W', 'B', 'R', 'E', '\xff'>(p, 64)));
        ASSERT_EQ(ByteMask64<'{'>(p), (ByteMaskOf<'{'>(p, 64)));
        ASSERT_EQ(ByteMask64<'}'>(p), (ByteMaskOf<'}'>(p, 64)));
        ASSERT_EQ((ByteMask64<'[', ';', '%'>(p)), (ByteMaskOf<'[', ';', '%'>(p, 64)));
        // Offset 48 makes these the last 16 bytes of the 64-byte block.
        ASSERT_EQ((ByteMask16<']', '\n', '\\'>(p + 48)), (ByteMaskOf<']', '\n', '\\'>(p + 48, 16)));
    }
}

TEST(ByteScanTest, FindsTheFirstOfSeveralBytesAndMasksAMovetextBlock) {
    std::string text(100, 'x');
    text[70] = ';';
    text[40] = '[';
    text[90] = '[';
    EXPECT_EQ((FindFirstOf<'[', ';'>(text.data(), text.data() + text.size()) - text.data()), 40);
    EXPECT_EQ(FindFirstOf<';'>(text.data() + 41, text.data() + text.size()) - text.data(), 70);
    // Without a match the search gives the end of its range, here 100.
    EXPECT_EQ(FindFirstOf<'{'>(text.data(), text.data() + text.size()) - text.data(), 100);
    EXPECT_EQ(FindFirstOf<'['>(text.data() + 85, text.data() + 95) - text.data(), 90);
    EXPECT_EQ(FindLast<'['>(text.data(), text.data() + text.size()) - text.data(), 90);
    EXPECT_EQ(FindLast<'['>(text.data(), text.data() + 90) - text.data(), 40);
    // FindLast also answers with the range's end when nothing matches, so 50 means not found.
    EXPECT_EQ(FindLast<'['>(text.data() + 41, text.data() + 50) - text.data(), 50);
    EXPECT_EQ(FindLast<'x'>(text.data(), text.data() + 3) - text.data(), 2);
    text[31] = '{';
    text[93] = '}';
    // The block starts at offset 30, so text[40], text[70] and text[90] become bits 10, 40 and 60,
    // and the braces at 31 and 93 become bits 1 and 63.
    const char* block = text.data() + 30;
    EXPECT_EQ((ByteMask64<'[', ';', '%'>(block)), (uint64_t(1) << 10) | (uint64_t(1) << 40) | (uint64_t(1) << 60));
    EXPECT_EQ(ByteMask64<'{'>(block), uint64_t(1) << 1);
    EXPECT_EQ(ByteMask64<'}'>(block), uint64_t(1) << 63);
}

}  // namespace

#include "core/Collection.h"
#include "core/Text.h"

#include <gtest/gtest.h>

namespace {

Collection<int> Numbers(std::initializer_list<const char*> keys) {
    Collection<int> c;
    int n = 0;
    for (const char* k : keys) c.Add(std::make_unique<int>(++n), k);
    return c;
}

}  // namespace

TEST(CollectionTest, FindsKeysWithoutRegardToCaseAndRefusesTakenOnes) {
    auto c = Numbers({"Alpha", "", "Beta"});
    EXPECT_EQ(c.IndexOf("ALPHA"), 1);
    EXPECT_EQ(c.IndexOf("beta"), 3);
    EXPECT_EQ(c.IndexOf(""), 0);
    EXPECT_EQ(c.IndexOf("Alph"), 0);
    EXPECT_EQ(c.Item("bEtA"), 3);
    EXPECT_THROW(c.Add(std::make_unique<int>(9), "alpha"), KdError);
    EXPECT_THROW(c.Insert(1, std::make_unique<int>(9), "BETA"), KdError);
    EXPECT_THROW(c.Item("gamma"), KdError);
    EXPECT_THROW(c.Remove("gamma"), KdError);
    EXPECT_EQ(c.Count(), 3);
}

TEST(CollectionTest, KeysFollowTheirItemsWhenPositionsMove) {
    auto c = Numbers({"a", "b", "c", "d"});
    c.Insert(2, std::make_unique<int>(10), "x");   // a x b c d
    EXPECT_EQ(c.IndexOf("c"), 4);
    EXPECT_EQ(c.IndexOf("X"), 2);
    c.Remove("b");                                 // a x c d
    EXPECT_EQ(c.IndexOf("d"), 4);
    EXPECT_FALSE(c.Contains("b"));
    c.Remove(1);                                   // x c d
    EXPECT_EQ(c.IndexOf("x"), 1);
    EXPECT_EQ(c.KeyAt(2), "c");
    c.Add(std::make_unique<int>(11), "B");         // a removed key may come back
    EXPECT_EQ(c.IndexOf("b"), 4);
    c.Clear();
    EXPECT_EQ(c.IndexOf("x"), 0);
    c.Add(std::make_unique<int>(12), "X");
    EXPECT_EQ(c.IndexOf("x"), 1);
}

// Many keys, some differing only in letter case or a last digit, added,
// inserted and removed at random places: every key must still be found at
// the place a plain list says, and removed keys nowhere.
TEST(CollectionTest, AgreesWithAPlainListThroughManyMoves) {
    Collection<int> c;
    std::vector<std::string> plain;   // the keys in order, as written
    auto placeOf = [&](const std::string& key) {
        for (size_t i = 0; i < plain.size(); ++i)
            if (SameText(plain[i], key)) return static_cast<int>(i) + 1;
        return 0;
    };
    unsigned seed = 7;
    auto next = [&seed](unsigned n) { seed = seed * 1103515245u + 12345u; return (seed >> 8) % n; };
    for (int step = 0; step < 4000; ++step) {
        std::string key = (next(2) ? "Player " : "PLAYER ") + std::to_string(next(300));
        const unsigned op = next(4);
        if (op == 0 && !plain.empty()) {
            const int at = static_cast<int>(next(static_cast<unsigned>(plain.size()))) + 1;
            c.Remove(at);
            plain.erase(plain.begin() + (at - 1));
        } else if (placeOf(key) != 0) {
            EXPECT_THROW(c.Add(std::make_unique<int>(step), key), KdError);
        } else if (op == 1) {
            const int at = static_cast<int>(next(static_cast<unsigned>(plain.size()) + 1)) + 1;
            c.Insert(at, std::make_unique<int>(step), key);
            plain.insert(plain.begin() + (at - 1), key);
        } else {
            c.Add(std::make_unique<int>(step), key);
            plain.push_back(key);
        }
    }
    ASSERT_EQ(c.Count(), static_cast<int>(plain.size()));
    for (int n = 0; n < 300; ++n) {
        const std::string key = "player " + std::to_string(n);
        EXPECT_EQ(c.IndexOf(key), placeOf(key)) << key;
    }
}

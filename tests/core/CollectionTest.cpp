#include "core/Collection.h"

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

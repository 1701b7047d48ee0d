/*
 * Checks the fixed node lists from which the selector trees are built, for viewer pages, magazine
 * pages, crosstables and iframes. Each list is loaded into a real tree, which throws if a child
 * comes before its parent or a key is repeated, so loading is already a test of the order. The
 * counts and positions checked here matter to callers that pick a node by number, and extra rules
 * get their nodes after the last fixed one.
 */
#include "styleeditor/rules/SelectorTables.h"
#include "styleeditor/rules/SelectorTree.h"

#include <gtest/gtest.h>

#include <set>

namespace {

SelectorTree Loaded(const std::vector<SelectorNode>& nodes) {
    SelectorTree tree;
    tree.Add(nodes);   // throws on a parent listed after its child or a repeated key
    return tree;
}

// A root is a node with an empty parent key. The keys come back in tree order, so the comparisons
// below check the order of the roots as well.
std::vector<std::string> RootKeys(const SelectorTree& tree) {
    std::vector<std::string> roots;
    for (int i = 1; i <= tree.Count(); ++i)
        if (tree.Item(i).parentKey.empty()) roots.push_back(tree.Item(i).key);
    return roots;
}

}  // namespace

TEST(SelectorTables, ViewerTreeFollowsInfoBoxAndLineBreaks) {
    struct Case {
        bool infoBox;
        bool lineBreaksOff;
        int count;
        int gameMovesIndex;
        const char* lastKey;
    };
    // The info box adds the node .pgib ahead of "DIV.pgm P", which moves that node from 13 to 14
    // and the count from 32 to 33. Turning line breaks off changes the key of the last node from
    // the "SPAN.pc2" form to the ".pc2" form, but not the count.
    const Case cases[] = {
        {true, false, 33, 14, "DIV.pgm SPAN.pc2 A:active"},
        {true, true, 33, 14, "DIV.pgm .pc2 A:active"},
        {false, false, 32, 13, "DIV.pgm SPAN.pc2 A:active"},
        {false, true, 32, 13, "DIV.pgm .pc2 A:active"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "infoBox " << c.infoBox << " off " << c.lineBreaksOff);
        SelectorTree tree = Loaded(ViewerTreeNodes(c.infoBox, c.lineBreaksOff));
        ASSERT_EQ(tree.Count(), c.count);
        EXPECT_EQ(tree.Item(1).key, "BODY");
        EXPECT_EQ(tree.IndexOf("DIV.pgm P"), c.gameMovesIndex);
        EXPECT_EQ(tree.Item(c.count).key, c.lastKey);
        EXPECT_EQ(tree.Item(c.count).text, "Move link variation level 2, active");
        EXPECT_EQ(tree.Item(c.count).parentKey, ".pc");
        // IndexOf gives 0 for a missing key, so this expects .pgib exactly when the info box is
        // on.
        EXPECT_EQ(tree.IndexOf(".pgib") != 0, c.infoBox);
        EXPECT_EQ(RootKeys(tree), std::vector<std::string>{"BODY"});
    }
}

TEST(SelectorTables, ViewerTreePlacesGroupsUnderTheirParents) {
    SelectorTree tree = Loaded(ViewerTreeNodes(true, false));
    struct Expect {
        int index;
        const char* key;
        const char* text;
        const char* parent;
    };
    // Groups can be nested: .pclock hangs on .pc, which itself hangs on "DIV.pgm P".
    const Expect expected[] = {
        {2, ".pgob", "Outer table holding chess board", "BODY"},
        {6, "DIV.pgi P", "Game info", "BODY"},
        {7, ".pgib", "Info box", "DIV.pgi P"},
        {10, ".ptitle", "Player and annotator title", "DIV.pgi P"},
        {11, ".pplay", "Player names", "DIV.pgi P"},
        {20, "DIV.pgm A:active", "Move link, active", "DIV.pgm P"},
        {21, ".pc", "Game comments", "DIV.pgm P"},
        {25, ".pclock", "Chess clock", ".pc"},
        {26, "DIV.pgm SPAN.pc A:link", "Move links variation level 1", ".pc"},
        {30, "DIV.pgm SPAN.pc2 A:link", "Move links variation level 2", ".pc"},
    };
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.index);
        EXPECT_EQ(tree.Item(e.index).key, e.key);
        EXPECT_EQ(tree.Item(e.index).text, e.text);
        EXPECT_EQ(tree.Item(e.index).parentKey, e.parent);
    }
}

TEST(SelectorTables, MagazineTreeHasSevenRootsAndNoBody) {
    SelectorTree tree = Loaded(MagazineTreeNodes());
    ASSERT_EQ(tree.Count(), 43);
    EXPECT_EQ(tree.IndexOf("BODY"), 0);
    EXPECT_EQ(RootKeys(tree), (std::vector<std::string>{"UL.gm", ".pgxb", ".pgcb", ".pgbb", ".pgob",
                                                         "DIV.pgi P", "DIV.pgm P"}));
    EXPECT_EQ(tree.IndexOf(".pgib"), 26);
    // The viewer tree has these two the other way round, with .ptitle at 10 and .pplay at 11.
    EXPECT_LT(tree.IndexOf(".pplay"), tree.IndexOf(".ptitle"));
    EXPECT_EQ(tree.Item(33).text, "Game Moves");
    EXPECT_EQ(tree.Item(43).key, ".pclock");
    // In the viewer tree the clock belongs to .pc instead, so the two lists can't share this node.
    EXPECT_EQ(tree.Item(43).parentKey, "DIV.pgm P");
    EXPECT_EQ(tree.IndexOf("DIV.pgm IMG"), 0);
}

TEST(SelectorTables, SecondTreesHoldTheirSheetsDefaults) {
    SelectorTree cross = Loaded(CrossTreeNodes());
    ASSERT_EQ(cross.Count(), 12);
    // A set checks which keys exist but not their order; the lines after it fix the places of
    // nodes 2, 3 and 12.
    std::set<std::string> keys;
    for (int i = 1; i <= cross.Count(); ++i) keys.insert(cross.Item(i).key);
    EXPECT_EQ(keys, (std::set<std::string>{"BODY", "DIV.pgc A", "DIV.pgc A:visited", "DIV.pgc A:link",
                                            "DIV.pgc A:hover", "DIV.pgc A:active", "DIV.pgc TD", ".crow",
                                            ".pplay", ".ptitle", ".pelo", ".pgcb"}));
    EXPECT_EQ(cross.Item(2).parentKey, "BODY");
    EXPECT_EQ(cross.Item(3).parentKey, ".pgcb");
    EXPECT_EQ(cross.Item(12).key, "DIV.pgc A:active");

    SelectorTree iframe = Loaded(IframeTreeNodes());
    // With a single fixed node, the first extra rule of an iframe sheet becomes node 2.
    ASSERT_EQ(iframe.Count(), 1);
    EXPECT_EQ(iframe.Item(1).key, "BODY");
}

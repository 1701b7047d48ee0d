/*
 * Checks the tree model on its own, without a window or a sheet. Nodes are numbered from 1 in the
 * order they are added, and a parent must be there before its children. Extra rules are appended
 * after the fixed nodes, and the index then translates nodes into positions in the sheet's list of
 * rules.
 */
#include "core/KdError.h"
#include "styleeditor/rules/SelectorTree.h"

#include <gtest/gtest.h>

namespace {

// The smallest tree with a parent and a child: BODY is node 1 and .pt node 2, so whatever a test
// adds starts at 3.
SelectorTree BodyWithChild() {
    SelectorTree tree;
    tree.Add({{"BODY", "BODY", ""}, {".pt", "Move text", "BODY"}});
    return tree;
}

}  // namespace

TEST(SelectorTree, RefusesUnknownParentAndRepeatedKey) {
    SelectorTree tree = BodyWithChild();
    EXPECT_THROW(tree.Add(SelectorNode{".x", ".x", "NOWHERE"}), KdError);
    // Repeats BODY, since element names are compared without regard to case.
    EXPECT_THROW(tree.Add(SelectorNode{"body", "body", ""}), KdError);
    // A refused node leaves no trace, and the refused selection below leaves 0, which means
    // nothing is selected.
    EXPECT_EQ(tree.Count(), 2);
    EXPECT_THROW(tree.Select(3), KdError);
    EXPECT_EQ(tree.Selected(), 0);
    // A class in other letter case is another selector.
    tree.Add(SelectorNode{".PT", ".PT", "BODY"});
    EXPECT_EQ(tree.IndexOf(".PT"), 3);
    EXPECT_EQ(tree.IndexOf(".pt"), 2);
    EXPECT_EQ(tree.IndexOf("Body"), 1);
}

TEST(SelectorTree, ExtraRulesFollowTheFixedNodesInSheetOrder) {
    const std::vector<std::string> defaults = {"BODY", ".pt"};
    struct Case {
        const char* name;
        std::vector<std::string> rules;
        std::string attach;
        std::vector<std::string> addedKeys;
    };
    const Case cases[] = {
        {"only defaults", {"BODY", ".pt"}, "BODY", {}},
        {"two extras under BODY", {"BODY", ".pt", "H1", "p.Note"}, "BODY", {"H1", "p.Note"}},
        {"defaults in other case are not extra", {"body", ".pt", "H1"}, "BODY", {"H1"}},
        {"a class in other case is extra", {"BODY", ".pt", ".PT"}, "BODY", {".PT"}},
        {"extras as roots", {"BODY", ".pt", "H1"}, "", {"H1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SelectorTree tree = BodyWithChild();
        // What counts as extra is decided by comparing the rules with the defaults; the last
        // argument is the parent key, and an empty one makes the new nodes roots.
        tree.AddExtraRules(c.rules, defaults, c.attach);
        ASSERT_EQ(tree.Count(), 2 + static_cast<int>(c.addedKeys.size()));
        for (size_t i = 0; i < c.addedKeys.size(); ++i) {
            const SelectorTree::Node& node = tree.Item(3 + static_cast<int>(i));
            EXPECT_EQ(node.key, c.addedKeys[i]);
            EXPECT_EQ(node.text, c.addedKeys[i]);
            EXPECT_EQ(node.parentKey, c.attach);
        }
    }
}

TEST(SelectorTree, IndexGivesEachNodeItsRulePosition) {
    SelectorTree tree = BodyWithChild();
    tree.Add(SelectorNode{"H1", "H1", "BODY"});
    // BODY is the third rule, .pt the first and H1 the second, which gives 3, 1, 2 in node order.
    EXPECT_EQ(tree.BuildIndex({".pt", "h1", "body"}), (std::vector<int>{3, 1, 2}));
    // Each node finds the rule of its own class, not one in other letter case.
    EXPECT_EQ(tree.BuildIndex({".PT", "BODY", ".pt", "H1"}), (std::vector<int>{2, 3, 4}));
    // A node without a rule gives no entry, so later entries move up.
    EXPECT_EQ(tree.BuildIndex({"H1", "BODY"}), (std::vector<int>{2, 1}));
}

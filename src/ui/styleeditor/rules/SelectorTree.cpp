/*
 * Keeps a selector tree as a flat vector in insertion order, with a hash map from SelectorKey to
 * 1-based position beside it; 0 stands for no node. Add grows both and Clear empties both, so a
 * position stays valid until the next Clear. The fixed nodes go in first, AddExtraRules appends
 * the rest, and BuildIndex then ties the nodes to the rules of a sheet.
 */
#include "styleeditor/rules/SelectorTree.h"

#include "core/KdError.h"
#include "css/SelectorKeys.h"
#include "styleeditor/rules/SelectorTables.h"

#include <unordered_map>

bool ContainsSelector(const std::vector<std::string>& selectors, const std::string& key) {
    for (const std::string& s : selectors)
        if (SameSelector(s, key)) return true;
    return false;
}

void SelectorTree::Clear() {
    nodes_.clear();
    positionOf_.clear();
    selected_ = 0;
    // Counts on instead of returning to 0, so a view that remembers an earlier number sees the
    // change.
    ++version_;
}

void SelectorTree::Add(const SelectorNode& node) {
    if (!node.parentKey.empty() && IndexOf(node.parentKey) == 0) throw KdError("Element not found");
    if (IndexOf(node.key) != 0) throw KdError("Key is not unique in collection");
    nodes_.push_back({node.key, node.text, node.parentKey, false});
    // Runs after push_back, so Count() is already the new node's own position: the first node gets
    // 1.
    positionOf_.emplace(SelectorKey(node.key), Count());
    ++version_;
}

void SelectorTree::Add(const std::vector<SelectorNode>& nodes) {
    for (const SelectorNode& node : nodes) Add(node);
}

const SelectorTree::Node& SelectorTree::Item(int index) const {
    if (index < 1 || index > Count()) throw KdError("Index out of bounds");
    return nodes_[index - 1];
}

int SelectorTree::IndexOf(const std::string& key) const {
    const auto found = positionOf_.find(SelectorKey(key));
    return found == positionOf_.end() ? 0 : found->second;
}

void SelectorTree::Select(int index) {
    // Called for its range check alone: a bad index throws before selected_ changes.
    Item(index);
    selected_ = index;
}

void SelectorTree::Expand(const std::string& key) {
    int i = IndexOf(key);
    if (i == 0) throw KdError("Element not found");
    nodes_[i - 1].expanded = true;
    ++version_;
}

void SelectorTree::AddExtraRules(const std::vector<std::string>& ruleKeys,
                                 const std::vector<std::string>& defaults,
                                 const std::string& attachKey) {
    if (ruleKeys.size() == defaults.size()) return;
    for (const std::string& key : ruleKeys)
        if (!ContainsSelector(defaults, key)) Add(SelectorNode{key, key, attachKey});
}

std::vector<int> SelectorTree::BuildIndex(const std::vector<std::string>& ruleKeys) const {
    // The first rule of each selector, found by its key.
    std::unordered_map<std::string, int> ruleOf;
    // emplace ignores a key already present: the rules P, TD, P give P position 1 and TD position
    // 2.
    for (size_t r = 0; r < ruleKeys.size(); ++r) ruleOf.emplace(SelectorKey(ruleKeys[r]), static_cast<int>(r) + 1);
    std::vector<int> index;
    for (const Node& node : nodes_)
        if (const auto found = ruleOf.find(SelectorKey(node.key)); found != ruleOf.end())
            index.push_back(found->second);
    return index;
}

#pragma once

#include "styleeditor/rules/SelectorNode.h"

#include <string>
#include <unordered_map>
#include <vector>

// The contents of one selector tree as the stylesheet window shows it. Nodes
// are numbered 1, 2, ... in the order they were added, whatever their place on
// screen; keys are selectors (compared as SelectorKeys says), unique in the tree. The window mirrors this into its control.
class SelectorTree {
public:
    struct Node {
        std::string key;
        std::string text;
        std::string parentKey;   // empty for a root
        bool expanded = false;
    };

    void Clear();
    // Adds a root, or the last child of the node keyed parentKey. An unknown
    // parent or a key already in the tree throws KdError.
    void Add(const SelectorNode& node);
    void Add(const std::vector<SelectorNode>& nodes);

    int Count() const { return static_cast<int>(nodes_.size()); }
    const Node& Item(int index) const;          // 1-based
    int IndexOf(const std::string& key) const;  // the same selector; 0 when none

    int Selected() const { return selected_; }  // 0 when none
    void Select(int index);
    void Expand(const std::string& key);

    // Gives every rule outside the sheet's defaults a node under attachKey (a
    // root when attachKey is empty), in the sheet's order. Nothing is added
    // when the sheet holds exactly as many rules as it has defaults.
    void AddExtraRules(const std::vector<std::string>& ruleKeys,
                       const std::vector<std::string>& defaults, const std::string& attachKey);

    // Entry k is the 1-based position in ruleKeys of the rule of node k; a node
    // whose key matches no rule gives no entry.
    std::vector<int> BuildIndex(const std::vector<std::string>& ruleKeys) const;

    // Counts the changes of nodes and expansion, so a view knows when to redraw.
    int Version() const { return version_; }

private:
    std::vector<Node> nodes_;
    std::unordered_map<std::string, int> positionOf_;   // by SelectorKey
    int version_ = 0;
    int selected_ = 0;
};

// True when key is the same selector as one of the selectors.
bool ContainsSelector(const std::vector<std::string>& selectors, const std::string& key);

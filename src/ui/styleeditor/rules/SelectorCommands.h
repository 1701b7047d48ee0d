#pragma once

#include <functional>
#include <string>
#include <vector>

class SelectorTrees;
class CssSheet;

// The commands of a project's stylesheet window, without the widgets: adding
// and removing the user's own selectors in either tree, putting the selected
// rule's fonts in order, and keeping the font list and the CSS text window in
// step with the selected rule. Every change marks what it changed, so the next
// preview writes it.
class SelectorCommands {
public:
    explicit SelectorCommands(SelectorTrees& trees) : trees_(trees) {}

    // The font list: the selected rule's fonts, and the chosen entry (0-based, -1 none).
    std::vector<std::string> lboFontFamily;
    int fontSelected = -1;
    // Receives the text for the CSS text window.
    std::function<void(const std::string&)> showCssText;

    void cmdNewSelector_Click();
    void cmdNewCross_Click();
    void cmdRemoveSelector_Click();
    void cmdRemoveCross_Click();
    // 0 Move Up, 1 Move Down, 2 Delete Font.
    void cmdFontOrder_Click(int index);

    void DisplaySelectorFonts();
    void UpdateCssToolBar();

private:
    // Asks until a usable name is typed; empty when the user gave up.
    std::string AskSelectorName(const CssSheet& target);

    SelectorTrees& trees_;
};

/*
 * Moves or deletes one entry of a font list in place and reports which entry to select next; a
 * command that cannot apply leaves the list untouched.
 */
#include "styleeditor/rules/FontOrder.h"

FontOrderResult ApplyFontOrder(std::vector<std::string>& fonts, int selected, int command) {
    const int count = static_cast<int>(fonts.size());
    if (selected < 0 || selected >= count) return {};
    switch (command) {
    case kFontMoveUp:
        if (count < 2 || selected == 0) return {};
        std::swap(fonts[selected - 1], fonts[selected]);
        return {true, selected - 1};
    case kFontMoveDown:
        if (count < 2 || selected == count - 1) return {};
        std::swap(fonts[selected], fonts[selected + 1]);
        return {true, selected + 1};
    case kFontDelete:
        fonts.erase(fonts.begin() + selected);
        // The first remaining entry is selected, whichever one went: deleting 2 from {A, B, C}
        // leaves {A, B} with 0 selected.
        return {true, fonts.empty() ? -1 : 0};
    default:
        return {};
    }
}

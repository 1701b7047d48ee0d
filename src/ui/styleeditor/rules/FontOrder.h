#pragma once

#include <string>
#include <vector>

// The three font order commands, numbered as their buttons.
enum FontOrderCommand { kFontMoveUp = 0, kFontMoveDown = 1, kFontDelete = 2 };

struct FontOrderResult {
    bool changed = false;
    int selected = -1;   // 0-based list entry to select afterwards; -1 for none
};

// Applies a command to a rule's fonts with list entry `selected` (0-based, -1
// for none) chosen. Moving the first font up or the last down changes nothing.
FontOrderResult ApplyFontOrder(std::vector<std::string>& fonts, int selected, int command);

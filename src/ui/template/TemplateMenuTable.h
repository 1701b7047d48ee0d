#pragma once

#include <vector>

// One entry of the template editor's menu bar: a menu (no parent: on the
// bar), a submenu, an item or a separator (caption "-"), in menu order.
struct TemplateMenuEntry {
    const char* name;
    const char* caption;
    const char* parent;     // nullptr: on the menu bar
    const char* shortcut;   // "" when none
    bool submenu = false;   // holds entries of its own
};

const std::vector<TemplateMenuEntry>& TemplateMenuTable();

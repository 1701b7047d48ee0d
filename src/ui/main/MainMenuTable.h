#pragma once

#include <string>
#include <vector>

// The main window's menu bar and toolbar as data: the window builds them from
// these tables, and the tests compare the window against them.

enum MenuItemFlag {
    kHidden = 1,      // starts hidden
    kDisabled = 2,    // starts disabled
    kChecked = 4,     // starts checked
    kCheckable = 8,   // carries a check mark at some time
    kSubmenu = 16,    // opens a submenu (the items naming it as parent)
    kSeparator = 32,
};

struct MenuItemSpec {
    const char* name;      // object name of the item
    const char* caption;   // with "&" before the access key ("&&" is a literal "&")
    const char* parent;    // "" for the menus of the menu bar
    int flags;
    const char* shortcut;  // "" when none
};

struct ToolButtonSpec {
    const char* key;       // "" for a separator
    const char* tooltip;
};

// Every menu and item, parents before their children, in menu order.
const std::vector<MenuItemSpec>& MainMenuItems();
// The 22 toolbar positions, separators included, in order.
const std::vector<ToolButtonSpec>& MainToolButtons();

// The object name of the toolbar button with this key ("tbToolBar" and the key).
std::string ToolButtonName(const std::string& key);

#pragma once

#include <map>
#include <span>
#include <string>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

// One entry of an editor window's menu bar: a menu (no parent: on the bar),
// a submenu, an item or a separator (caption "-"), in menu order.
struct EditorMenuEntry {
    const char* name;
    const char* caption;
    const char* parent;     // nullptr: on the menu bar
    const char* shortcut;   // "" when none
    bool submenu = false;   // holds entries of its own
};

// The menus and items built from a table, by their entries' names; the
// items include the menus' own actions.
struct EditorMenus {
    std::map<std::string, QMenu*> menus;
    std::map<std::string, QAction*> items;
};

// Builds the table's menus on bar, each named by its entry. An item with a
// shortcut answers only while the focus is within window, so that of two
// open editors only the one in use takes its keys; Alt keys reach the menus
// as RouteEditorMenuKeys says.
EditorMenus BuildEditorMenus(QMenuBar* bar, QWidget* window, std::span<const EditorMenuEntry> table);

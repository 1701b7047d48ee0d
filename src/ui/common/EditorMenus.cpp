/*
 * Builds an editor's menus in one pass over a flat table, recording each menu by name so that
 * later rows can hang under it, then sets up the finished bar's keyboard handling.
 */
#include "common/EditorMenus.h"

#include "common/EditorMenuKeys.h"
#include "common/MenuBarHoldingKeys.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

EditorMenus BuildEditorMenus(QMenuBar* bar, QWidget* window, std::span<const EditorMenuEntry> table) {
    EditorMenus built;
    for (const EditorMenuEntry& e : table) {
        // A parent's row must come before its children's and have submenu set: at throws
        // std::out_of_range for a name not yet in menus.
        QMenu* parent = e.parent ? built.menus.at(e.parent) : nullptr;
        if (std::string(e.caption) == "-") {
            parent->addSeparator()->setObjectName(e.name);
            continue;
        }
        QAction* action = nullptr;
        if (e.submenu) {
            QMenu* menu = parent ? parent->addMenu(e.caption) : bar->addMenu(e.caption);
            menu->setObjectName(e.name);
            built.menus[e.name] = menu;
            action = menu->menuAction();
        } else {
            action = parent ? parent->addAction(e.caption) : bar->addAction(e.caption);
            if (*e.shortcut) {
                action->setShortcut(QKeySequence(e.shortcut));
                action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
                // The shortcut's context looks at the focus within widgets holding the action, so
                // window must hold it as well as the menu.
                window->addAction(action);
            }
        }
        action->setObjectName(e.name);
        built.items[e.name] = action;
    }
    RouteEditorMenuKeys(bar, window);
    ShowWhenHoldingKeys(bar);
    return built;
}

#include "common/EditorMenus.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

namespace {

// While the focus is inside an editor window, Alt and a letter open the
// editor's own menu with that access key. The main window's menu bar holds
// menus with the same keys (File, Window, ...); left to the shortcut map, its
// menus would win and the editor's could not be reached from the keyboard.
class EditorMnemonics : public QObject {
public:
    EditorMnemonics(QMenuBar* bar, QWidget* window) : QObject(window), bar_(bar), window_(window) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() != Qt::AltModifier || !watched->isWidgetType()) return false;
        auto* target = static_cast<QWidget*>(watched);
        if (target != window_ && !window_->isAncestorOf(target)) return false;
        QAction* menu = MenuOfKey(key->key());
        if (!menu) return false;
        // The override claims the key for the focus widget; the key press
        // that follows opens the menu before the focus widget sees it.
        key->accept();
        if (event->type() == QEvent::KeyPress) bar_->setActiveAction(menu);
        return true;
    }

private:
    QAction* MenuOfKey(int key) const {
        for (QAction* action : bar_->actions()) {
            if (!action->isVisible() || !action->isEnabled()) continue;
            const QKeySequence mnemonic = QKeySequence::mnemonic(action->text());
            if (!mnemonic.isEmpty() && mnemonic[0].key() == Qt::Key(key)) return action;
        }
        return nullptr;
    }

    QMenuBar* bar_;
    QWidget* window_;
};

}  // namespace

EditorMenus BuildEditorMenus(QMenuBar* bar, QWidget* window, std::span<const EditorMenuEntry> table) {
    EditorMenus built;
    for (const EditorMenuEntry& e : table) {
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
                window->addAction(action);
            }
        }
        action->setObjectName(e.name);
        built.items[e.name] = action;
    }
    new EditorMnemonics(bar, window);
    return built;
}

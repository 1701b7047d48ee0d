#include "common/EditorMenuKeys.h"

#include "common/MenuBarHoldingKeys.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

namespace {

// The visible, enabled entry of bar whose access key is key.
QAction* EntryOfKey(QMenuBar* bar, int key) {
    if (!bar) return nullptr;
    for (QAction* action : bar->actions()) {
        if (!action->isVisible() || !action->isEnabled()) continue;
        const QKeySequence mnemonic = QKeySequence::mnemonic(action->text());
        if (!mnemonic.isEmpty() && mnemonic[0].key() == Qt::Key(key)) return action;
    }
    return nullptr;
}

bool IsAccessKey(int key) { return (key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9); }

bool OpenedFrom(QMenuBar* bar, QMenu* menu) { return bar && menu && bar->actions().contains(menu->menuAction()); }

// Watches the keys of the whole program for one editor window.
class EditorMenuKeys : public QObject {
public:
    EditorMenuKeys(QMenuBar* bar, QWidget* editor) : QObject(editor), bar_(bar), editor_(editor) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!watched->isWidgetType()) return false;
        auto* widget = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::FocusIn:
            if (Inside(widget) && !qobject_cast<QMenuBar*>(widget)) text_ = widget;
            return false;
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress:
            return Key(widget, static_cast<QKeyEvent*>(event));
        default:
            return false;
        }
    }

private:
    bool Inside(const QWidget* w) const { return w && (w == editor_ || editor_->isAncestorOf(w)); }
    QMdiSubWindow* SubWindow() const { return qobject_cast<QMdiSubWindow*>(editor_->parentWidget()); }

    // The editor is the main window's active document window.
    bool Active() const {
        QMdiSubWindow* sub = SubWindow();
        return sub && sub->mdiArea() && sub->mdiArea()->activeSubWindow() == sub;
    }

    QMenuBar* MainBar() const {
        auto* main = qobject_cast<QMainWindow*>(editor_->window());
        return main ? qobject_cast<QMenuBar*>(main->menuWidget()) : nullptr;
    }

    // Keys sent to target are the editor's: target lies in the editor, or in
    // the main window outside the other document windows while the editor is
    // the active one (the main menu bar keeps the focus after its menu closed).
    bool InCharge(QWidget* target) const {
        if (Inside(target)) return true;
        if (!Active() || target->window() != editor_->window()) return false;
        for (QWidget* w = target; w; w = w->parentWidget())
            if (qobject_cast<QMdiSubWindow*>(w)) return w == SubWindow();
        return true;
    }

    bool Key(QWidget* target, QKeyEvent* key) {
        if (key->key() == Qt::Key_Alt) return AltKey(target, key);
        if (auto* menu = qobject_cast<QMenu*>(target)) return key->type() == QEvent::KeyPress && MenuKey(menu, key);
        if (key->modifiers() != Qt::AltModifier || !IsAccessKey(key->key()) || !InCharge(target)) return false;
        // Claimed in the override, the key passes the shortcuts by (the main
        // bar's access keys among them); its press then opens the menu here.
        // An access key that no menu has does nothing: it is no text either.
        key->accept();
        if (key->type() != QEvent::KeyPress || key->isAutoRepeat()) return true;
        QMenuBar* bar = bar_;
        QAction* entry = EntryOfKey(bar, key->key());
        if (!entry) entry = EntryOfKey(bar = MainBar(), key->key());
        if (entry) Open(bar, entry);
        return true;
    }

    // Alt alone. Each menu bar hears of Alt pressed in its window (the key
    // goes up from the focus to the window) and, once Alt is let go with
    // nothing between, takes the keys with its first entry highlighted: the
    // main window's bar would take them unseen behind the editor's. So while
    // the editor is in charge, Alt pressed goes up no further than the
    // editor: its own bar alone hears of it.
    bool AltKey(QWidget* target, QKeyEvent* key) {
        if (key->type() != QEvent::ShortcutOverride || Inside(target) || !InCharge(target)) return false;
        key->accept();
        return true;
    }

    void Open(QMenuBar* bar, QAction* entry) {
        // Whatever a bar held from the keys before (the keys themselves, a
        // chosen entry, a menu), it lets go: the entry opens from a bar at
        // rest, as from the text.
        LetGoOfBars();
        QMenu* menu = entry->menu();
        if (!menu) {
            entry->trigger();
            return;
        }
        bar->setActiveAction(entry);
        // The first item becomes the active one as the Down key makes it; a
        // first item with a submenu stays closed until it is chosen.
        if (menu->isVisible() && !menu->activeAction()) {
            QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
            QApplication::sendEvent(menu, &down);
        }
    }

    // The bar that opened menu, when it is the editor's or, while the editor
    // is active, the main window's.
    QMenuBar* BarOf(QMenu* menu) const {
        if (OpenedFrom(bar_, menu)) return bar_;
        QMenuBar* main = MainBar();
        return Active() && OpenedFrom(main, menu) ? main : nullptr;
    }

    // Keys in a menu of either bar. Escape closes it and the keys go back to
    // the text (left to the menu, the bar would keep them). Left and Right go
    // on to the neighbouring menus, over the entries without a menu: those
    // run on their access keys, and a bar holding the keys for them would
    // let Return reach the text once the menu closed.
    bool MenuKey(QMenu* menu, QKeyEvent* key) {
        QMenuBar* bar = BarOf(menu);
        if (!bar || key->modifiers() != Qt::NoModifier) return false;
        switch (key->key()) {
        case Qt::Key_Escape:
            menu->hide();
            LetGoOfBars();
            return true;
        case Qt::Key_Right:
            // Right on an item with a submenu opens the submenu.
            if (menu->activeAction() && menu->activeAction()->menu()) return false;
            return Move(bar, menu, 1);
        case Qt::Key_Left:
            return Move(bar, menu, -1);
        default:
            return false;
        }
    }

    bool Move(QMenuBar* bar, QMenu* menu, int step) {
        const QList<QAction*> entries = bar->actions();
        const int count = static_cast<int>(entries.size());
        const int from = static_cast<int>(entries.indexOf(menu->menuAction()));
        for (int i = 1; i < count; ++i) {
            QAction* next = entries[((from + step * i) % count + count) % count];
            if (next->isVisible() && next->isEnabled() && next->menu()) {
                Open(bar, next);
                return true;
            }
        }
        return true;   // no other menu: this one stays
    }

    // Both bars let go of the keys, and the text has them again.
    void LetGoOfBars() {
        LetGoOfKeys(bar_);
        if (QMenuBar* main = MainBar()) LetGoOfKeys(main);
        GiveKeysBack();
    }

    void GiveKeysBack() {
        QWidget* text = text_ ? text_.data() : editor_->focusWidget();
        if (text) text->setFocus(Qt::PopupFocusReason);
    }

    QMenuBar* bar_;
    QWidget* editor_;
    QPointer<QWidget> text_;   // the editor's widget that last had the focus
};

}  // namespace

void RouteEditorMenuKeys(QMenuBar* bar, QWidget* editor) { new EditorMenuKeys(bar, editor); }

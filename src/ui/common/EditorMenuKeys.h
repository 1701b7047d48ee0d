#pragma once

class QMenuBar;
class QWidget;

// The keyboard's way into an editor window's menus. An editor sits in the main
// window as a document window with a menu bar of its own, and both bars are on
// screen with access keys in common (File, Window, ...). While the editor is
// the active document window, Alt and a letter go to the editor's bar first:
// a menu opens with its first item active, as a menu bar opens it from the
// keyboard; an entry without a menu runs at once. A letter the editor's bar
// lacks opens the main window's menu of that letter. Escape on any of these
// menus closes it and gives the keys back to the editor's text. Alt alone
// and F10 give the keys to the editor's bar, never to the main window's.
void RouteEditorMenuKeys(QMenuBar* bar, QWidget* editor);

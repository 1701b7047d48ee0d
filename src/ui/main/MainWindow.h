#pragma once

#include "main/MenuTarget.h"

#include <functional>
#include <string>
#include <vector>

class QAction;
class QMdiArea;
class QMenu;
class QWidget;

// What the main window offers the feature windows: its document area and
// active child, its menu items and toolbar, the menu update, the window list
// and the window arrangements. frmMain implements it; the features reach it
// through MainWindow(), never through frmMain itself.
class MainWindowServices : public MenuTarget {
public:
    // The main window itself, as the owner of dialogs.
    virtual QWidget* Widget() = 0;
    virtual QMdiArea* MdiArea() const = 0;
    // The child window that has the focus, or nullptr.
    virtual QWidget* ActiveChild() const = 0;
    // A menu item or toolbar button by its object name; nullptr when none.
    virtual QAction* Item(const std::string& name) const = 0;
    // The key of a menu item as the menu table gives it; "" when it has none.
    virtual std::string ItemShortcut(const std::string& name) const = 0;
    // Shows or hides the toolbar positions from first to last.
    virtual void ShowButtons(int first, int last, bool visible) = 0;
    // Recomputes the menus and toolbar for the active project.
    virtual void UpdateMenu() = 0;
    // Lists the open document windows at the end of menu, in place of the
    // entries listed there before; choosing one activates it.
    virtual void FillWindowList(QMenu* menu, std::vector<QAction*>& listed) = 0;
    virtual void mnuWindowCascade_Click() = 0;
    virtual void mnuWindowTileHorizontal_Click() = 0;
    virtual void mnuWindowTileVertical_Click() = 0;
    virtual void mnuWindowArrangeIcons_Click() = 0;
};

// The main window once the program has made it, else nullptr.
MainWindowServices* MainWindow();
// The main window as the owner of a dialog; nullptr before it is made.
QWidget* MainWindowWidget();

// Questions asked when the main window closes, after the template editors',
// in the order they were registered; one answering false keeps the program
// open. Registering a name again replaces its question.
void RegisterCloseQuery(const std::string& name, std::function<bool()> query);
// True when every registered question let the program close.
bool RunCloseQueries();

#pragma once

class QString;
class QWidget;

// The width a window's frame needs to show its title in full: the title in
// the bold face that window managers draw titles in, with room for the
// frame's icon and its buttons beside it; but never more than the free width
// of the window's screen (the primary one without a window), less the window
// manager's frame: the manager shortens a title that long.
int TitleBarWidth(const QString& title, const QWidget* window = nullptr);

// Widens the window, keeping a fixed width fixed, when its title, or (unless
// its width is fixed) its layout, needs more width than the window has; the
// window's minimum width covers both from then on.
void WidenToTitle(QWidget& window);

// The window's title tells what it shows (a page's title or address, a
// document's name) and never widens it: the user gives the window its width,
// and the window's least width is what its controls need.
void LeaveTitleOutOfWidth(QWidget& window);

// From now on every dialog and window is widened to its title as it is shown,
// given a new title, sized again or laid out anew. Called once at start-up.
void KeepWindowTitlesInFull();

#pragma once

class QString;
class QWidget;

// The width a window's frame needs to show its title in full: the title in
// the bold face that window managers draw titles in, with room for the
// frame's icon and its buttons beside it.
int TitleBarWidth(const QString& title);

// Widens the window, keeping a fixed width fixed, when its title needs more
// width than the window has.
void WidenToTitle(QWidget& window);

// From now on every dialog and window is widened to its title as it is shown,
// given a new title or sized again. Called once at start-up.
void KeepWindowTitlesInFull();

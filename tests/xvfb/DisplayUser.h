#pragma once

#include "ShownWindow.h"

#include <QRect>

#include <optional>
#include <string>

// A user at the X display, working another process's windows through the
// X server alone (xdotool): windows are found by their titles, given as
// regular expressions matched against the whole title.
namespace DisplayUser {

// The first viewable window whose title matches, once there is one within seconds.
std::optional<WId> WaitShown(const std::string& title, int seconds = 60);
// True once the window manager's active window has a matching title, within seconds.
bool WaitActive(const std::string& title, int seconds = 60);
// True once the window is no longer viewable, within seconds.
bool WaitGone(WId window, int seconds = 30);
// The titles of the viewable windows, for failure messages.
std::string ShownTitles();

// Asks the window manager to activate the window and waits until it has.
void Activate(WId window);
// Presses keys (xdotool key names, e.g. "alt+f n Return") and types text.
void Keys(const std::string& keys);
void Type(const std::string& text);

// Answers a first start's two questions, the welcome and the converter's
// path, and waits until the main window (titled mainTitle) is active again:
// keys sent before the program has closed the question would reach the
// question or be refused by it, not the main window. Gives "" when all went so.
std::string AnswerFirstStart(const std::string& converter, const std::string& mainTitle = "Kordane");

// The screen's rectangle.
QRect Screen();
// The window once it is shown, framed and has held still for a few
// readings; nothing when that does not happen within seconds.
std::optional<ShownWindow> Settled(WId window, int seconds = 60);

// The drags return once the window manager has ended them; the window may
// take a moment more to hold still (Settled).
// Drags the window's title bar with the mouse, towards the middle of the screen.
void DragTitleBar(const ShownWindow& shown);
// Drags the bottom left corner of the window's frame with the mouse, away
// from the middle of the screen, which resizes the window.
void DragBottomLeftCorner(const ShownWindow& shown);
// Clicks the close box at the right end of the window manager's title bar.
void ClickCloseBox(const ShownWindow& shown);

// Selects text by dragging the mouse from one point of the screen to another.
void SelectByDrag(const QPoint& from, const QPoint& to);

// Moves the mouse to a point of the screen and leaves it there; clicks there.
void MoveMouse(const QPoint& at);
void Click(const QPoint& at);

}  // namespace DisplayUser

#pragma once

#include <QMargins>

// From now on a dialog that the program does not place itself comes up
// centred over the window it belongs to (or over the screen when it belongs
// to none), with its whole frame on the screen's free area. Called once at
// start-up.
void KeepDialogsOnScreen();

// The widest frame the window manager gave any window seen framed so far,
// side by side: what a window not framed yet should leave room for.
QMargins WidestFrameSeen();

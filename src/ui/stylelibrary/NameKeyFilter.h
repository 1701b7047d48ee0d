#pragma once

#include <QKeyEvent>
#include <QLineEdit>

// Whether a key press that would type into a name or description box must be
// refused. Keys that type no character (arrows, shortcuts) always pass. A
// typed character replaces the box's selection, so the selection does not
// count against the name's length.
bool RefuseNameKey(const QKeyEvent& event, const QLineEdit& box);
bool RefuseDescriptionKey(const QKeyEvent& event);

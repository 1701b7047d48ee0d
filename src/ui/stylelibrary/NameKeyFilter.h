#pragma once

#include <QKeyEvent>

// Whether a key press that would type into a name or description box must be
// refused. Keys that type no character (arrows, shortcuts) always pass.
bool RefuseNameKey(const QKeyEvent& event, const QString& boxText);
bool RefuseDescriptionKey(const QKeyEvent& event);

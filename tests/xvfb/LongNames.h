#pragma once

#include <QPoint>
#include <QRect>
#include <QString>

#include <string>
#include <vector>

class QWidget;

// A file or folder name of length letters, its start and end told apart
// from its middle; it has no blank, so only a break inside it shortens a line.
std::string LongName(size_t length, const std::string& extension = "");

// Where the X server shows a point of a widget: Qt's pixels times the display's scale.
QPoint OnScreen(const QWidget& widget, QPoint at);
QPoint Middle(const QWidget& widget);

// The free area of the widget's screen (the screen less the panels) in the X server's pixels.
QRect FreeAreaOnScreen(const QWidget& widget);

// What keeps the tool tip shown with the mouse resting at point (X server
// pixels) from holding name whole (alone or in a sentence), in lines that all lie inside the screen;
// nothing when it does. Any tip shown before is gone first, and this one after.
std::vector<std::string> TipFaults(QPoint at, const QString& name);

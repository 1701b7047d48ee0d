#pragma once

class QPoint;
class QRect;
class QString;
class QWidget;

// The text in lines that a tool tip shows inside the screen at point (global):
// broken between words where it can, inside a word where it must (a name may
// have no blank at all). A text that fits comes back as it is.
QString WrappedForTip(const QString& text, const QPoint& point, const QWidget& widget);

// Shows text as widget's tool tip at point in such lines; rect as
// QToolTip::showText takes it.
void ShowWrappedTip(const QPoint& point, const QString& text, QWidget* widget, const QRect& rect);

// From now on a plain tool tip too wide for the screen, a widget's own or a
// line's of a list, shows in such lines. Called once at start-up.
void WrapLongToolTips();

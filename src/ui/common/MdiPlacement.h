#pragma once

class QMdiSubWindow;
class QSize;

// Gives the document window's content the wanted size, or less where the MDI
// area is smaller (never less than the content needs), and moves the window
// wholly inside the area when the area is large enough.
void FitIntoArea(QMdiSubWindow* sub, const QSize& wanted);

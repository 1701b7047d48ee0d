#pragma once

class QMdiSubWindow;
class QSize;

// Gives the document window's content the wanted size and moves the window
// wholly inside its MDI area when the area is large enough.
void FitIntoArea(QMdiSubWindow* sub, const QSize& wanted);

#pragma once

#include <QPointer>

class QMdiArea;
class QMdiSubWindow;

// A command acts on the project that was active when the user gave it, from
// its first step to its last question. While one holds its project, a
// document window the MDI area activates meanwhile (as a box closes, the
// converter's wait ends or the preview shows or hides) does not make its
// project the active one; when the command ends, the window that was active
// at its start is the active one again, and the document windows catch up
// with what the area then shows.
class HeldProject {
public:
    explicit HeldProject(QMdiArea* area);
    ~HeldProject();
    HeldProject(const HeldProject&) = delete;
    HeldProject& operator=(const HeldProject&) = delete;

    static bool Holding();

private:
    QPointer<QMdiArea> area_;
    QPointer<QMdiSubWindow> window_;
};

#pragma once

#include <QObject>

#include <functional>

class QMdiArea;
class QMdiSubWindow;
class QWidget;

// Follows whether one document window is the MDI area's active window. The
// deactivation runs at once, so that the next window's activation always comes
// after it; the activation runs once the code that activated the window has
// finished, so that the window already carries its caption. While a command
// holds its project (HeldProject) neither runs: the windows catch up when it ends.
class MdiActivation : public QObject {
public:
    MdiActivation(QWidget* document, QMdiArea* area, std::function<void()> activate,
                  std::function<void()> deactivate);
    ~MdiActivation() override;

    // Brings every document window of area in line with the area's active window.
    static void CatchUp(QMdiArea* area);

private:
    void Activated(QMdiSubWindow* window);

    QWidget* document_;
    QMdiArea* area_;
    std::function<void()> activate_;
    std::function<void()> deactivate_;
    // Whether the window is the area's active one as far as it has followed
    // (its activation may still wait for the code that activated it to end).
    bool active_ = false;
};

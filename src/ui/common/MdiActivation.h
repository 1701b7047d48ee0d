#pragma once

#include <QObject>

#include <functional>

class QMdiArea;
class QMdiSubWindow;
class QWidget;

// Follows whether one document window is the MDI area's active window. The
// deactivation runs at once, so that the next window's activation always comes
// after it; the activation runs once the code that activated the window has
// finished, so that the window already carries its caption.
class MdiActivation : public QObject {
public:
    MdiActivation(QWidget* document, QMdiArea* area, std::function<void()> activate,
                  std::function<void()> deactivate);

private:
    void Activated(QMdiSubWindow* window);

    QWidget* document_;
    std::function<void()> activate_;
    std::function<void()> deactivate_;
    bool active_ = false;
};

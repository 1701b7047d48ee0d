#include "common/WindowTitleFit.h"

#include "common/AppEventFilter.h"
#include "common/DialogPlacement.h"
#include "common/ScreenPlacement.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QLayout>
#include <QMargins>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const char* const kTitleOutOfWidth = "titleOutOfWidth";

// The most width a window's inside takes for its title: the screen's free
// width less the frame's sides, and at a fractional scale a pixel spare
// (Qt's last pixel lies partly off the screen).
int TitleRoom(const QWidget* window) {
    const QScreen* screen = window ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return std::numeric_limits<int>::max();
    // The frame of another window may be read while the window manager is
    // still framing it: the widest frame seen leaves room for the real one.
    const QMargins around = window ? FrameAround(*window) : QMargins(), seen = WidestFrameSeen();
    const QMargins frame(std::max(around.left(), seen.left()), 0, std::max(around.right(), seen.right()), 0);
    const double ratio = screen->devicePixelRatio();
    return screen->availableGeometry().width() - frame.left() - frame.right() - (ratio != std::floor(ratio) ? 1 : 0);
}

}  // namespace

int TitleBarWidth(const QString& title, const QWidget* window) {
    if (title.isEmpty()) return 0;
    QFont font = QApplication::font();
    font.setBold(true);
    const QFontMetrics metrics(font);
    // The icon, minimise, maximise and close buttons: squares a little taller
    // than the text, with a margin of a letter height at either end.
    const int button = metrics.height() + 6;
    return std::min(metrics.horizontalAdvance(title) + 4 * button + 2 * metrics.height(), TitleRoom(window));
}

void LeaveTitleOutOfWidth(QWidget& window) { window.setProperty(kTitleOutOfWidth, true); }

void WidenToTitle(QWidget& window) {
    // Such a window keeps the least width its layout gives it, which follows
    // its controls (a maximised document window's as well) down again.
    if (window.property(kTitleOutOfWidth).toBool()) return;
    int need = TitleBarWidth(window.windowTitle(), &window);
    const bool fixed = window.minimumWidth() == window.maximumWidth();
    // A minimum width set on a window takes the place of the one its layout
    // gives it, so it has to cover what the controls need as well: else the
    // window could be made narrower than its controls.
    if (QLayout* layout = window.layout(); layout && !fixed)
        need = std::max(need, layout->totalMinimumSize().width());
    if (window.minimumWidth() >= need) return;
    if (fixed)
        window.setFixedWidth(need);
    else
        window.setMinimumWidth(need);
    if (window.width() < need) window.resize(need, window.height());
}

namespace {

// A window's layout may size it again at any time after it is shown (a fixed
// or minimum size constraint, a message box fitting its text), which undoes
// a wider minimum; so every new size of a window is checked as well, and
// every change of what its controls need.
class TitleKeeper : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type kind = event->type();
        if ((kind == QEvent::Show || kind == QEvent::WindowTitleChange || kind == QEvent::Resize ||
             kind == QEvent::LayoutRequest) &&
            watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            const Qt::WindowType type = widget->windowType();
            if (widget->isWindow() && (type == Qt::Window || type == Qt::Dialog || type == Qt::Tool))
                WidenToTitle(*widget);
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void KeepWindowTitlesInFull() { InstallAppEventFilterOnce<TitleKeeper>(); }

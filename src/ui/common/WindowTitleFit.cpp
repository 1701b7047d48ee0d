#include "common/WindowTitleFit.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QLayout>
#include <QPointer>
#include <QWidget>

#include <algorithm>

int TitleBarWidth(const QString& title) {
    if (title.isEmpty()) return 0;
    QFont font = QApplication::font();
    font.setBold(true);
    const QFontMetrics metrics(font);
    // The icon, minimise, maximise and close buttons: squares a little taller
    // than the text, with a margin of a letter height at either end.
    const int button = metrics.height() + 6;
    return metrics.horizontalAdvance(title) + 4 * button + 2 * metrics.height();
}

void WidenToTitle(QWidget& window) {
    const int need = TitleBarWidth(window.windowTitle());
    if (window.minimumWidth() >= need) return;
    if (window.minimumWidth() == window.maximumWidth()) {
        window.setFixedWidth(need);
    } else {
        // A minimum width set here stands in for the layout's own from now
        // on, so it holds what the layout needs as well.
        const int layoutNeed = window.layout() ? window.layout()->totalMinimumSize().width() : 0;
        window.setMinimumWidth(std::max(need, layoutNeed));
    }
    if (window.width() < need) window.resize(need, window.height());
}

namespace {

// A window's layout may size it again at any time after it is shown (a fixed
// or minimum size constraint, a message box fitting its text), which undoes
// a wider minimum; so every new size of a window is checked as well. A window
// not yet shown is left alone: its layout may not be made yet, and a minimum
// width set then would stand in for the one the layout gives it on showing.
class TitleKeeper : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type kind = event->type();
        if ((kind == QEvent::Show || kind == QEvent::WindowTitleChange || kind == QEvent::Resize) &&
            watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            const Qt::WindowType type = widget->windowType();
            if (widget->isWindow() && widget->isVisible() &&
                (type == Qt::Window || type == Qt::Dialog || type == Qt::Tool))
                WidenToTitle(*widget);
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void KeepWindowTitlesInFull() {
    static QPointer<TitleKeeper> keeper;
    if (keeper) return;
    keeper = new TitleKeeper;
    keeper->setParent(qApp);
    qApp->installEventFilter(keeper);
}

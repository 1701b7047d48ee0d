#include "common/WrappedTip.h"

#include "common/AppEventFilter.h"
#include "common/TipLines.h"

#include <QAbstractItemView>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QScreen>
#include <QTextDocument>
#include <QToolTip>
#include <QWidget>

QString WrappedForTip(const QString& text, const QPoint& point, const QWidget& widget) {
    const QScreen* screen = QGuiApplication::screenAt(point);
    if (!screen) screen = widget.screen();
    const QFont font = QToolTip::font();
    const QFontMetrics metrics(font);
    // The tip's frame and margins take a little of the screen's width.
    const int width = screen->geometry().width() - 2 * metrics.height();
    if (metrics.horizontalAdvance(text) <= width) return text;
    QStringList paragraphs = text.split('\n');
    for (QString& paragraph : paragraphs) paragraph = TipLines(paragraph, metrics, width).join('\n');
    return paragraphs.join('\n');
}

void ShowWrappedTip(const QPoint& point, const QString& text, QWidget* widget, const QRect& rect) {
    QToolTip::showText(point, WrappedForTip(text, point, *widget), widget, rect);
}

namespace {

// Qt shows a plain tool tip in one line, however wide: a long file name runs
// off the screen. A tip with markup Qt wraps itself.
class LongTipWrapper : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ToolTip || !watched->isWidgetType()) return false;
        auto* widget = static_cast<QWidget*>(watched);
        const auto* help = static_cast<QHelpEvent*>(event);
        QString tip = widget->toolTip();
        QRect rect;
        // A list's lines have tips of their own, which its view shows.
        auto* view = qobject_cast<QAbstractItemView*>(widget->parentWidget());
        if (view && view->viewport() == widget) {
            const QModelIndex index = view->indexAt(help->pos());
            tip = index.data(Qt::ToolTipRole).toString();
            rect = view->visualRect(index);
        }
        if (tip.isEmpty() || Qt::mightBeRichText(tip)) return false;
        const QString lines = WrappedForTip(tip, help->globalPos(), *widget);
        if (lines == tip) return false;
        QToolTip::showText(help->globalPos(), lines, widget, rect, widget->toolTipDuration());
        return true;
    }
};

}  // namespace

void WrapLongToolTips() { InstallAppEventFilterOnce<LongTipWrapper>(); }

/*
 * Standard icons are handed out as an engine that holds only a recipe for the real icon. The first
 * paint, size or name query runs that recipe through Icon(), which keeps the result for later
 * calls.
 */
#include "common/DeferredIconStyle.h"

#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>
#include <QWidget>

#include <functional>
#include <memory>

namespace {

// An icon that is made the first time it is drawn or measured.
class DeferredIconEngine : public QIconEngine {
public:
    explicit DeferredIconEngine(std::function<QIcon()> make) : make_(std::move(make)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        return Icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Icon().availableSizes(mode, state);
    }
    QString iconName() override { return Icon().name(); }
    // Answers without making the icon: until the first use it counts as not null, even if the
    // recipe later yields an empty one.
    bool isNull() override { return made_ && icon_.isNull(); }
    // A copy taken before the first use runs the recipe again for itself; one taken after shares
    // the icon made.
    QIconEngine* clone() const override { return new DeferredIconEngine(*this); }
    QString key() const override { return QStringLiteral("DeferredIconEngine"); }

private:
    const QIcon& Icon() {
        if (!made_) {
            icon_ = make_();
            // A flag of its own, since an empty icon is a result too and must not be asked for
            // again.
            made_ = true;
        }
        return icon_;
    }

    std::function<QIcon()> make_;
    QIcon icon_;
    bool made_ = false;
};

}  // namespace

QIcon DeferredIconStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const {
    // What the icon is asked with is kept as it is now: the option's common
    // part (direction, palette, state), the widget while it lives.
    const std::shared_ptr<const QStyleOption> asked = option ? std::make_shared<QStyleOption>(*option) : nullptr;
    // The icon may outlive both the widget and the style, so each is held by a pointer that turns
    // null with its object.
    QPointer<const QWidget> owner(widget);
    QPointer<const DeferredIconStyle> style(this);
    return QIcon(new DeferredIconEngine([icon, asked, owner, style] {
        // Naming QProxyStyle skips this override, which would only return another deferred icon.
        return style ? style->QProxyStyle::standardIcon(icon, asked.get(), owner.data()) : QIcon();
    }));
}

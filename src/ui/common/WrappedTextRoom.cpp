#include "common/WrappedTextRoom.h"

#include <QEvent>
#include <QLabel>

#include <algorithm>

namespace {

class TextRoom : public QObject {
public:
    explicit TextRoom(QLabel* label) : QObject(label), label_(label) {
        setObjectName(kName);
        label->installEventFilter(this);
    }

    void SetTexts(QStringList texts) {
        texts_ = std::move(texts);
        Reserve();
    }

    static constexpr char kName[] = "wrappedTextRoom";

    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type kind = event->type();
        if (watched == label_ && (kind == QEvent::Resize || kind == QEvent::FontChange || kind == QEvent::Show))
            Reserve();
        return QObject::eventFilter(watched, event);
    }

private:
    // The height the label needs for text at its width, measured as the label measures itself.
    int HeightFor(const QString& text) const {
        QLabel probe;
        probe.setFont(label_->font());
        probe.setWordWrap(true);
        probe.setTextFormat(label_->textFormat());
        probe.setContentsMargins(label_->contentsMargins());
        probe.setMargin(label_->margin());
        probe.setIndent(label_->indent());
        probe.setFrameStyle(label_->frameStyle());
        probe.setText(text);
        return probe.heightForWidth(label_->width());
    }

    // A label not shown yet has no width of its own (a new one is 100 pixels
    // wide), nor has one in a window narrower than its least width: a size
    // the window manager may tell for a moment as it frames the window (far
    // narrower than its least, a line high). The room reserved at such a width
    // would stretch the window far beyond what it needs, and a window does
    // not shrink back once the room is given up. (At one and a half times
    // the dots per inch the least width may be rounded a pixel short.)
    void Reserve() {
        const QWidget* window = label_->window();
        if (!label_->isVisible() || window->width() + 1 < window->minimumWidth()) return;
        int need = 0;
        for (const QString& text : texts_) need = std::max(need, HeightFor(text));
        if (need != label_->minimumHeight()) label_->setMinimumHeight(need);
    }

    QLabel* label_;
    QStringList texts_;
};

}  // namespace

void ReserveRoomForTexts(QLabel* label, const QStringList& texts) {
    auto* room = dynamic_cast<TextRoom*>(label->findChild<QObject*>(TextRoom::kName, Qt::FindDirectChildrenOnly));
    if (!room) room = new TextRoom(label);
    room->SetTexts(texts);
}

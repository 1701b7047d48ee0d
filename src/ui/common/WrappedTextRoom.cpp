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
    // wide): the room reserved for that would stretch its window far beyond
    // what it needs once shown, so it is reserved as the label is shown.
    void Reserve() {
        if (!label_->isVisible()) return;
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

#include "common/WholeTextOnFocus.h"

#include <QEvent>
#include <QLineEdit>
#include <QObject>
#include <QTimer>

namespace {

class WholeTextOnFocus : public QObject {
public:
    explicit WholeTextOnFocus(QLineEdit& box) : QObject(&box) { box.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            // A click places the cursor after this event, so the selection
            // waits for the events queued now; keys typed meanwhile win.
            auto* box = static_cast<QLineEdit*>(watched);
            QTimer::singleShot(0, box, [box, text = box->text()] {
                if (box->hasFocus() && box->text() == text) box->selectAll();
            });
        }
        return false;
    }
};

}  // namespace

void SelectWholeTextOnFocus(QLineEdit& box) { new WholeTextOnFocus(box); }

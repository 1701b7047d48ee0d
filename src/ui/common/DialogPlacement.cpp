#include "common/DialogPlacement.h"

#include "common/AppEventFilter.h"
#include "common/ScreenPlacement.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMargins>
#include <QScreen>
#include <QTimer>
#include <QVariant>
#include <QWindow>

#include <algorithm>

namespace {

// The widest frame the window manager gave a window seen framed, side by
// side (a window that can be resized has a handle at its foot): Qt may forget
// a hidden window's frame, and a dialog may come up with every other window
// hidden.
QMargins& FramesSeen() {
    static QMargins frame;
    return frame;
}

void SeeFrame(const QMargins& frame) {
    QMargins& seen = FramesSeen();
    seen = {std::max(seen.left(), frame.left()), std::max(seen.top(), frame.top()),
            std::max(seen.right(), frame.right()), std::max(seen.bottom(), frame.bottom())};
}

// The frame a dialog about to be shown will get: its own, another shown
// window's, or the widest seen.
QMargins ExpectedFrame(const QDialog& dialog) {
    const QMargins frame = FrameAround(dialog);
    if (frame.isNull()) return FramesSeen();
    SeeFrame(frame);
    return frame;
}

// Qt centres a dialog as it shows it by moving it to where its frame should
// be; but the dialog's window exists by then, and a window that exists is
// moved by its inside, so a dialog never framed yet lands lower and to the
// right by its frame, and one pushed against the top of the screen has its
// title bar above it. So the dialog is placed here, by its inside: centred
// over its owner, or where it is; in either case moved by the least that
// brings its whole frame onto the screen's free area.
void PlaceDialog(QDialog& dialog, bool centred) {
    // A box shown before the main window (a second copy's refusal) is
    // centred on the screen, not over a window the user cannot see.
    const QWidget* owner = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
    if (owner && !owner->isVisible()) owner = nullptr;
    const QScreen* screen = owner ? owner->screen() : dialog.screen();
    if (!screen) return;
    const QMargins frame = ExpectedFrame(dialog);
    QRect outer = dialog.geometry().marginsAdded(frame);
    if (centred) outer.moveCenter(owner ? ShownFrame(*owner).center() : screen->availableGeometry().center());
    // Only moved: a dialog larger than the area keeps its size, its top left on the area.
    outer = FrameOnFreeArea(outer, *screen, outer.size());
    const QPoint inside = outer.topLeft() + QPoint(frame.left(), frame.top());
    // QWidget::move adds the frame Qt knows for the window to the point.
    if (inside != dialog.geometry().topLeft()) dialog.move(dialog.pos() + inside - dialog.geometry().topLeft());
}

// Set while a dialog placed here is shown: centring until its window is
// first shown on the screen, as its size may change as it shows (a message
// box lays its text out then), and only kept on the screen after that. (At a
// fractional scale centring again once shown moves it by a rounded pixel,
// and a move sent while the window manager sizes the window can bring back
// a size it had before.)
const char* const kPlaced = "placedAsShown";
enum Placing { kCentring = 1, kShown };

bool Centring(const QDialog& dialog) { return dialog.property(kPlaced).toInt() == kCentring; }

class DialogPlacer : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::Expose && watched->isWindowType()) {
            SeeFrame(static_cast<QWindow*>(watched)->frameMargins());
            // Framed at last: the frame guessed before is known now.
            if (QDialog* dialog = PlacedDialogShownIn(watched)) {
                PlaceDialog(*dialog, false);
                dialog->setProperty(kPlaced, kShown);
            }
            return QObject::eventFilter(watched, event);
        }
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (!dialog || !dialog->isWindow() || dialog->testAttribute(Qt::WA_DontShowOnScreen))
            return QObject::eventFilter(watched, event);
        if (type == QEvent::Show && !event->spontaneous() && !dialog->testAttribute(Qt::WA_Moved)) {
            PlaceDialog(*dialog, true);
            dialog->setAttribute(Qt::WA_Moved);
            dialog->setProperty(kPlaced, kCentring);
            // Placed here, not by the program: shown again, it is centred again.
            QTimer::singleShot(0, dialog, [dialog] { dialog->setAttribute(Qt::WA_Moved, false); });
        } else if (type == QEvent::Hide && !event->spontaneous()) {
            dialog->setProperty(kPlaced, QVariant());
        } else if (type == QEvent::Resize && dialog->isVisible() && dialog->property(kPlaced).isValid()) {
            // A size it gives itself as it shows (a message box fitting its
            // text) is centred again. One the window manager gives, or one it
            // takes later (a hint label's room reserved at its width), keeps
            // it on the screen.
            PlaceDialog(*dialog, Centring(*dialog) && !event->spontaneous());
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // The dialog placed here that is shown in the window, if any.
    static QDialog* PlacedDialogShownIn(QObject* window) {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->windowHandle() == static_cast<QWindow*>(window) && widget->isVisible() &&
                widget->property(kPlaced).isValid())
                return qobject_cast<QDialog*>(widget);
        return nullptr;
    }
};

}  // namespace

void KeepDialogsOnScreen() { InstallAppEventFilterOnce<DialogPlacer>(); }

QMargins WidestFrameSeen() { return FramesSeen(); }

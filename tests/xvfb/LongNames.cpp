/*
 * Builds long file names for tests and checks, on a live X display, that a tool tip shows such a
 * name whole. Qt measures widgets in its own units while the mouse and window measurements use the
 * X server's pixels, so points and areas are scaled by the widget's device pixel ratio first. The
 * tip check hides any old tip, moves the mouse, waits for the name to appear, measures the tip and
 * hides it again, returning its findings as text.
 */
#include "LongNames.h"

#include "DisplayUser.h"
#include "EndToEndProgram.h"
#include "ShownWindow.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QToolTip>
#include <QWidget>
#include <QWindow>

#include <cmath>

std::string LongName(size_t length, const std::string& extension) {
    std::string name = "Riverside-open-";
    while (name.size() + extension.size() + 6 < length) name += "round-" + std::to_string(name.size() % 10);
    // The loop stops at or past this size, so the resize only cuts: for 181 and ".pgn" the name
    // grows to 176 and is cut to 171, and "-final" and the extension bring it to 181. length must
    // be at least the extension's size plus 6, as the subtraction is unsigned.
    name.resize(length - extension.size() - 6, 'x');
    return name + "-final" + extension;
}

QPoint OnScreen(const QWidget& widget, QPoint at) {
    const QPointF global = widget.mapToGlobal(at) * widget.devicePixelRatioF();
    return QPoint(int(std::lround(global.x())), int(std::lround(global.y())));
}

QPoint Middle(const QWidget& widget) { return OnScreen(widget, widget.rect().center()); }

QRect FreeAreaOnScreen(const QWidget& widget) {
    const double ratio = widget.devicePixelRatioF();
    const QRect free = widget.screen()->availableGeometry();
    return QRect(QPoint(int(std::lround(free.x() * ratio)), int(std::lround(free.y() * ratio))),
                 QSize(int(std::lround(free.width() * ratio)), int(std::lround(free.height() * ratio))));
}

namespace {

// The tool tip shown now, if any.
QLabel* ShownTip() {
    // QTipLabel is private to Qt, so it is found by its class name.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("QTipLabel") && w->isVisible()) return qobject_cast<QLabel*>(w);
    return nullptr;
}

}  // namespace

std::vector<std::string> TipFaults(QPoint at, const QString& name) {
    const std::string told = name.left(12).toStdString() + "...";
    QToolTip::hideText();
    // A tip left over could be taken for the new one, so the check ends here.
    if (!PumpUntil([] { return !ShownTip(); }, 10)) return {"the tip shown before stays"};
    // Two moves, so that the mouse comes to rest at the point wherever it was.
    DisplayUser::MoveMouse(at + QPoint(2, 0));
    DisplayUser::MoveMouse(at);
    QLabel* tip = nullptr;
    std::optional<QRect> shown;
    // Line breaks are taken out first, so a name wrapped over several lines still matches. tip is
    // set even when the text differs, which lets the message below quote it.
    auto whole = [&] { return (tip = ShownTip()) && QString(tip->text()).remove('\n').contains(name); };
    // shown is measured only once the text matches, and the wait succeeds only when it holds a
    // value.
    if (!PumpUntil([&] { return whole() && (shown = MeasureMapped(tip->windowHandle()->winId())); }, 10))
        return {"no tool tip shows " + told + (tip ? "; it shows " + tip->text().left(40).toStdString() : "")};
    std::vector<std::string> faults;
    const QRect screen = DisplayUser::Screen();
    if (!screen.contains(*shown))
        faults.push_back("the tip of " + told + " at " + Describe(*shown) + " leaves the screen " + Describe(screen));
    if (tip->sizeHint().width() > tip->width() || tip->sizeHint().height() > tip->height())
        faults.push_back("the tip of " + told + " cuts its lines");
    // Gone again, so that it covers no control the user clicks next.
    QToolTip::hideText();
    if (!PumpUntil([] { return !ShownTip(); }, 10)) faults.push_back("the tip of " + told + " stays");
    return faults;
}

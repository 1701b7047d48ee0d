#include "FormLayoutCheck.h"

#include "common/ScreenPlacement.h"
#include "common/WidestText.h"
#include "common/WindowTitleFit.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <QWindow>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <regex>
#include <sstream>
#include <utility>

namespace {

// Under a fractional scale (one and a half) Qt rounds a window's size from
// its own pixels to the display's and back, which may take one of its own
// pixels off what the layout gave: a fraction of a display pixel that cuts
// nothing, so that much is let pass.
int RoundingSlack(const QWidget& w) {
    const qreal ratio = w.devicePixelRatioF();
    return ratio != std::floor(ratio) ? 1 : 0;
}

// Widgets inside these are laid out by Qt itself, not by the form.
bool InsideComposite(const QWidget* w, const QWidget* form) {
    for (const QWidget* p = w->parentWidget(); p && p != form; p = p->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(p) || qobject_cast<const QComboBox*>(p) ||
            qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QTabBar*>(p) ||
            qobject_cast<const QToolBar*>(p) || qobject_cast<const QMenuBar*>(p) ||
            qobject_cast<const QStatusBar*>(p))
            return true;
    return false;
}

std::string Name(const QWidget* w) {
    std::string name = w->objectName().toStdString();
    std::string text;
    if (auto* label = qobject_cast<const QLabel*>(w)) text = label->text().toStdString();
    if (auto* button = qobject_cast<const QAbstractButton*>(w)) text = button->text().toStdString();
    if (auto* box = qobject_cast<const QGroupBox*>(w)) text = box->title().toStdString();
    if (name.empty()) name = w->metaObject()->className();
    return text.empty() ? name : name + " \"" + text + "\"";
}

std::string Size(QSize s) { return std::to_string(s.width()) + "x" + std::to_string(s.height()); }

std::string Describe(const QRect& r) { return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + Size(r.size()); }

// The room the control's text needs, or an empty size when it has no text to judge.
QSize TextNeed(const QWidget* w) {
    if (auto* label = qobject_cast<const QLabel*>(w)) {
        if (label->text().isEmpty()) return {};
        if (label->wordWrap()) return {1, label->heightForWidth(label->width())};
        return label->minimumSizeHint();
    }
    if (qobject_cast<const QPushButton*>(w) || qobject_cast<const QCheckBox*>(w) ||
        qobject_cast<const QRadioButton*>(w)) {
        if (static_cast<const QAbstractButton*>(w)->text().isEmpty()) return {};
        return w->minimumSizeHint();
    }
    // A group box's least size holds its title as well as its controls.
    if (auto* box = qobject_cast<const QGroupBox*>(w)) return box->title().isEmpty() ? QSize() : box->minimumSizeHint();
    return {};
}

// The widest text a number box accepts, or an empty text for a box that is no number box.
QString WidestValue(const QWidget* w) {
    auto withAffixes = [](const auto* box, const QString& a, const QString& b) {
        const QString widest = box->fontMetrics().horizontalAdvance(a) >= box->fontMetrics().horizontalAdvance(b) ? a : b;
        return box->prefix() + widest + box->suffix();
    };
    if (auto* box = qobject_cast<const QSpinBox*>(w))
        return withAffixes(box, box->locale().toString(box->minimum()), box->locale().toString(box->maximum()));
    if (auto* box = qobject_cast<const QDoubleSpinBox*>(w))
        return withAffixes(box, box->locale().toString(box->minimum(), 'f', box->decimals()),
                           box->locale().toString(box->maximum(), 'f', box->decimals()));
    if (qobject_cast<const QLineEdit*>(w)) return w->property(kWidestText).toString();
    return {};
}

// What is wrong with the number box w, if it is one: its widest accepted value does not show in full.
std::string NumberFault(const QWidget* w) {
    const QString widest = WidestValue(w);
    if (widest.isEmpty()) return {};
    const auto* edit = qobject_cast<const QLineEdit*>(w);
    if (!edit) edit = w->findChild<const QLineEdit*>();
    if (!edit) return {};
    const int need = edit->fontMetrics().horizontalAdvance(widest);
    const int room = ShownTextRoom(*edit);
    if (need <= room + RoundingSlack(*w)) return {};
    return Name(w) + " shows " + std::to_string(room) + " px of its widest value \"" + widest.toStdString() +
           "\", which needs " + std::to_string(need);
}

// Where the X server shows the window's inside, in the display's pixels;
// nothing when it is not viewable. Qt learns the place the window manager
// gave a window only from the manager's later notice, which a busy manager
// may send long after it framed the window.
std::optional<QPoint> InsideOnServer(const QWidget& window) {
    const std::string command = "xwininfo -id " + std::to_string(window.winId()) + " 2>/dev/null";
    std::string info;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) info.append(buffer, n);
        pclose(pipe);
    }
    std::smatch x, y;
    if (info.find("Map State: IsViewable") == std::string::npos ||
        !std::regex_search(info, x, std::regex("Absolute upper-left X:\\s+(-?\\d+)")) ||
        !std::regex_search(info, y, std::regex("Absolute upper-left Y:\\s+(-?\\d+)")))
        return std::nullopt;
    return QPoint(std::stoi(x[1]), std::stoi(y[1]));
}

// Whether Qt puts the window's inside where the X server shows it (within Qt's rounding).
bool QtKnowsThePlace(const QWidget& window) {
    const std::optional<QPoint> shown = InsideOnServer(window);
    if (!shown) return false;
    const QPoint qt = window.geometry().topLeft() * window.devicePixelRatioF();
    return std::abs(qt.x() - shown->x()) <= 1 && std::abs(qt.y() - shown->y()) <= 1;
}

}  // namespace

// A line edit's width less its frame and margins, which its size hint adds
// to the 17 letters it asks room for.
int ShownTextRoom(const QLineEdit& edit) {
    const int chrome = edit.sizeHint().width() - 17 * edit.fontMetrics().horizontalAdvance(QLatin1Char('x'));
    return edit.width() - chrome;
}

void WaitUntilLaidOut(QWidget& widget) {
    QApplication::processEvents();
    if (QGuiApplication::platformName() != "xcb") return;
    // A window inside another (a project window in the main window's area)
    // has no frame of its own: the manager frames the window it lies in.
    QWidget& window = *widget.window();
    QElapsedTimer clock;
    clock.start();
    auto place = [&] { return std::pair(ShownFrame(window), widget.geometry()); };
    auto last = place();
    qint64 heldSince = 0;
    bool framed = false, sized = false, placed = false;
    QSize least;
    // The frame is known once the manager has framed the window; a size
    // it gives afterwards shows as a new geometry. A window manager with
    // little time to run (a machine busy several times over) may take
    // seconds for it; the wait ends as soon as the window is laid out.
    while (clock.elapsed() < 60000) {
        QTest::qWait(20);
        const auto now = place();
        if (now != last) {
            last = now;
            heldSince = clock.elapsed();
            continue;
        }
        // (Until the manager has told its frame, Qt may give an empty one.)
        framed = window.windowHandle() && window.windowHandle()->isExposed() &&
                 now.first.contains(window.geometry()) && now.first != window.geometry();
        // A size below the widget's minimum, or its layout's, is one the
        // manager has not finished with yet; one that stays is judged after the wait.
        least = widget.minimumSize();
        if (widget.layout()) least = least.expandedTo(widget.layout()->totalMinimumSize());
        const int slack = RoundingSlack(widget);
        sized = widget.width() + slack >= least.width() && widget.height() + slack >= least.height();
        if (framed && sized && clock.elapsed() - heldSince >= 200) {
            placed = QtKnowsThePlace(window);
            if (placed) return;
            heldSince = clock.elapsed();
        }
    }
    // A size that stays below the least is judged by the checks that follow;
    // a window the manager never framed cannot be judged as shown.
    std::ostringstream seen;
    seen << widget.objectName().toStdString() << " not laid out in 60 s: framed " << framed << ", placed as shown " << placed << ", exposed "
         << (window.windowHandle() && window.windowHandle()->isExposed()) << ", frame " << Describe(ShownFrame(window))
         << ", inside " << Describe(window.geometry()) << ", size " << Size(widget.size()) << " of least "
         << Size(least) << ", last change at " << heldSince << " ms";
    if (framed && placed) qWarning() << seen.str().c_str();
    else ADD_FAILURE() << seen.str();
}

std::vector<double> FontScales() {
    if (QGuiApplication::primaryScreen()->devicePixelRatio() > 1) return {1.0};
    return {1.0, 1.5};
}

ScaledAppFont::ScaledAppFont(double scale) : original_(QApplication::font()) {
    QFont font = original_;
    font.setPointSizeF(original_.pointSizeF() * scale);
    QApplication::setFont(font);
}

ScaledAppFont::~ScaledAppFont() { QApplication::setFont(original_); }

std::vector<std::string> LayoutFaults(QWidget& form) {
    std::vector<std::string> faults;
    const int slack = RoundingSlack(form);
    if (form.isWindow()) {
        const QRect frame = ShownFrame(form);
        const QRect screen = form.screen()->availableGeometry();
        if (!screen.contains(frame)) {
            std::ostringstream s;
            s << "the window " << Describe(frame) << " (inside " << Describe(form.geometry()) << ", least "
              << Size(form.minimumSize()) << ") does not lie on the screen's free area " << Size(screen.size());
            faults.push_back(s.str());
        }
        const int need = TitleBarWidth(form.windowTitle());
        if (need > form.width() + slack)
            faults.push_back("the title \"" + form.windowTitle().toStdString() + "\" needs " + std::to_string(need) +
                             " px, the window is " + std::to_string(form.width()) + " px wide");
    }
    for (QWidget* w : form.findChildren<QWidget*>()) {
        if (w->isWindow() || !w->isVisibleTo(&form) || InsideComposite(w, &form)) continue;
        const QRect inParent = w->geometry();
        const QRect parent = w->parentWidget()->rect();
        // A control of no size shows nothing; only its text, if any, is judged.
        if (!inParent.isEmpty() && !parent.adjusted(-slack, -slack, slack, slack).contains(inParent)) {
            std::ostringstream s;
            s << Name(w) << " lies outside " << Name(w->parentWidget()) << ": " << inParent.x() << ","
              << inParent.y() << " " << Size(inParent.size()) << " in " << Size(parent.size());
            faults.push_back(s.str());
        }
        const QSize need = TextNeed(w);
        if (need.isValid() && (need.width() > w->width() + slack || need.height() > w->height() + slack))
            faults.push_back(Name(w) + " needs " + Size(need) + " for its text, has " + Size(w->size()));
        if (std::string fault = NumberFault(w); !fault.empty()) faults.push_back(fault);
    }
    return faults;
}

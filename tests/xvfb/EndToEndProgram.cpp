#include "EndToEndProgram.h"

#include "BuiltProgram.h"
#include "EndToEndPlatform.h"
#include "project/Startup.h"
#include "main/MainProjectDialogs.h"
#include "main/WindowLinks.h"
#include "main/frmMain.h"
#include "project/ProjectDialogs.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

// Qt's own route for a key press to the shortcuts of the window in front
// (the one its test library uses); exported by Qt GUI.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                               const QString& text = QString(), bool autorep = false,
                                               ushort count = 1);

namespace {

QApplication* theApplication = nullptr;
std::string settingsFolder;

// Removes the application object and the settings folder when the tests end.
class ApplicationEnvironment : public ::testing::Environment {
public:
    void TearDown() override {
        if (theApplication) {
            for (QWidget* w : QApplication::topLevelWidgets()) w->deleteLater();
            QApplication::processEvents();
            delete theApplication;
            theApplication = nullptr;
        }
        if (!settingsFolder.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(settingsFolder, ec);
        }
    }
};
[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

}  // namespace

void EnsureApplication() {
    // Other tests of this program may have made it already.
    if (QApplication::instance()) return;
    std::string pattern = (std::filesystem::temp_directory_path() / "kordane-settings-XXXXXX").string();
    if (mkdtemp(pattern.data())) {
        settingsFolder = pattern;
        // The main window's place goes here, not into the user's own settings.
        setenv("XDG_CONFIG_HOME", settingsFolder.c_str(), 1);
    }
    // As in the program: Chromium refuses its sandbox as root.
    if (geteuid() == 0) qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox");
    static int argc = 1;
    static char name[] = "xvfb_tests";
    static char* argv[] = {name, nullptr};
    theApplication = new QApplication(argc, argv);
}

void Pump(int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

bool PumpUntil(const std::function<bool()>& done, int seconds) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > seconds * 1000) return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

EndToEndProgram::EndToEndProgram(EndToEndPlatform& platform) {
    SetPlatform(&platform);
    main_ = std::make_unique<frmMain>();
    platform.SetMainWindow(main_.get());
    main_->endProgram = [this] { ended_ = true; };
    dialogs_ = std::make_unique<MainProjectDialogs>(*main_);
    LinkWindows(*main_, *dialogs_);
}

EndToEndProgram::~EndToEndProgram() {
    if (!ended_) Close();
    SetProjectDialogs(nullptr);
    main_.reset();
    dialogs_.reset();
    Pump(50);
}

bool EndToEndProgram::Start() {
    bool go = Main();
    Pump(100);
    return go;
}

QAction& EndToEndProgram::Command(const std::string& name) {
    QAction* action = main_->Item(name);
    if (!action) {
        ADD_FAILURE() << "the main window has no command " << name;
        throw std::runtime_error("no command " + name);
    }
    return *action;
}

QWidget* EndToEndProgram::TakeKeys() {
    // The keys go to the window the user works in: with a window manager the
    // main window's activation may bring back another child window, so the
    // child that was active is made active again and takes the keys.
    QMdiSubWindow* child = main_->MdiArea()->activeSubWindow();
    // A window the program has just shown (the preview) may take the focus
    // from the window manager a moment after the main window got it back, on
    // a busy machine; so the main window must keep it for a while. The window
    // manager is asked again every few seconds, as a user clicks the window
    // again, and from the second time on as a task bar asks, which it does
    // not put off: asked at every look, the requests only queue up behind
    // each other in a window manager that has little time to run.
    QElapsedTimer held, asked;
    int asks = 0;
    const bool active = PumpUntil([&] {
        if (QApplication::activeWindow() != main_.get()) {
            if (!asked.isValid() || asked.elapsed() >= 3000) {
                // On a busy machine Qt may miss the focus coming back to the
                // main window as a dialog closes, and keep the dialog as the
                // active window while the X server has given the main window
                // the focus; asking again then changes nothing.
                const std::string main = std::to_string(main_->winId()) + "\n";
                if (asks > 0 && CommandOutput("xdotool getwindowfocus") == main)
                    QApplication::setActiveWindow(main_.get());
                if (asks++ == 0) main_->activateWindow();
                else CommandOutput("xdotool windowactivate " + std::to_string(main_->winId()) + " 2>&1");
                asked.start();
            }
            held.invalidate();
            return false;
        }
        if (!held.isValid()) held.start();
        return held.elapsed() >= 200;
    }, 60);
    if (!active) {
        QWidget* now = QApplication::activeWindow();
        ADD_FAILURE() << "the main window did not take the keys; active: "
                      << (now ? now->objectName().toStdString() + " " + std::to_string(now->winId()) : "none")
                      << ", main " << main_->winId() << ", X focus "
                      << CommandOutput("xdotool getwindowfocus 2>&1") << " asks " << asks;
    }
    if (child && main_->MdiArea()->activeSubWindow() != child) main_->MdiArea()->setActiveSubWindow(child);
    // The child's own activation work (its keys, its buttons) runs just after.
    Pump(50);
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : main_.get();
    if (child && child->widget() && !child->widget()->isAncestorOf(target)) {
        QWidget* inside = child->widget()->focusWidget();
        target = inside ? inside : child->widget();
    }
    return target;
}

void EndToEndProgram::Press(const QKeySequence& keys) {
    QKeyCombination combination = keys[0];
    QWidget* target = TakeKeys();
    if (qt_sendShortcutOverrideEvent(target, 0, combination.key(), combination.keyboardModifiers())) return;
    QKeyEvent press(QEvent::KeyPress, combination.key(), combination.keyboardModifiers());
    QApplication::sendEvent(target, &press);
}

void EndToEndProgram::PressOnDisplay(const std::string& keys) {
    TakeKeys();
    const std::string command = "xdotool key " + keys + " 2>&1";
    if (const std::string problem = CommandOutput(command); !problem.empty())
        ADD_FAILURE() << command << ": " << problem;
}

void ClickOnDisplay(QWidget& widget, const QPoint& inside) {
    // The X server counts its own pixels: Qt's times the display's scale.
    const QPointF native = QPointF(widget.mapToGlobal(inside)) * widget.devicePixelRatioF();
    const QPoint at(int(std::lround(native.x())), int(std::lround(native.y())));
    const std::string command =
        "xdotool mousemove " + std::to_string(at.x()) + " " + std::to_string(at.y()) + " click 1 2>&1";
    if (const std::string problem = CommandOutput(command); !problem.empty())
        ADD_FAILURE() << command << ": " << problem;
}

void ClickCloseBoxOnDisplay(QMdiSubWindow& window) { ClickTitleBarButtonOnDisplay(window, QStyle::SC_TitleBarCloseButton); }

void ClickProjectCloseBox(EndToEndProgram& program) {
    QMdiSubWindow* window = program.Window().MdiArea()->activeSubWindow();
    if (!window) return ADD_FAILURE() << "no project window";
    // The scripted boxes take no time: a click right after the last one on
    // the same spot would be the second half of a double click.
    Pump(QApplication::doubleClickInterval() + 100);
    ClickCloseBoxOnDisplay(*window);
}

void ClickTitleBarButtonOnDisplay(QMdiSubWindow& window, QStyle::SubControl button) {
    QStyleOptionTitleBar option;
    option.initFrom(&window);
    option.subControls = QStyle::SC_All;
    option.titleBarFlags = window.windowFlags();
    option.titleBarState = int(window.windowState());
    option.text = window.windowTitle();
    if (window.isActiveWindow() && window.mdiArea() && window.mdiArea()->activeSubWindow() == &window) {
        option.state |= QStyle::State_Active;
        option.titleBarState |= QStyle::State_Active;
    }
    const int border = 4;
    const int height = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, &window) - border;
    option.rect = QRect(border, border, window.width() - 2 * border, height);
    ClickOnDisplay(window, window.style()
                               ->subControlRect(QStyle::CC_TitleBar, &option, button, &window)
                               .center());
}

bool EndToEndProgram::Close() {
    main_->close();
    Pump(50);
    return ended_;
}

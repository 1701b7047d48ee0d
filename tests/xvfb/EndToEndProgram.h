#pragma once

#include <QKeySequence>
#include <QStyle>

#include <functional>
#include <memory>
#include <string>

class EndToEndPlatform;
class MainProjectDialogs;
class QAction;
class QMdiSubWindow;
class QPoint;
class QWidget;
class frmMain;

// The program as its main() puts it together: the main window, the project
// road's dialogs and the links between the windows, on the given platform;
// Start runs the start-up routine. The event loop is the test's: it triggers
// commands and presses keys, and the modal dialogs run their own loops.
class EndToEndProgram {
public:
    explicit EndToEndProgram(EndToEndPlatform& platform);
    ~EndToEndProgram();

    // Start-up; false when the program would end at once.
    bool Start();
    frmMain& Window() { return *main_; }
    // A menu command or toolbar button of the main window (the test fails when missing).
    QAction& Command(const std::string& name);
    // Presses a key combination in the main window, as the keyboard would deliver it.
    void Press(const QKeySequence& keys);
    // Presses keys (xdotool key names, as "F2") on the X server once the main
    // window is active there, as the user's keyboard does.
    void PressOnDisplay(const std::string& keys);
    // Closes the main window; true when the exit sequence ran to its end.
    bool Close();
    bool Ended() const { return ended_; }

private:
    // Makes the main window active and answers the widget that takes the keys.
    QWidget* TakeKeys();

    std::unique_ptr<frmMain> main_;
    std::unique_ptr<MainProjectDialogs> dialogs_;
    bool ended_ = false;
};

// The one application object of the test program, made on the real display
// at its first use unless another test made it; the per-user settings store
// is a temporary folder.
void EnsureApplication();
// Lets queued events run for at least ms milliseconds.
void Pump(int ms);
// Runs events until done() holds or seconds pass; answers done().
bool PumpUntil(const std::function<bool()>& done, int seconds);
// Clicks the mouse on the X server at a point inside widget. It does not wait
// for the pointer to arrive: it may be there already, and the server keeps the order.
void ClickOnDisplay(QWidget& widget, const QPoint& inside);
// Clicks the close box in the title bar that the MDI area draws for a
// document window, measured as the window paints its title bar.
void ClickCloseBoxOnDisplay(QMdiSubWindow& window);
// Clicks the close box of the program's active project window, a double
// click's time after the last click, as a user's clicks lie a box's answer apart.
void ClickProjectCloseBox(EndToEndProgram& program);
// Likewise another button of that title bar (as QStyle::SC_TitleBarMaxButton).
void ClickTitleBarButtonOnDisplay(QMdiSubWindow& window, QStyle::SubControl button);

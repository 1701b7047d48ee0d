#include "BuiltProgram.h"
#include "EndToEndRoad.h"
#include "ShownWindow.h"
#include "TestAppFolder.h"

#include "core/SharedState.h"
#include "main/frmMain.h"
#include "styleeditor/frmCssFloat.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QWindow>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// What a window's title bar takes of the screen, in the display's pixels.
QRect TitleBar(const ShownWindow& w) { return QRect(w.frame.topLeft(), QPoint(w.frame.right(), w.inside.top() - 1)); }

// A document window's caption, in the display's pixels.
QRect Caption(QMdiSubWindow& sub) {
    const double ratio = sub.window()->windowHandle()->devicePixelRatio();
    const QPoint top = sub.mapToGlobal(QPoint(0, 0)), inside = sub.widget()->mapToGlobal(QPoint(0, 0));
    return QRect(top * ratio, QPoint(top.x() + sub.width(), inside.y()) * ratio - QPoint(1, 1));
}

}  // namespace

// On a first start the CSS text window opens whole on the screen, clear of
// the main window's title bar and of the stylesheet window's caption, and
// stays where it is while other document windows take turns.
TEST_F(EndToEndRoad, CssTextWindowOpensClearOfTheMainWindowsTopAndStays) {
    EndToEndProgram& program = FirstRun();
    ASSERT_FALSE(HasFailure());
    NewPageOfWholeFile(program, {"normal"});
    QMdiArea& area = *program.Window().MdiArea();
    QMdiSubWindow* sheet = area.activeSubWindow();
    frmCssFloat* css = CssFloatLoaded();
    ASSERT_TRUE(sheet && css && css->isVisible());
    const std::optional<ShownWindow> main = SettledWindow(program.Window().winId());
    const std::optional<ShownWindow> first = SettledWindow(css->winId());
    ASSERT_TRUE(main && first) << "the windows were not framed";
    const QScreen* screen = program.Window().screen();
    const QRect display(QPoint(0, 0), screen->geometry().size() * screen->devicePixelRatio());
    EXPECT_TRUE(display.contains(first->frame)) << Describe(first->frame);
    EXPECT_FALSE(first->frame.intersects(TitleBar(*main))) << Describe(first->frame) << " over " << Describe(TitleBar(*main));
    EXPECT_FALSE(first->frame.intersects(Caption(*sheet))) << Describe(first->frame) << " over " << Describe(Caption(*sheet));

    // Another project's stylesheet window is active, then the first one again.
    NewPageOfWholeFile(program, {"crosstable", "classic.css"});
    ASSERT_NE(sheet, area.activeSubWindow());
    area.setActiveSubWindow(sheet);
    Pump(200);
    ASSERT_TRUE(css->isVisible());
    const std::optional<ShownWindow> again = SettledWindow(css->winId());
    ASSERT_TRUE(again);
    EXPECT_EQ(Describe(first->frame), Describe(again->frame));
    platform_->GiveUp();
}

namespace {

// Counts the showings of the CSS text window, whenever it is made.
class CssTextShowings : public QObject {
public:
    CssTextShowings() { QApplication::instance()->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->inherits("frmCssFloat")) ++count;
        return false;
    }
};

}  // namespace

// Switched off (closed by its close box in the last run), the CSS text window
// does not flash up while a page opens, and View > CSS Text Window then
// brings it up shown and framed by the window manager.
TEST_F(EndToEndRoad, CssTextWindowSwitchedOffStaysAwayUntilAskedFor) {
    WriteBytes(app / "Resource/kordane.cfg", "bCssBarVisible=False\r\nsPathVantrel=" + standin + "\r\n");
    EndToEndProgram& program = StartProgram();
    ASSERT_TRUE(program.Start());
    CssTextShowings showings;
    NewPageOfWholeFile(program, {"normal"});
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(0, showings.count) << "the CSS text window was shown while switched off";
    ASSERT_TRUE(CssFloatLoaded());
    EXPECT_FALSE(CssFloatLoaded()->isVisible());
    EXPECT_FALSE(program.Command("mnuViewCssTextWindow").isChecked());

    program.Command("mnuViewCssTextWindow").trigger();
    EXPECT_TRUE(CssFloatLoaded()->isVisible());
    EXPECT_TRUE(SettledWindow(CssFloatLoaded()->winId())) << "the CSS text window was not shown and framed";
    platform_->GiveUp();
}

namespace {

// The window's state as the window manager keeps it: "Normal" or "Iconic".
std::string ManagerState(WId window) {
    const std::string out = CommandOutput("xprop -id " + std::to_string(window) + " WM_STATE 2>/dev/null");
    const size_t at = out.find("window state: ");
    return at == std::string::npos ? "" : out.substr(at + 14, out.find('\n', at) - at - 14);
}

}  // namespace

// The main window minimised through the window manager (its title bar's
// button) comes back when a task bar brings it back, with the CSS text
// window beside it, and stays back.
TEST_F(EndToEndRoad, MainWindowMinimisedWithTheCssTextWindowComesBack) {
    EndToEndProgram& program = FirstRun();
    ASSERT_FALSE(HasFailure());
    NewPageOfWholeFile(program, {"normal"});
    frmCssFloat* css = CssFloatLoaded();
    ASSERT_TRUE(css && css->isVisible());
    const WId main = program.Window().winId();
    ASSERT_TRUE(SettledWindow(main) && SettledWindow(css->winId())) << "the windows were not framed";

    CommandOutput("xdotool windowminimize " + std::to_string(main));
    ASSERT_TRUE(PumpUntil([&] { return ManagerState(main) == "Iconic" && program.Window().isMinimized(); }, 20));
    // The stylesheet window, no longer active, takes the CSS text window away.
    PumpUntil([&] { return !css->isVisible(); }, 3);
    // A task bar asks the window manager to activate the window.
    CommandOutput("xdotool windowactivate " + std::to_string(main));
    ASSERT_TRUE(PumpUntil([&] { return ManagerState(main) == "Normal" && css->isVisible(); }, 20))
        << "the main window did not come back: " << ManagerState(main);
    // Whatever the program does as its windows come back has run by now.
    Pump(2000);
    EXPECT_EQ("Normal", ManagerState(main)) << "the main window was minimised again";
    EXPECT_FALSE(program.Window().isMinimized());
    EXPECT_TRUE(css->isVisible() && SettledWindow(css->winId())) << "the CSS text window was not shown again";
    platform_->GiveUp();
}

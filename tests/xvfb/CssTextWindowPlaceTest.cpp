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

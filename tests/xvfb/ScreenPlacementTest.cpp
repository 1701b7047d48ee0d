#include "EndToEndProgram.h"
#include "ShownWindow.h"

#include "common/ScreenPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

// A kept place beyond the screen is brought onto it with the frame that the
// window manager puts around the window: the whole framed window is in
// sight, whether it is placed while shown (its own frame) or before it is
// first shown (the frame of a window already on screen).
TEST(ScreenPlacement, AKeptPlaceBeyondTheScreenIsBroughtOntoItFrameIncluded) {
    EnsureApplication();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const struct {
        const char* name;
        PixelRect kept;
    } places[] = {
        {"beyond the right and bottom edges", {area.right() - 100, area.bottom() - 80, 400, 300}},
        {"larger than the screen", {area.left() - 20, area.top() - 20, area.width() + 40, area.height() + 40}},
        {"beyond the left and top edges", {area.left() - 300, area.top() - 200, 400, 300}},
    };
    QWidget framed;
    framed.setWindowTitle("Already on screen");
    framed.show();
    ASSERT_TRUE(SettledWindow(framed.winId())) << "the window manager did not frame a window";
    for (bool placedWhileShown : {true, false}) {
        for (const auto& place : places) {
            SCOPED_TRACE(std::string(place.name) + (placedWhileShown ? ", placed while shown" : ", placed before"));
            QWidget window;
            window.setWindowTitle("Placed");
            if (placedWhileShown) {
                window.show();
                ASSERT_TRUE(SettledWindow(window.winId()));
            }
            PlaceFrameOnScreen(window, place.kept);
            window.show();
            const std::optional<ShownWindow> shown = SettledWindow(window.winId());
            ASSERT_TRUE(shown);
            EXPECT_NE(shown->frame, shown->inside) << "no frame around the window";
            EXPECT_TRUE(area.contains(shown->frame)) << Describe(shown->frame) << " is not inside " << Describe(area);
        }
    }
}

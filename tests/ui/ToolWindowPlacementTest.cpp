#include "ScriptedPlatform.h"
#include "common/Twips.h"
#include "core/SharedState.h"
#include "main/frmHtmPreview.h"
#include "styleeditor/frmCssFloat.h"

#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

// A tool window opens at its kept place, but never partly out of sight: a
// place kept from a larger screen, or a first start's place on a small or
// scaled desktop, is moved and shrunk onto the screen.
TEST(ToolWindowPlacement, AKeptPlaceBeyondTheScreenIsBroughtOntoIt) {
    ScriptedPlatform p;
    ResetSharedState();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        const char* window;
        std::function<void()> keepPlace;
        std::function<std::unique_ptr<QWidget>()> open;
    } cases[] = {
        {"CSS text window",
         [&] {
             CssBarPositionX = PixelsToTwips(area.right() - 50);
             CssBarPositionY = PixelsToTwips(area.top() + 40);
             CssBarWidth = PixelsToTwips(300);
             CssBarHeight = PixelsToTwips(area.height() + 100);
         },
         [] { return std::unique_ptr<QWidget>(&CssFloat()); }},
        {"preview",
         [&] {
             iHtmPreviewPosX = PixelsToTwips(area.left() + 4);
             iHtmPreviewPosY = PixelsToTwips(area.bottom() - 20);
             iHtmPreviewWidth = PixelsToTwips(area.width() + 200);
             iHtmPreviewHeight = PixelsToTwips(400);
         },
         [] { return std::make_unique<frmHtmPreview>(false); }},
    };
    for (const Case& c : cases) {
        c.keepPlace();
        std::unique_ptr<QWidget> window = c.open();
        EXPECT_TRUE(area.contains(QRect(window->pos(), window->size()))) << c.window;
    }
    ResetSharedState();
}

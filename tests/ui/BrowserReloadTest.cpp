#include "ScriptedPlatform.h"
#include "TestAppFolder.h"

#include "browser/BrowserView.h"
#include "main/frmHtmPreview.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QUrl>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

bool PumpUntil(const std::function<bool()>& done, int ms = 30000) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

}  // namespace

// Refresh while the page last asked for is still on its way (as the run's
// page is when the preview's Refresh has run the converter) ends on that
// page, not on the one shown before it.
TEST(BrowserReload, RefreshWhileAPageIsOnItsWayEndsOnThatPage) {
    ScriptedPlatform p;
    TempDir dir;
    for (const char* name : {"first", "second"})
        WriteBytes(dir / (std::string(name) + ".htm"),
                   std::string("<html><head><title>") + name + "</title></head><body>" + name + "</body></html>");
    frmHtmPreview viewer(true);
    BrowserView& view = *viewer.brwPreview();
    const auto shows = [&](const char* name) {
        return !viewer.Busy() && view.Url() == QUrl::fromLocalFile(QString::fromStdString(dir / name));
    };
    viewer.Navigate(dir / "first.htm");
    ASSERT_TRUE(PumpUntil([&] { return shows("first.htm"); })) << view.Url().toString().toStdString();

    viewer.Navigate(dir / "second.htm");
    viewer.findChild<QAction*>("tbToolBarRefresh")->trigger();
    EXPECT_TRUE(PumpUntil([&] { return shows("second.htm") && view.Title() == "second"; }))
        << view.Url().toString().toStdString() << (viewer.Busy() ? ", loading" : "");
}

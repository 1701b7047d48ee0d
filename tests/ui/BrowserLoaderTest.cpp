#include "browser/BrowserLoader.h"
#include "main/frmHtmPreview.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLibraryInfo>
#include <gtest/gtest.h>

namespace {

bool PumpUntil(const std::function<bool()>& done, int ms = 5000) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

}  // namespace

// The browser engine comes from the library beside the program, loaded when
// the first browser window is made.
TEST(BrowserLoader, BrowserWindowGetsTheEngineFromTheLibraryBesideTheProgram) {
    frmHtmPreview viewer(true);
    QWidget* view = viewer.brwPreview()->Widget();
    EXPECT_TRUE(view->inherits("QWebEngineView")) << view->metaObject()->className();
    EXPECT_EQ(view->objectName(), "brwPreview");
}

// Without a usable library the browser window opens, says why, and answers a
// page as not loaded, so the window's own work goes on.
TEST(BrowserLoader, WithoutItsLibraryTheBrowserWindowSaysWhyAndStillWorks) {
    const QString libraries = QLibraryInfo::path(QLibraryInfo::LibrariesPath);
    const struct {
        QString file;
        QString shown;
    } cases[] = {{"/nonexistent/kordane-browser.so", "/nonexistent/kordane-browser.so is missing."},
                 {libraries + "/libQt6Core.so.6", "KordaneMakeBrowserView"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        SetBrowserLibraryFile(c.file);
        // Back to the real library however this case ends, so later tests get the engine.
        struct Reset {
            ~Reset() { SetBrowserLibraryFile(""); }
        } reset;
        {
            frmHtmPreview viewer(true);
            auto* why = qobject_cast<QLabel*>(viewer.brwPreview()->Widget());
            ASSERT_NE(why, nullptr);
            EXPECT_TRUE(why->text().startsWith("The browser cannot be shown: its library could not be loaded."));
            EXPECT_TRUE(why->text().contains(c.shown)) << why->text().toStdString();

            viewer.Navigate("/tmp/page.htm");
            EXPECT_TRUE(viewer.Busy());
            ASSERT_TRUE(PumpUntil([&] { return !viewer.Busy(); }));
            ASSERT_EQ(viewer.History().size(), 1u);
            EXPECT_EQ(viewer.History().front(), "file:///tmp/page.htm");
            EXPECT_EQ(viewer.windowTitle(), "file:///tmp/page.htm");
        }
    }
}

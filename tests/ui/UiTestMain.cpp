#include "common/DialogPlacement.h"
#include "common/WindowTitleFit.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

// The widget tests share one application object on the offscreen platform,
// whose one screen is as large as a user's desktop (1600 x 1000 at 96 dpi),
// or, with QT_QPA_PLATFORM=xcb, on the X display (the layout tests under a
// window manager). The preview browser is made as the program makes it (see main.cpp).
int main(int argc, char** argv) {
    char config[] = "/tmp/kordane-screen-XXXXXX";
    const bool onDisplay = qgetenv("QT_QPA_PLATFORM") == "xcb";
    const int fd = onDisplay ? -1 : mkstemp(config);
    if (fd >= 0) {
        const std::string screen =
            R"({"screens": [{"name": "Desktop", "x": 0, "y": 0, "width": 1600, "height": 1000,)"
            R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
        const bool written = write(fd, screen.data(), screen.size()) == ssize_t(screen.size());
        close(fd);
        qputenv("QT_QPA_PLATFORM", written ? QByteArray("offscreen:configfile=") + config : "offscreen");
    } else if (!onDisplay) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    if (geteuid() == 0) qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox");
    int rc = 0;
    {
        QApplication app(argc, argv);
        // As the program does at start-up (a test that links the main window's
        // windows does it too): dialogs come up whole on the screen and every
        // window is held to its title's width, so a test meets the same
        // windows alone as after any other test.
        KeepDialogsOnScreen();
        KeepWindowTitlesInFull();
        ::testing::InitGoogleTest(&argc, argv);
        rc = RUN_ALL_TESTS();
    }
    if (fd >= 0) std::remove(config);
    return rc;
}

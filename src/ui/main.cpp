#include "main/frmMain.h"
#include "platform/QtPlatform.h"

#include <QApplication>
#include <unistd.h>

int main(int argc, char** argv) {
    // Chromium refuses to run its sandbox as root; the preview browser needs it off then.
    if (geteuid() == 0) qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox");
    QApplication app(argc, argv);
    QtPlatform qtPlatform;
    SetPlatform(&qtPlatform);

    frmMain mainWindow;
    qtPlatform.SetMainWindow(&mainWindow);
    qtPlatform.ShowMainWindow();
    int rc = app.exec();
    SetPlatform(nullptr);
    return rc;
}

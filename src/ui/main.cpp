#include "common/DeferredIconStyle.h"
#include "core/SharedState.h"
#include "main/MainProjectDialogs.h"
#include "main/frmHtmPreview.h"
#include "main/frmMain.h"
#include "platform/HeapPolicy.h"
#include "platform/QtPlatform.h"
#include "project/ProjectDialogs.h"
#include "project/Startup.h"
#include "main/WindowLinks.h"

#include <QApplication>
#include <unistd.h>

int main(int argc, char** argv) {
    KeepFreedMemoryForReuse();
    // Chromium refuses to run its sandbox as root; the preview browser needs it off then.
    if (geteuid() == 0) qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox");
    // The OpenGL context the browser shares is made when its library loads
    // (browser/BrowserLoader.cpp), not here: that would load OpenGL at every start.
    QApplication app(argc, argv);
    app.setStyle(new DeferredIconStyle);
    QtPlatform qtPlatform;
    SetPlatform(&qtPlatform);

    frmMain mainWindow;
    qtPlatform.SetMainWindow(&mainWindow);
    MainProjectDialogs mainDialogs(mainWindow);
    LinkWindows(mainWindow, mainDialogs);

    int rc = 0;
    if (Main()) rc = app.exec();
    SetProjectDialogs(nullptr);
    EndSharedState();
    SetPlatform(nullptr);
    return rc;
}

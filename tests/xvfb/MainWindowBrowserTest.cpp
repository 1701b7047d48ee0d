/*
 * Runs the main window and its browser preview inside the test process, on a display, and checks
 * what a user would see. Both tests take the same path: make the application, reset the shared
 * state, install a platform bound to a temporary folder, then work with the window in an inner
 * block. The platform and the shared state outlive a test, so each test puts them back at its end.
 * Page loads and script answers arrive through the event loop, so the checks that depend on them
 * come after a wait.
 */
#include "FolderPlatform.h"
#include "Standin.h"
#include "TestAppFolder.h"
#include "core/SharedState.h"
#include "project/Startup.h"
#include "main/MainProjectDialogs.h"
#include "main/WindowLinks.h"
#include "browser/BrowserView.h"
#include "main/frmHtmPreview.h"
#include "main/frmMain.h"
#include "platform/PosixProcess.h"
#include "platform/QtPlatform.h"
#include "project/ProjectDialogs.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QOpenGLContext>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <cstdlib>
#include <unistd.h>

namespace {

// The one application of this test program, made as the program makes it
// unless another test made it first.
void App() {
    // Qt allows one application object in a process. When one exists, the settings folder and
    // browser flags below are left alone too.
    if (QApplication::instance()) return;
    // QApplication keeps a reference to argc and uses argv for as long as it lives, so these must
    // outlast this call.
    static int argc = 1;
    static char name[] = "xvfb_tests";
    static char* argv[] = {name, nullptr};
    // mkdtemp writes the final name over the six X characters, so this has to be a writable
    // string.
    static std::string settings = (std::filesystem::temp_directory_path() / "kordane-main-XXXXXX").string();
    // The main window's place goes to a folder of the test's own.
    if (mkdtemp(settings.data())) setenv("XDG_CONFIG_HOME", settings.c_str(), 1);
    // Chromium refuses to start as root with its sandbox on. The flag has to be in the environment
    // before the browser engine starts.
    if (geteuid() == 0) qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox");
    new QApplication(argc, argv);
}

// Runs the event loop until done() holds or the time is up.
bool WaitFor(const std::function<bool()>& done, int ms = 60000) {
    // The condition is tested on a timer inside a nested loop, so windows, page loads and script
    // callbacks go on meanwhile. With the default 60000 ms and a 20 ms poll, done() may run about
    // 3000 times, so it should be cheap and change nothing.
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done()) loop.quit();
    });
    // With the loop as its context, this timeout is dropped if the wait ends early and the loop is
    // destroyed.
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    poll.start(20);
    loop.exec();
    // Asked once more, so a condition met just as the time ran out still counts.
    return done();
}

}  // namespace

TEST(MainWindowOnDisplay, StartsWithItsMenusAndToolbarInTheNoProjectState) {
    App();
    ResetSharedState();
    TestAppFolder app;
    std::filesystem::create_directories(app / "converter");
    std::string converter = CopyStandinTo(app / "converter");
    // The configuration must be in place before Main() is called.
    WriteBytes(app / "Resource/kordane.cfg", "%\r\nsPathVantrel=" + converter + "\r\nbCssBarVisible=True\r\n");
    FolderPlatform platform(app.Path());
    SetPlatform(&platform);
    {
        frmMain window;
        window.endProgram = [] {};
        platform.SetMainWindow(&window);
        MainProjectDialogs dialogs(window);
        LinkWindows(window, dialogs);

        ASSERT_TRUE(Main());
        ASSERT_TRUE(WaitFor([&] { return window.isVisible(); }));
        EXPECT_EQ(window.windowTitle(), "Kordane");
        EXPECT_TRUE(window.Item("mnuFileNewWebPage")->isEnabled());
        for (const char* item : {"mnuFileClose", "mnuFileSave", "mnuViewPreview", "mnuViewWebpageProperties",
                                 "mnuViewCssTextWindow", "mnuViewPgnEditor"})
            EXPECT_FALSE(window.Item(item)->isEnabled()) << item;
        // Checked although disabled just above: the tick goes with bCssBarVisible=True in the
        // configuration, not with an open project.
        EXPECT_TRUE(window.Item("mnuViewCssTextWindow")->isChecked());
        for (const char* menu : {"mnuStyle", "mnuPage", "mnuLayout", "mnuFormat", "mnuMagazine", "mnuViewer"})
            EXPECT_FALSE(window.Item(menu)->isVisible()) << menu;
        EXPECT_TRUE(window.Button(1)->isVisible());
        EXPECT_EQ(window.Button(1)->toolTip(), "Web Browser");
        for (int b = 2; b <= 22; ++b) EXPECT_FALSE(window.Button(b)->isVisible()) << b;

        window.close();
        EXPECT_TRUE(std::filesystem::exists(app / "Resource/kordane.cfg"));
        // The dialogs object is a local of this block, so the pointer to it is cleared before it
        // is destroyed.
        SetProjectDialogs(nullptr);
    }
    // Cleared only after the block, so the window is destroyed while its platform is still
    // installed.
    SetPlatform(nullptr);
    ResetSharedState();
}

// The preview window shows a page the converter made, and the page's own
// script answers that it has loaded.
TEST(MainWindowOnDisplay, PreviewShowsAPageMadeByTheConverter) {
    App();
    ResetSharedState();
    TestAppFolder app;
    TempDir work;
    FolderPlatform platform(app.Path());
    SetPlatform(&platform);
    std::filesystem::create_directories(work / "converter");
    std::string converter = CopyStandinTo(work / "converter");
    std::filesystem::create_directories(work / "pgn");
    std::filesystem::copy_file(FixturesDir() + "/pgn/club-evening.pgn", work / "pgn/club.pgn");
    // This title is what the page's document.title and the preview's caption are compared with
    // below.
    WriteBytes(work / "style.ini", "% style.ini\r\n[vantrel]\r\nhtmltype = normal\r\ntitletext = \"Club evening\"\r\n");
    ProcessResult run = RunProcessAndWait(converter, {work / "pgn/club.pgn", work / "style.ini", "-x"}, 30000);
    ASSERT_TRUE(run.finished);
    std::string page = work / "pgn/club.htm";
    ASSERT_TRUE(std::filesystem::exists(page)) << ReadBytes(work / "converter/vanlog.txt");
    {
        frmMain window;
        window.endProgram = [] {};
        platform.SetMainWindow(&window);
        window.show();

        NavigatePreview(page);
        ShowPreview();
        frmHtmPreview* preview = frmHtmPreview::PreviewLoaded();
        ASSERT_NE(preview, nullptr);
        EXPECT_TRUE(preview->isVisible());
        // Not being busy could also mean that loading has not begun; a history entry shows that a
        // page was reached.
        ASSERT_TRUE(WaitFor([&] { return !preview->Busy() && !preview->History().empty(); }));
        // Loaded after start, the browser has made the OpenGL context its views share.
        ASSERT_NE(QOpenGLContext::globalShareContext(), nullptr);
        EXPECT_TRUE(QOpenGLContext::globalShareContext()->isValid());

        QString answer;
        // The answer comes later through the callback, as three parts in one string, such as
        // "complete|Club evening|5".
        preview->brwPreview()->RunJavaScript(
            "document.readyState + '|' + document.title + '|' + document.getElementsByTagName('li').length",
            [&](const QVariant& v) { answer = v.toString(); });
        ASSERT_TRUE(WaitFor([&] { return !answer.isEmpty(); }));
        QStringList parts = answer.split('|');
        ASSERT_EQ(parts.size(), 3) << answer.toStdString();
        EXPECT_EQ(parts[0], "complete");
        EXPECT_EQ(parts[1], "Club evening");
        EXPECT_GT(parts[2].toInt(), 0);

        ASSERT_TRUE(WaitFor([&] { return preview->windowTitle() == "Club evening"; }));
        EXPECT_EQ(preview->History().front(), QUrl::fromLocalFile(QString::fromStdString(page)).toString().toStdString());

        // After a run that made no page it shows an empty page under its own
        // caption and an empty address box, still open; its history keeps the
        // pages it showed.
        ASSERT_FALSE(preview->cboAddress()->currentText().isEmpty());
        NavigatePreview("");
        ASSERT_TRUE(WaitFor([&] { return !preview->Busy() && preview->windowTitle() == "Layout Preview"; }));
        EXPECT_EQ(preview->brwPreview()->Url(), QUrl("about:blank"));
        EXPECT_EQ(preview->cboAddress()->currentText().toStdString(), "");
        EXPECT_EQ(preview->cboAddress()->count(), 1);
        // The expected answer is itself empty, so a different starting value is needed to tell a
        // reply from no reply.
        QString shown = "?";
        preview->brwPreview()->RunJavaScript("document.title + document.body.innerText",
                                             [&](const QVariant& v) { shown = v.toString(); });
        ASSERT_TRUE(WaitFor([&] { return shown != "?"; }));
        EXPECT_EQ(shown, "");
        EXPECT_TRUE(preview->isVisible());
        EXPECT_EQ(preview->History().size(), 1u);

        // Its close box only hides it.
        bHtmPreviewVisible = true;
        preview->close();
        EXPECT_EQ(frmHtmPreview::PreviewLoaded(), preview);
        EXPECT_FALSE(preview->isVisible());
        EXPECT_FALSE(bHtmPreviewVisible);

        // Minimizing the main window hides a shown preview.
        ShowPreview();
        window.showMinimized();
        // The result is left unused because the next line checks the same condition and reports
        // it.
        WaitFor([&] { return !preview->isVisible(); }, 30000);
        EXPECT_FALSE(preview->isVisible());

        // Closing the main window also does away with the preview, so the preview pointer must not
        // be used from here on.
        window.close();
        WaitFor([] { return frmHtmPreview::PreviewLoaded() == nullptr; }, 30000);
        EXPECT_EQ(frmHtmPreview::PreviewLoaded(), nullptr);
    }
    SetPlatform(nullptr);
    ResetSharedState();
}

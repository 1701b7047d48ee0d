#include "AppFontScale.h"
#include "EndToEndProgram.h"
#include "ShownWindow.h"
#include "FolderPlatform.h"
#include "TestAppFolder.h"

#include "core/SharedState.h"
#include "main/HelpAddress.h"
#include "main/frmHtmPreview.h"
#include "main/frmMain.h"
#include "platform/QtPlatform.h"
#include "styleeditor/frmCssFloat.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A window with a kept place: show opens it, hands it to whileShown, and
// closes it again the way the user does.
struct KeptWindow {
    const char* name;
    std::function<void(const std::function<void(QWidget&)>& whileShown)> show;
};

void ShowMain(const std::function<void(QWidget&)>& whileShown) {
    frmMain window;
    window.endProgram = [] {};
    static_cast<QtPlatform&>(platform()).SetMainWindow(&window);
    window.show();
    whileShown(window);
    window.close();
    static_cast<QtPlatform&>(platform()).SetMainWindow(nullptr);
}

// The help viewer runs modally: it is looked at from inside its own run.
void ShowHelpPage(const std::string& page, const std::function<void(QWidget&)>& whileShown) {
    QTimer watch;
    bool seen = false;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* viewer = qobject_cast<frmHtmPreview*>(QApplication::activeModalWidget());
        if (seen || !viewer || !viewer->isVisible()) return;
        seen = true;
        whileShown(*viewer);
        viewer->close();
    });
    watch.start(20);
    ShowHelpSubject(page);
    EXPECT_TRUE(seen) << "no help viewer came up";
}

void ShowPreviewPage(const std::string& page, const std::function<void(QWidget&)>& whileShown) {
    NavigatePreview(page);
    ShowPreview();
    frmHtmPreview* preview = frmHtmPreview::PreviewLoaded();
    ASSERT_TRUE(preview);
    whileShown(*preview);
    // Closed by the program (the last project closing), so the next preview is a new window.
    bHtmPreviewUnload = true;
    preview->UnloadHtmPreview();
    bHtmPreviewUnload = false;
    Pump(50);
}

// The CSS text window floats over the main window; closed by the program at
// its end, so the next one is a new window.
void ShowCssText(QWidget& main, const std::function<void(QWidget&)>& whileShown) {
    CssFloat().LoadCSSBar(&main);
    frmCssFloat* css = CssFloatLoaded();
    ASSERT_TRUE(css);
    whileShown(*css);
    bCssBarUnload = true;
    css->close();
    bCssBarUnload = false;
    Pump(50);
}

}  // namespace

// Each window whose place the program keeps reopens where it was closed, its
// frame as the window manager shows it at the same place and its inside of
// the same size, at the desktop's font size and at one and a half times it.
TEST(KeptPlaces, WindowsReopenWhereTheyWereClosed) {
    EnsureApplication();
    TestAppFolder app;
    WriteBytes(app / "help/kept.htm", "<html><head><title>Kept</title></head><body><p>Help</p></body></html>");
    FolderPlatform platform(app.Path());
    SetPlatform(&platform);
    for (double scale : {1.0, 1.5}) {
        AppFontScale font(scale);
        ResetSharedState();
        auto underMain = [](auto show) {
            return [show](const std::function<void(QWidget&)>& whileShown) {
                ShowMain([&](QWidget&) { show(whileShown); });
            };
        };
        const std::string page = app / "help/kept.htm";
        const KeptWindow windows[] = {
            {"main window", ShowMain},
            {"help viewer", underMain([page](auto& whileShown) { ShowHelpPage(page, whileShown); })},
            {"preview", underMain([page](auto& whileShown) { ShowPreviewPage(page, whileShown); })},
            {"CSS text window",
             [](const std::function<void(QWidget&)>& whileShown) {
                 ShowMain([&](QWidget& main) { ShowCssText(main, whileShown); });
             }},
        };
        for (const KeptWindow& w : windows) {
            SCOPED_TRACE(std::string(w.name) + " at font scale " + std::to_string(scale));
            // The user moves the window at its first opening; it is closed there.
            std::vector<ShownWindow> shown;
            for (int opening = 0; opening < 3; ++opening) {
                w.show([&](QWidget& window) {
                    std::optional<ShownWindow> now = SettledWindow(window.winId());
                    if (now && opening == 0) {
                        window.move(window.pos() + QPoint(37, 23));
                        now = SettledWindow(window.winId());
                    }
                    if (now) shown.push_back(*now);
                });
            }
            ASSERT_EQ(3u, shown.size()) << "the window was not shown and framed each time";
            for (size_t i = 1; i < shown.size(); ++i) {
                EXPECT_EQ(Describe(shown[0].frame), Describe(shown[i].frame)) << "frame at opening " << i + 1;
                EXPECT_EQ(Describe(shown[0].inside), Describe(shown[i].inside)) << "inside at opening " << i + 1;
            }
        }
    }
    SetPlatform(nullptr);
    ResetSharedState();
}

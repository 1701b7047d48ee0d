#include "AppFontScale.h"
#include "BuiltProgram.h"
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
#include <QScreen>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <regex>
#include <utility>

namespace {

// Equal but for the rounding of Qt's pixels where Qt scales the windows by
// a fraction (at one and a half times the font size): up to two of them,
// three of the screen's, at each edge; equal to the pixel otherwise.
bool Near(const QRect& a, const QRect& b, double ratio) {
    const int slack = ratio == std::floor(ratio) ? 0 : 3;
    return std::abs(a.left() - b.left()) <= slack && std::abs(a.top() - b.top()) <= slack &&
           std::abs(a.right() - b.right()) <= slack && std::abs(a.bottom() - b.bottom()) <= slack;
}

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
                        // Towards the middle of the screen, so that the whole frame stays on it.
                        const QPoint middle = window.screen()->availableGeometry().center();
                        const QPoint towards(window.x() < middle.x() ? 37 : -37, window.y() < middle.y() ? 23 : -23);
                        window.move(window.pos() + towards);
                        now = SettledWindow(window.winId());
                    }
                    if (now) shown.push_back(*now);
                });
            }
            ASSERT_EQ(3u, shown.size()) << "the window was not shown and framed each time";
            const double ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
            for (size_t i = 1; i < shown.size(); ++i) {
                EXPECT_TRUE(Near(shown[0].frame, shown[i].frame, ratio))
                    << "frame at opening " << i + 1 << ": " << Describe(shown[0].frame) << " then "
                    << Describe(shown[i].frame);
                EXPECT_TRUE(Near(shown[0].inside, shown[i].inside, ratio))
                    << "inside at opening " << i + 1 << ": " << Describe(shown[0].inside) << " then "
                    << Describe(shown[i].inside);
            }
        }
    }
    SetPlatform(nullptr);
    ResetSharedState();
}

namespace {

struct ScreenSize {
    int width = 0, height = 0;
};

ScreenSize DisplaySize() {
    const std::string info = ScreenInfo();
    std::smatch w, h;
    std::regex_search(info, w, std::regex("Width:\\s+(\\d+)"));
    std::regex_search(info, h, std::regex("Height:\\s+(\\d+)"));
    return {std::stoi(w[1]), std::stoi(h[1])};
}

std::optional<WId> WindowNamed(const std::string& title) {
    std::smatch m;
    const std::string info = WindowInfo(title);
    if (!std::regex_search(info, m, std::regex("Window id: (0x[0-9a-f]+)"))) return std::nullopt;
    return WId(std::stoul(m[1], nullptr, 16));
}

// Starts the built program at the font size of dpi, measures its main
// window once it is framed and closes it as the user does (Alt+F4 to the
// window manager), so that it keeps its place.
std::optional<ShownWindow> MainWindowAt(const TestAppFolder& app, const std::string& settings, int dpi,
                                        std::string& problem) {
    std::optional<ShownWindow> shown;
    ProgramStart start{settings, {"QT_FONT_DPI=" + std::to_string(dpi), "QT_QPA_PLATFORM=xcb"}, true};
    problem = BuiltProgramShowsWindow(app, "Kordane", 30, [&]() -> std::string {
        std::optional<WId> id = WindowNamed("Kordane");
        if (!id) return "the main window has no id";
        shown = SettledWindow(*id);
        CommandOutput("xdotool windowactivate --sync " + std::to_string(*id) + " key alt+F4");
        return shown ? "" : "the main window was not framed:\n" + WindowInfo("Kordane");
    }, start);
    return shown;
}

}  // namespace

// The main window keeps its frame's place in the screen's pixels: reopened
// at the other font size it comes back at the same spot and size, and a
// place kept on a larger screen brings the whole frame onto this one.
TEST(KeptPlaces, MainWindowReopensWholeOnTheScreenAtEitherFontSize) {
    const ScreenSize screen = DisplaySize();
    const QRect display(0, 0, screen.width, screen.height);
    struct Case {
        const char* name;
        QRect kept;   // the frame, in screen pixels
        bool fits;
    };
    const Case cases[] = {
        {"a place on this screen", {99, 81, 900, 603}, true},
        {"a place kept on a larger screen",
         {screen.width / 4, screen.height / 4, screen.width * 9 / 10, screen.height * 9 / 10},
         false},
    };
    for (const Case& c : cases) {
        for (auto [first, second] : {std::pair{96, 144}, std::pair{144, 96}}) {
            SCOPED_TRACE(std::string(c.name) + ", closed at " + std::to_string(first) + " dpi, reopened at " +
                         std::to_string(second));
            TestAppFolder app;
            // A converter path, so that no start asks for one.
            WriteBytes(app / "Resource/kordane.cfg", "sPathVantrel=/bin/true\r\n");
            TempDir settings;
            std::filesystem::create_directories(settings / "Kordane");
            auto twips = [](int pixels) { return std::to_string(pixels * 15); };
            WriteBytes(settings / "Kordane/Kordane.conf",
                       "[Settings]\nMainLeft=" + twips(c.kept.x()) + "\nMainTop=" + twips(c.kept.y()) +
                           "\nMainWidth=" + twips(c.kept.width()) + "\nMainHeight=" + twips(c.kept.height()) +
                           "\n");
            std::string problem;
            std::optional<ShownWindow> opened = MainWindowAt(app, settings.Path(), first, problem);
            ASSERT_TRUE(opened) << problem;
            EXPECT_TRUE(display.contains(opened->frame)) << Describe(opened->frame);
            if (c.fits)
                EXPECT_TRUE(Near(c.kept, opened->frame, first / 96.0)) << Describe(opened->frame);
            else
                EXPECT_TRUE(Near(QRect(opened->frame.topLeft(), c.kept.size()), opened->frame, first / 96.0))
                    << Describe(opened->frame);
            std::optional<ShownWindow> reopened = MainWindowAt(app, settings.Path(), second, problem);
            ASSERT_TRUE(reopened) << problem;
            EXPECT_TRUE(Near(opened->frame, reopened->frame, 1.5))
                << Describe(opened->frame) << " then " << Describe(reopened->frame);
        }
    }
}

#include "AppFontScale.h"
#include "BuiltProgram.h"
#include "DisplayUser.h"
#include "EndToEndProgram.h"
#include "EndToEndRoad.h"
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
#include <QSettings>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QElapsedTimer>
#include <QKeySequence>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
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

// The help viewer runs modally: open starts its run, and it is looked at
// from inside it; whileShown may close it, else it is closed afterwards.
void WhileHelpViewerShown(const std::function<void()>& open, const std::function<void(QWidget&)>& whileShown) {
    QTimer watch;
    bool seen = false;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* viewer = qobject_cast<frmHtmPreview*>(QApplication::activeModalWidget());
        if (seen || !viewer || !viewer->isVisible()) return;
        seen = true;
        whileShown(*viewer);
        if (viewer->isVisible()) viewer->close();
    });
    watch.start(20);
    open();
    EXPECT_TRUE(seen) << "no help viewer came up";
}

void ShowHelpPage(const std::string& page, const std::function<void(QWidget&)>& whileShown) {
    WhileHelpViewerShown([&] { ShowHelpSubject(page); }, whileShown);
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
                        // By its title bar, towards the middle of the screen.
                        DisplayUser::DragTitleBar(*now);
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
        // Where Qt's rounding of the inside and of each side of the frame adds up.
        {"a place against the bottom edge", {screen.width - 700, screen.height - 600, 700, 600}, true},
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

namespace {
// The program started and ended again and again, as a user does over days.
class KeptPlacesAcrossRestarts : public EndToEndRoad {
protected:
    using Windows = std::map<std::string, QWidget*>;
    using Frames = std::map<std::string, ShownWindow>;

    // A start: the program, a page of the club's games in a folder of its
    // own and its preview (View > Preview Page). Every kept window is then on screen but the
    // help viewer, which View > Web Browser opens modally (WithHelpViewer).
    EndToEndProgram& Start() {
        EndToEndProgram& program = StartProgram();
        EXPECT_TRUE(program.Start());
        htmlDir = work / ("html" + std::to_string(++starts_));
        cssDir = htmlDir + "/css";
        std::filesystem::create_directories(cssDir);
        NewPageOfWholeFile(program, {"normal"});
        // Closed by its close box, the CSS text window stays switched off until
        // asked for. Hidden, it may only wait for the stylesheet window to be
        // active again: asking then would switch it off.
        if (!program.Command("mnuViewCssTextWindow").isChecked()) program.Command("mnuViewCssTextWindow").trigger();
        program.Command("mnuViewPreview").trigger();
        PumpUntil([] {
            frmHtmPreview* preview = frmHtmPreview::PreviewLoaded();
            return preview && preview->isVisible() && !preview->Busy();
        }, 60);
        // The CSS text window shows while the stylesheet window is active in
        // the main window, which the newly shown preview may have taken the
        // activation from, as a click into the main window gives it back.
        EXPECT_TRUE(PumpUntil([&] {
            if (!program.Window().isActiveWindow()) program.Window().activateWindow();
            return CssFloatLoaded() && CssFloatLoaded()->isVisible();
        }, 30)) << "the CSS text window did not come up with the stylesheet window active";
        return program;
    }

    static Windows Modeless(EndToEndProgram& program) {
        return {{"main window", &program.Window()},
                {"CSS text window", CssFloatLoaded()},
                {"preview", frmHtmPreview::PreviewLoaded()}};
    }

    // The windows as the window manager shows them once all have held still
    // for a few readings; a window not shown and framed fails the test.
    static Frames Settled(const Windows& windows) {
        Frames last;
        std::map<std::string, int> still;
        QElapsedTimer clock;
        clock.start();
        // A loaded machine may take long to show and frame a window.
        while (clock.elapsed() < 60000) {
            Pump(100);
            bool all = true;
            for (const auto& [name, window] : windows) {
                std::optional<ShownWindow> now =
                    window && window->isVisible() ? MeasureShown(window->winId()) : std::nullopt;
                const bool same = now && last.count(name) && now->frame == last[name].frame &&
                                  now->inside == last[name].inside;
                still[name] = same ? still[name] + 1 : 0;
                if (now) last[name] = *now;
                all = all && still[name] >= 3;
            }
            if (all) return last;
        }
        for (const auto& [name, window] : windows)
            if (still[name] < 3) ADD_FAILURE() << "the " << name << " was not shown and framed";
        return {};
    }

    // Runs View > Web Browser and hands the help viewer to whileShown.
    static void WithHelpViewer(EndToEndProgram& program, const std::function<void(QWidget&)>& whileShown) {
        WhileHelpViewerShown([&] { program.Command("mnuViewBrowser").trigger(); }, whileShown);
    }

    // Clicks the window's close box through the X server and waits for it to close.
    static void ClickCloseBox(QWidget& window, const ShownWindow& shown) {
        DisplayUser::ClickCloseBox(shown);
        EXPECT_TRUE(PumpUntil([&] { return !window.isVisible(); }, 10))
            << "the close box of " << window.windowTitle().toStdString() << " did not close it";
    }

    int starts_ = 0;
};

}  // namespace

// Each kept window (the main window, the preview, the help viewer and the
// CSS text window) comes back exactly where the user left it, five starts in
// a row, whether closed by its close box, left open at exit or dragged by its
// title bar before the exit, each with its own place and size; then once
// more at one and a half times the font size, where a magazine pair leaves
// the CSS text window where it is. No frame is ever off the screen.
TEST_F(KeptPlacesAcrossRestarts, WindowsComeBackWhereTheUserLeftThem) {
    enum class Way { ClosedByCloseBox, LeftOpenAtExit, DraggedThenExit };
    // A first start for the main window too, whatever other tests left in the settings store.
    QSettings("Kordane", "Kordane").remove("Settings");
    WriteBytes(app / "Resource/kordane.cfg",
               "bCssBarVisible=True\r\nsPathVantrel=" + standin + "\r\nsPathVanManual=" + (work / "manual/") +
                   // The help viewer's own place, another size than the preview's.
                   "\r\niHelpPosX=1500\r\niHelpPosY=900\r\niHelpWidth=10500\r\niHelpHeight=6750\r\n");
    const ScreenSize size = DisplaySize();
    const QRect display(0, 0, size.width, size.height);
    const double ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
    std::map<std::string, QRect> left;   // where the user left each window
    // At the larger font size a window may need more room than it was left with.
    bool mayGrow = false;
    auto check = [&](const std::string& name, const ShownWindow& shown, const std::string& when) {
        EXPECT_TRUE(display.contains(shown.frame)) << name << " off the screen " << when << ": " << Describe(shown.frame);
        if (!left.count(name)) left[name] = shown.frame;
        QRect wanted = left[name];
        if (mayGrow) wanted.setSize(wanted.size().expandedTo(shown.frame.size()));
        EXPECT_TRUE(Near(wanted, shown.frame, ratio))
            << name << " " << when << ": left at " << Describe(left[name]) << ", back at " << Describe(shown.frame);
    };
    for (Way way : {Way::ClosedByCloseBox, Way::LeftOpenAtExit, Way::DraggedThenExit}) {
        const char* wayName = way == Way::ClosedByCloseBox ? "closed by its close box"
                              : way == Way::LeftOpenAtExit ? "left open at exit"
                                                           : "dragged by its title bar, then exit";
        for (int start = 1; start <= 5; ++start) {
            const std::string when = "at start " + std::to_string(start) + " (" + wayName + ")";
            SCOPED_TRACE(when);
            EndToEndProgram& program = Start();
            ASSERT_FALSE(HasFailure());
            const Windows windows = Modeless(program);
            Frames shown = Settled(windows);
            ASSERT_FALSE(HasFailure());
            for (auto& [name, frame] : shown) check(name, frame, when);
            WithHelpViewer(program, [&](QWidget& viewer) {
                const Windows help = {{"help viewer", &viewer}};
                Frames frames = Settled(help);
                if (frames.empty()) return;
                check("help viewer", frames["help viewer"], when);
                if (way == Way::DraggedThenExit) {
                    DisplayUser::DragTitleBar(frames["help viewer"]);
                    frames = Settled(help);
                }
                left["help viewer"] = frames["help viewer"].frame;
                ClickCloseBox(viewer, frames["help viewer"]);
            });
            if (way == Way::DraggedThenExit) {
                for (auto& [name, frame] : shown) DisplayUser::DragTitleBar(frame);
                shown = Settled(windows);
            }
            for (auto& [name, frame] : shown) left[name] = frame.frame;
            if (way == Way::ClosedByCloseBox) {
                for (const char* name : {"CSS text window", "preview", "main window"})
                    ClickCloseBox(*windows.at(name), shown[name]);
                EXPECT_TRUE(PumpUntil([&] { return program.Ended(); }, 10)) << "the close box did not end the program";
            } else {
                program.Command("mnuFileExit").trigger();
                Pump(50);
                EXPECT_TRUE(program.Ended()) << "File > Exit did not end the program";
            }
            EXPECT_EQ("", platform_->Pending()) << "exit questions never asked";
            program_.reset();
            ResetSharedState();
            ASSERT_FALSE(HasFailure());
        }
    }
    // Once more at the other font size, and with a magazine pair made.
    AppFontScale font(1.5);
    mayGrow = true;
    EndToEndProgram& program = Start();
    ASSERT_FALSE(HasFailure());
    for (auto& [name, frame] : Settled(Modeless(program))) check(name, frame, "at the larger font size");
    WithHelpViewer(program, [&](QWidget& viewer) {
        Frames frames = Settled({{"help viewer", &viewer}});
        if (frames.empty()) return;
        check("help viewer", frames["help viewer"], "at the larger font size");
        ClickCloseBox(viewer, frames["help viewer"]);
    });
    const std::string article = pgnDir + "/article.htm";
    WriteBytes(article, "<html><head><title>Club news</title></head><body>\r\n<p>Games.</p>\r\n</body></html>\r\n");
    NewMagazinePair(program, article);
    // The magazine's stylesheet window brings the CSS text window back.
    QMdiArea& area = *program.Window().MdiArea();
    QMdiSubWindow* sheet = nullptr;
    for (QMdiSubWindow* sub : area.subWindowList())
        if (sub->windowTitle().startsWith("magazine (")) sheet = sub;
    ASSERT_TRUE(sheet);
    // Another document window may take the activation back while the pair settles.
    ASSERT_TRUE(PumpUntil([&] {
        if (area.activeSubWindow() != sheet) area.setActiveSubWindow(sheet);
        return area.activeSubWindow() == sheet && CssFloatLoaded() && CssFloatLoaded()->isVisible();
    }, 10)) << "no CSS text window with the magazine's stylesheet";
    for (auto& [name, frame] : Settled({{"CSS text window", CssFloatLoaded()}})) check(name, frame, "after a magazine pair");
    platform_->GiveUp();
}

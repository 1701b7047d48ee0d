#include "BuiltProgram.h"
#include "DisplayUser.h"
#include "ShownWindow.h"
#include "Standin.h"
#include "TestAppFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <cstdlib>
#include <map>
#include <optional>
#include <ostream>
#include <regex>
#include <string>
#include <utility>
#include <vector>

using namespace DisplayUser;

namespace {

// The kept windows, and their titles: the preview shows the new page, and
// the help viewer the converter's home page, which does not load here.
const char* const kMain = "main window";
const char* const kCssText = "CSS text window";
const char* const kPreview = "preview";
const char* const kHelp = "help viewer";
const std::map<std::string, std::string> kTitles = {
    {kMain, "Kordane"}, {kCssText, "CSS Text Display"}, {kPreview, "club\\.htm"}, {kHelp, "vantrel\\.example"}};

// The help viewer's own place, kept before the first start: another size than the preview's.
const QRect kHelpPlace(100, 60, 700, 450);

// Where Qt's pixels are one and a half of the screen's (at 144 dots per
// inch), Qt rounds a window's inside and each side of its frame to its own
// pixels apart: a frame shown or kept there may be up to two screen pixels
// off at each edge. Elsewhere frames are equal to the pixel.
bool SameFrame(const QRect& a, const QRect& b, bool atFraction) {
    const int slack = atFraction ? 2 : 0;
    return std::abs(a.left() - b.left()) <= slack && std::abs(a.top() - b.top()) <= slack &&
           std::abs(a.right() - b.right()) <= slack && std::abs(a.bottom() - b.bottom()) <= slack;
}

enum class Way { ClosedByCloseBox, LeftOpenAtExit, DraggedThenExit, ResizedThenExit, MainDraggedThenExit };

// The built program started and ended again and again by a user at the
// display, in a home of its own: an application folder whose converter is
// the stand-in, and the club's games in a Windows-1252 file with CR LF ends.
class ProgramRestarts : public ::testing::Test {
protected:
    ProgramRestarts() {
        std::filesystem::create_directories(work / "bin");
        std::filesystem::create_directories(work / "pgn");
        pgn = work / "pgn/club.pgn";
        std::filesystem::copy_file(FixturesDir() + "/pgn/players-cp1252.pgn", pgn);
        FirstStart();
    }

    // A home as before the program's first start: nothing stored of its
    // windows but the help viewer's own place.
    void FirstStart() {
        std::filesystem::remove_all(home / ".config");
        std::filesystem::create_directories(home / ".config");
        left_.clear();
        auto twips = [](int pixels) { return std::to_string(pixels * 15); };
        WriteBytes(app / "Resource/kordane.cfg",
                   "bCssBarVisible=True\r\nsPathVantrel=" + CopyStandinTo(work / "bin") + "\r\niHelpPosX=" +
                       twips(kHelpPlace.x()) + "\r\niHelpPosY=" + twips(kHelpPlace.y()) + "\r\niHelpWidth=" +
                       twips(kHelpPlace.width()) + "\r\niHelpHeight=" + twips(kHelpPlace.height()) + "\r\n");
    }

    // One start of the program at the font size of dpi (144: one and a half
    // times the normal one), the kept windows used in the way given, up to its end.
    std::string Run(Way way, const std::string& when, int dpi = 96) {
        dpi_ = dpi;
        const ProgramStart start{home / ".config",
                                 {"HOME=" + home.Path(), "QT_QPA_PLATFORM=xcb", "QT_FONT_DPI=" + std::to_string(dpi)},
                                 true};
        return BuiltProgramShowsWindow(app, "Kordane", 60, [&] { return UseWindows(way, when); }, start);
    }

    // What the program stored of its windows' places, in twips: the main
    // window's in the per-user settings, the others' in its configuration file.
    std::string StoredPlaces() const {
        static const std::regex place("^(Main|CssBar|iHtmPreview|iHelp)(Left|Top|Pos|Width|Height)[^\\r\\n]*",
                                      std::regex::multiline);
        std::string stored;
        for (const std::string& text : {ReadBytes(home / ".config/Kordane/Kordane.conf"),
                                       ReadBytes(app / "Resource/kordane.cfg")})
            for (std::sregex_iterator m(text.begin(), text.end(), place), end; m != end; ++m) stored += m->str() + " ";
        return stored;
    }

    // The main window's stored frame, in screen pixels.
    QRect StoredMainFrame() const {
        const std::string text = ReadBytes(home / ".config/Kordane/Kordane.conf");
        auto pixels = [&](const char* name) {
            std::smatch m;
            std::regex_search(text, m, std::regex(std::string(name) + "=(-?\\d+)"));
            return m.empty() ? -1 : std::stoi(m[1]) / 15;
        };
        return QRect(pixels("MainLeft"), pixels("MainTop"), pixels("MainWidth"), pixels("MainHeight"));
    }

    // The frames the windows came back with at the last start.
    std::map<std::string, QRect> cameBack_;

    // A home and an application folder as before the very first start: the
    // welcome and the converter's path are asked for.
    void VeryFirstStart() {
        FirstStart();
        std::filesystem::remove(app / "Resource/kordane.cfg");
    }

    // What the user does with the CSS text window once it came or stayed away.
    enum class CssTextDoes { Leaves, SwitchesInViewMenu, ClosesByCloseBox };

    // One start (the first start's questions answered if asked): File > New
    // Webpage, the CSS text window shown with the stylesheet window or not as
    // comesShown says, then what the user does with it, then File > Exit.
    // View > Css Text Window hides a window that came shown only when it was
    // ticked, and shows one that stayed away only when it was not.
    std::string RunForCssText(bool comesShown, CssTextDoes does) {
        const bool firstStart = !std::filesystem::exists(app / "Resource/kordane.cfg");
        const ProgramStart start{home / ".config", {"HOME=" + home.Path(), "QT_QPA_PLATFORM=xcb", "QT_FONT_DPI=96"},
                                 true};
        return BuiltProgramShowsWindow(app, "Kordane", 60, [&]() -> std::string {
            if (firstStart) {
                if (std::string problem = AnswerFirstStart(work / "bin/vantrel_standin", kTitles.at(kMain));
                    !problem.empty())
                    return problem;
            }
            std::optional<WId> main = WaitShown(kTitles.at(kMain));
            if (!main) return "the main window was not shown";
            if (std::string problem = NewWebpage(*main); !problem.empty()) return problem;
            std::optional<WId> css = WaitShown(kTitles.at(kCssText), comesShown ? 20 : 0);
            if (comesShown && !css) return "the CSS text window did not come; shown: " + ShownTitles();
            if (!comesShown && css) return "the CSS text window came";
            if (does == CssTextDoes::SwitchesInViewMenu) {
                Activate(*main);
                Keys("alt+v c");
                if (comesShown && !WaitGone(*css)) return "View > Css Text Window was not ticked: the window stayed";
                if (!comesShown && (!(css = WaitShown(kTitles.at(kCssText), 20)) || !Settled(*css)))
                    return "View > Css Text Window was ticked: the window did not come";
            } else if (does == CssTextDoes::ClosesByCloseBox) {
                const std::optional<ShownWindow> shown = Settled(*css);
                if (!shown) return "the CSS text window was not framed";
                ClickCloseBox(*shown);
                if (!WaitGone(*css)) return "the close box did not close the CSS text window";
            }
            Activate(*main);
            Keys("alt+f x");
            // The new page was never made, nor the style saved: Exit offers both.
            for (const char* offer : {"Process and save club\\.htm\\?", "Save normal style\\?"}) {
                if (!WaitActive(offer)) return std::string("no question ") + offer + "; shown: " + ShownTitles();
                Keys("n");
            }
            return WaitGone(*main) ? "" : "File > Exit did not end the program; shown: " + ShownTitles();
        }, start);
    }

private:
    std::string UseWindows(Way way, const std::string& when) {
        std::map<std::string, WId> windows;
        if (std::string problem = OpenWindows(windows); !problem.empty()) return problem;
        std::map<std::string, ShownWindow> shown;
        for (const auto& [name, id] : windows) {
            std::optional<ShownWindow> settled = Settled(id);
            if (!settled) return name + " was not shown and framed";
            shown[name] = *settled;
            Check(name, *settled, when);
        }
        if (std::string problem = UseHelpViewer(windows[kMain], way, when); !problem.empty()) return problem;
        if (way == Way::DraggedThenExit || way == Way::ResizedThenExit || way == Way::MainDraggedThenExit) {
            // The window dragged last is on top, so each title bar (or corner) is in sight when it is dragged.
            const std::vector<const char*> dragged =
                way == Way::MainDraggedThenExit ? std::vector<const char*>{kMain}
                                                : std::vector<const char*>{kMain, kPreview, kCssText};
            for (const char* name : dragged) {
                // Dragged where it is now, once it is shown and holds still: a window
                // the help viewer's coming and going took away a moment is back.
                std::optional<ShownWindow> now = Settled(windows[name]);
                if (!now) return std::string(name) + " was not shown and framed before the drag";
                way == Way::ResizedThenExit ? DragBottomLeftCorner(*now) : DragTitleBar(*now);
            }
            for (const auto& [name, id] : windows) {
                std::optional<ShownWindow> settled = Settled(id);
                if (!settled) return name + " was not shown and framed after the drag";
                shown[name] = *settled;
                OnScreen(name, *settled, "after the drag " + when);
            }
            for (const char* name : dragged) UserLeft(name, shown[name].frame);
        }
        if (way == Way::ClosedByCloseBox) {
            for (const char* name : {kCssText, kPreview, kMain}) {
                ClickCloseBox(shown[name]);
                if (!WaitGone(windows[name]))
                    return std::string("the close box did not close the ") + name + "; shown: " + ShownTitles();
            }
        } else {
            Activate(windows[kMain]);
            Keys("alt+f x");
            if (!WaitGone(windows[kMain])) return "File > Exit did not end the program; shown: " + ShownTitles();
        }
        return "";
    }

    // The main window, File > New Webpage with the whole file into a new
    // folder (which shows the CSS text window if the user left it switched
    // on), View > Css Text Window where it did not, and F2 for the preview.
    std::string OpenWindows(std::map<std::string, WId>& windows) {
        std::optional<WId> main = WaitShown(kTitles.at(kMain));
        if (!main) return "the main window was not shown";
        windows[kMain] = *main;
        const bool cssTextOn = ReadBytes(app / "Resource/kordane.cfg").find("bCssBarVisible=True") != std::string::npos;
        if (std::string problem = NewWebpage(*main); !problem.empty()) return problem;
        if (!cssTextOn) {
            Activate(*main);
            Keys("alt+v c");
        }
        Activate(*main);
        Keys("F2");
        for (const char* name : {kCssText, kPreview}) {
            std::optional<WId> window = WaitShown(kTitles.at(name));
            if (!window) return std::string("no ") + name + "; shown: " + ShownTitles();
            windows[name] = *window;
        }
        return "";
    }

    std::string NewWebpage(WId main) {
        const std::string html = work / ("html" + std::to_string(++starts_));
        std::filesystem::create_directories(html + "/css");
        const std::vector<std::pair<const char*, std::function<void()>>> answers = {
            {"Select Style", [] { Keys("Return"); }},             // the first style, "normal"
            {"Pgn Source File Options", [] { Keys("Return"); }},  // all games of one file
            {"Select Pgn File", [&] { Type(pgn); Keys("Return"); }},
            {"WebPage [0-9]+", [&] { Type(html); Keys("Tab"); Type(html + "/css"); Keys("Return"); }},
            {"Copy Pgn Files\\?", [] { Keys("n"); }},
            {"Missing Information", [] { Keys("Return"); }},
        };
        Activate(main);
        Keys("alt+f n");
        for (const auto& [title, answer] : answers) {
            if (!WaitActive(title)) return std::string("no dialog ") + title + "; shown: " + ShownTitles();
            answer();
        }
        return WaitActive(kTitles.at(kMain)) ? "" : "the main window was not active again; shown: " + ShownTitles();
    }

    // View > Web Browser: the help viewer, modal, is measured, dragged when
    // the way asks for it, and closed by its close box.
    std::string UseHelpViewer(WId main, Way way, const std::string& when) {
        const bool first = !left_.count(kHelp);
        Activate(main);
        Keys("alt+v w");
        std::optional<WId> help = WaitShown(kTitles.at(kHelp));
        std::optional<ShownWindow> shown = help ? Settled(*help) : std::nullopt;
        if (!shown) return "the help viewer was not shown and framed; shown: " + ShownTitles();
        if (first) {
            EXPECT_TRUE(SameFrame(kHelpPlace, shown->frame, dpi_ != 96))
                << "the help viewer's own place: " << Describe(shown->frame);
        }
        Check(kHelp, *shown, when);
        if (way == Way::DraggedThenExit) {
            DragTitleBar(*shown);
            shown = Settled(*help);
            if (!shown) return "the help viewer was not shown and framed after the drag";
            OnScreen(kHelp, *shown, "after the drag " + when);
            UserLeft(kHelp, shown->frame);
        }
        ClickCloseBox(*shown);
        return WaitGone(*help) ? "" : "the close box did not close the help viewer";
    }

    static void OnScreen(const std::string& name, const ShownWindow& shown, const std::string& when) {
        EXPECT_TRUE(Screen().contains(shown.frame)) << "the " << name << " off the screen " << when << ": "
                                                    << Describe(shown.frame);
    }

    // The window is where the user left it at the last start; at its first
    // start at this font size, where it came. A size the window took at the
    // other font size, which the user never set, does not count.
    void Check(const std::string& name, const ShownWindow& shown, const std::string& when) {
        OnScreen(name, shown, when);
        cameBack_[name] = shown.frame;
        Left& left = left_[name][dpi_];
        if (left.frame.isNull()) left = {shown.frame, dpi_};
        EXPECT_TRUE(SameFrame(left.frame, shown.frame, left.dpi != 96 || dpi_ != 96))
            << "the " << name << " " << when << " at " << dpi_ << " dpi: left at " << Describe(left.frame)
            << ", back at " << Describe(shown.frame);
    }

    // The user moved or resized the window: it comes back so at either font size.
    void UserLeft(const std::string& name, const QRect& frame) {
        for (int dpi : {96, 144}) left_[name][dpi] = {frame, dpi_};
    }

    TestAppFolder app;
    TempDir home, work;
    std::string pgn;
    int starts_ = 0;
    int dpi_ = 96;
    struct Left {
        QRect frame;
        int dpi = 96;   // the font size it was left at
    };
    std::map<std::string, std::map<int, Left>> left_;   // where the user left each window, by font size
};

// One way of leaving the kept windows, a test of its own.
struct Leaving {
    Way way;
    const char* name;
    const char* id;
};

void PrintTo(const Leaving& leaving, std::ostream* out) { *out << leaving.name; }

class ProgramRestartsLeaving : public ProgramRestarts, public ::testing::WithParamInterface<Leaving> {};

// Starts at the normal font size and at one and a half times it, from a
// first start on, a test of its own.
struct Crossing {
    const char* name;
    const char* id;
    std::vector<std::pair<int, Way>> starts;   // dots per inch, and what the user does
};

void PrintTo(const Crossing& crossing, std::ostream* out) { *out << crossing.name; }

class ProgramRestartsCrossing : public ProgramRestarts, public ::testing::WithParamInterface<Crossing> {};

}  // namespace

// The built program started five times in a row for each way of leaving the
// kept windows (the main window, the CSS text window, the preview and the
// help viewer): each comes back exactly where the user left it, each with
// its own place and size, and no frame is ever off the screen. A window the
// user never moved comes back where it first came, wherever the main window
// went meanwhile.
TEST_P(ProgramRestartsLeaving, KeptWindowsComeBackWhereTheUserLeftThem) {
    const Leaving& leaving = GetParam();
    for (int start = 1; start <= 5; ++start) {
        const std::string when = "at start " + std::to_string(start) + " (" + leaving.name + ")";
        SCOPED_TRACE(when);
        ASSERT_EQ("", Run(leaving.way, when));
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, ProgramRestartsLeaving,
                         ::testing::Values(Leaving{Way::ClosedByCloseBox, "closed by its close box", "ClosedByCloseBox"},
                                           Leaving{Way::LeftOpenAtExit, "left open at exit", "LeftOpenAtExit"},
                                           Leaving{Way::DraggedThenExit, "dragged by its title bar, then exit",
                                                   "DraggedThenExit"},
                                           Leaving{Way::MainDraggedThenExit,
                                                   "the main window dragged by its title bar, then exit",
                                                   "MainDraggedThenExit"}),
                         [](const ::testing::TestParamInfo<Leaving>& info) { return std::string(info.param.id); });

// Started again and again at the normal font size and at one and a half times
// it (144 dots per inch, where Qt's pixels are one and a half of the
// screen's), the windows left as they came: the places stored stay as they
// were, to the twip, and each window comes back with the frame it had at
// that font size before, the main window at either with the frame stored
// for it, to the screen pixel. A size the user set at the larger font size
// comes back at the normal one.
TEST_P(ProgramRestartsCrossing, SizesTheUserNeverSetStayAsStoredAcrossFontSizes) {
    const Crossing& crossing = GetParam();
    std::string stored;
    for (size_t start = 0; start < crossing.starts.size(); ++start) {
        const auto [dpi, way] = crossing.starts[start];
        const std::string when = std::string(crossing.name) + ": start " + std::to_string(start + 1);
        SCOPED_TRACE(when + " at " + std::to_string(dpi) + " dpi");
        const QRect storedMain = StoredMainFrame();
        ASSERT_EQ("", Run(way, when, dpi));
        if (start > 0) {
            EXPECT_EQ(Describe(storedMain), Describe(cameBack_[kMain])) << "the main window as stored";
        }
        if (start > 0 && way == Way::LeftOpenAtExit) {
            EXPECT_EQ(stored, StoredPlaces()) << "the stored places, no window moved or resized";
        }
        stored = StoredPlaces();
    }
}

INSTANTIATE_TEST_SUITE_P(
    FontSizes, ProgramRestartsCrossing,
    ::testing::Values(Crossing{"normal, larger, normal", "NormalLargerNormal",
                               {{96, Way::LeftOpenAtExit}, {144, Way::LeftOpenAtExit}, {96, Way::LeftOpenAtExit},
                                {144, Way::LeftOpenAtExit}}},
                      Crossing{"larger, again and again", "LargerAgainAndAgain",
                               {{144, Way::LeftOpenAtExit}, {144, Way::LeftOpenAtExit}, {144, Way::LeftOpenAtExit},
                                {96, Way::LeftOpenAtExit}}},
                      Crossing{"resized at the larger size", "ResizedAtTheLargerSize",
                               {{96, Way::LeftOpenAtExit}, {144, Way::ResizedThenExit}, {96, Way::LeftOpenAtExit},
                                {144, Way::LeftOpenAtExit}}}),
    [](const ::testing::TestParamInfo<Crossing>& info) { return std::string(info.param.id); });

// The CSS text window comes back with the next start's stylesheet window as
// the user left it at exit: shown, and ticked in the View menu, after a start
// that ended with it shown, the very first start included; hidden, and not
// ticked, after one that ended with it switched off or closed, and still so
// after a start that left it alone.
TEST_F(ProgramRestarts, CssTextWindowComesBackShownOrHiddenAsLeftAtExit) {
    const struct {
        bool comesShown;
        CssTextDoes does;
        const char* name;
    } starts[] = {
        {true, CssTextDoes::Leaves, "the very first start, left shown"},
        {true, CssTextDoes::SwitchesInViewMenu, "switched off in the View menu"},
        {false, CssTextDoes::SwitchesInViewMenu, "switched on in the View menu"},
        {true, CssTextDoes::ClosesByCloseBox, "closed by its close box"},
        {false, CssTextDoes::Leaves, "left hidden"},
        {false, CssTextDoes::Leaves, "left hidden again"},
    };
    VeryFirstStart();
    for (size_t i = 0; i < std::size(starts); ++i) {
        SCOPED_TRACE("start " + std::to_string(i + 1) + ": " + starts[i].name);
        ASSERT_EQ("", RunForCssText(starts[i].comesShown, starts[i].does));
    }
}

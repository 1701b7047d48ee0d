#include "BuiltProgram.h"
#include "DisplayUser.h"
#include "ShownWindow.h"
#include "Standin.h"
#include "TestAppFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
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

enum class Way { ClosedByCloseBox, LeftOpenAtExit, DraggedThenExit };

// The built program started and ended again and again by a user at the
// display, in a home of its own: an application folder whose converter is
// the stand-in, and the club's games in a Windows-1252 file with CR LF ends.
class ProgramRestarts : public ::testing::Test {
protected:
    ProgramRestarts() {
        std::filesystem::create_directories(home / ".config");
        std::filesystem::create_directories(work / "bin");
        std::filesystem::create_directories(work / "pgn");
        pgn = work / "pgn/club.pgn";
        std::filesystem::copy_file(FixturesDir() + "/pgn/players-cp1252.pgn", pgn);
        auto twips = [](int pixels) { return std::to_string(pixels * 15); };
        WriteBytes(app / "Resource/kordane.cfg",
                   "bCssBarVisible=True\r\nsPathVantrel=" + CopyStandinTo(work / "bin") + "\r\niHelpPosX=" +
                       twips(kHelpPlace.x()) + "\r\niHelpPosY=" + twips(kHelpPlace.y()) + "\r\niHelpWidth=" +
                       twips(kHelpPlace.width()) + "\r\niHelpHeight=" + twips(kHelpPlace.height()) + "\r\n");
    }

    // One start of the program, the kept windows used in the way given, up to its end.
    std::string Run(Way way, const std::string& when) {
        const ProgramStart start{home / ".config",
                                 {"HOME=" + home.Path(), "QT_QPA_PLATFORM=xcb", "QT_FONT_DPI=96"},
                                 true};
        return BuiltProgramShowsWindow(app, "Kordane", 60, [&] { return UseWindows(way, when); }, start);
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
        if (way == Way::DraggedThenExit) {
            // The window dragged last is on top, so each title bar is in sight when it is dragged.
            for (const char* name : {kMain, kPreview, kCssText}) DragTitleBar(shown[name]);
            for (const auto& [name, id] : windows) {
                std::optional<ShownWindow> settled = Settled(id);
                if (!settled) return name + " was not shown and framed after the drag";
                shown[name] = *settled;
                OnScreen(name, *settled, "after the drag " + when);
            }
        }
        for (const auto& [name, place] : shown) left_[name] = place.frame;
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
            EXPECT_EQ(Describe(kHelpPlace), Describe(shown->frame)) << "the help viewer's own place";
        }
        Check(kHelp, *shown, when);
        if (way == Way::DraggedThenExit) {
            DragTitleBar(*shown);
            shown = Settled(*help);
            if (!shown) return "the help viewer was not shown and framed after the drag";
            OnScreen(kHelp, *shown, "after the drag " + when);
        }
        left_[kHelp] = shown->frame;
        ClickCloseBox(*shown);
        return WaitGone(*help) ? "" : "the close box did not close the help viewer";
    }

    static void OnScreen(const std::string& name, const ShownWindow& shown, const std::string& when) {
        EXPECT_TRUE(Screen().contains(shown.frame)) << "the " << name << " off the screen " << when << ": "
                                                    << Describe(shown.frame);
    }

    // The window is where the user left it at the last start; at its first start, where it came.
    void Check(const std::string& name, const ShownWindow& shown, const std::string& when) {
        OnScreen(name, shown, when);
        if (!left_.count(name)) left_[name] = shown.frame;
        EXPECT_EQ(Describe(left_[name]), Describe(shown.frame)) << "the " << name << " " << when;
    }

    TestAppFolder app;
    TempDir home, work;
    std::string pgn;
    int starts_ = 0;
    std::map<std::string, QRect> left_;   // where the user left each window
};

}  // namespace

// The built program started five times in a row for each way of leaving the
// kept windows (the main window, the CSS text window, the preview and the
// help viewer): each comes back exactly where the user left it, each with
// its own place and size, and no frame is ever off the screen.
TEST_F(ProgramRestarts, KeptWindowsComeBackWhereTheUserLeftThem) {
    const std::pair<Way, const char*> ways[] = {
        {Way::ClosedByCloseBox, "closed by its close box"},
        {Way::LeftOpenAtExit, "left open at exit"},
        {Way::DraggedThenExit, "dragged by its title bar, then exit"},
    };
    for (const auto& [way, name] : ways) {
        for (int start = 1; start <= 5; ++start) {
            const std::string when = "at start " + std::to_string(start) + " (" + name + ")";
            SCOPED_TRACE(when);
            ASSERT_EQ("", Run(way, when));
        }
    }
}

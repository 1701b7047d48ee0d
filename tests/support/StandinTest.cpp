#include "Standin.h"
#include "TestAppFolder.h"
#include "ScriptedPlatform.h"
#include "platform/PosixProcess.h"
#include "project/Pgn.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <regex>
#include <set>
#include <thread>

namespace fs = std::filesystem;
using Names = std::set<std::string>;

namespace {

// Three games with CR LF line ends. The second has angle brackets and an ampersand in its players'
// names, which a page must escape, and three games mean the pages g0.htm to g2.htm.
const char* kThreeGames =
    "[Event \"Cup\"]\r\n[White \"Anand\"]\r\n[Black \"Carlsen\"]\r\n[Result \"1-0\"]\r\n\r\n1. e4 e5 1-0\r\n\r\n"
    "[Event \"Cup\"]\r\n[White \"Short <Nigel>\"]\r\n[Black \"Tal & co\"]\r\n[Result \"0-1\"]\r\n\r\n1. d4 0-1\r\n\r\n"
    "[Event \"Cup\"]\r\n[White \"Polgar\"]\r\n[Black \"Anand\"]\r\n[Result \"*\"]\r\n\r\n1. c4 *\r\n";

// Each test has its own copy of the stand-in in bin/, a PGN folder and a
// settings folder, all under one temporary folder.
class StandinTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* sub : {"bin", "pgn", "res"}) fs::create_directories(dir / sub);
        exe = CopyStandinTo(dir / "bin");
        pgn = dir / "pgn/games.pgn";
        settings = dir / "res/style1.ini";
        WriteBytes(pgn, kThreeGames);
    }

    // A settings file laid out as Kordane writes it, with the keys the stand-in reads.
    void WriteSettings(const std::string& kind, const std::string& jsFile = "off",
                       const std::string& crossLink = "off", const std::string& viewerName = "",
                       const std::string& eol = "\r\n") {
        WriteBytes(settings, "% style1.ini" + eol + "[vantrel]" + eol + eol + "autotime = 5" + eol + eol +
                                 "htmltype = " + kind + eol + "jsfile = " + jsFile + eol +
                                 "crosslink = " + crossLink + eol + eol + "titletext = \"My games\"" + eol +
                                 "viewername = \"" + viewerName + "\"" + eol + eol);
    }

    ProcessResult Run(const std::vector<std::string>& args, int timeoutMs = 10000) {
        return RunProcessAndWait(exe, args, timeoutMs);
    }
    // Page runs name the PGN file first, then the settings; a viewer page gets the settings alone,
    // and a template goes in front.
    ProcessResult RunPage() { return Run({pgn, settings, "-x"}); }

    // The files of a folder, leaving out the inputs the test put there.
    Names Files(const std::string& folder) {
        Names names;
        for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
        // The names are struck out in whichever folder is asked about. The error log vanlog.txt is
        // not among them, so it shows up in bin.
        for (const char* input : {"games.pgn", "style1.ini", "vantrel_standin", "standin.log", "standin.ctl",
                                  "template.htm"})
            names.erase(input);
        return names;
    }

    TempDir dir;
    std::string exe, pgn, settings;
};

TEST_F(StandinTest, WritesThePagesPlannedForEachPageKind) {
    struct Case {
        std::string kind, crossLink, eol;
        Names pages;
    };
    // Case matters in these values: "Frames" and a crosslink of "On" do not count, and games.htm
    // comes alone. For three games, muliframe, and batch with crosslink on, add g0.htm to g2.htm.
    const Case cases[] = {
        {"normal", "off", "\r\n", {"games.htm"}},
        {"frames", "off", "\r\n", {"games.htm", "gamesb.htm", "gamesg.htm"}},
        {"frames", "off", "\n", {"games.htm", "gamesb.htm", "gamesg.htm"}},
        {"Frames", "off", "\r\n", {"games.htm"}},
        {"iframe", "off", "\r\n", {"games.htm", "gamesg.htm"}},
        {"muliframe", "off", "\r\n", {"games.htm", "g0.htm", "g1.htm", "g2.htm"}},
        {"batch", "on", "\r\n", {"games.htm", "g0.htm", "g1.htm", "g2.htm"}},
        {"batch", "On", "\r\n", {"games.htm"}},
        {"batch", "off", "\r\n", {"games.htm"}},
        {"static", "on", "\r\n", {"games.htm"}},
        {"overview", "off", "\r\n", {"games.htm"}},
        {"magazine", "off", "\r\n", {"games.htm"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind + " crosslink " + c.crossLink + (c.eol == "\n" ? " LF" : " CRLF"));
        // Pages of the case before would pass for this one's. Files does not name games.pgn, so
        // the input survives.
        for (const auto& name : Files(dir / "pgn")) fs::remove(dir / ("pgn/" + name));
        WriteSettings(c.kind, "off", c.crossLink, "", c.eol);
        ProcessResult r = RunPage();
        ASSERT_TRUE(r.finished);
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(Files(dir / "pgn"), c.pages);
        EXPECT_EQ(Files(dir / "res"), Names{});
    }
}

TEST_F(StandinTest, CountsGamesAsKordanesGameIndexDoes) {
    struct Case {
        std::string name, text;
        Names pages;
    };
    // Each text shows its count through the g pages. Were [%clk 0:01:00] taken for a tag, the
    // moves before and after it would make three games of two and g2.htm would appear; were a lone
    // * no movetext, the second White would fall into the first game and g1.htm would be missing.
    const Case cases[] = {
        {"brackets in a comment are no tag",
         "[White \"A\"]\n[Black \"B\"]\n\n1. e4 {[%clk 0:01:00]} e5 1-0\n\n[White \"C\"]\n[Black \"D\"]\n\n1. d4 0-1\n",
         {"games.htm", "g0.htm", "g1.htm"}},
        {"a game of only * is a game",
         "[White \"A\"]\n[Black \"B\"]\n\n*\n\n[White \"C\"]\n[Black \"D\"]\n\n1. d4 0-1\n",
         {"games.htm", "g0.htm", "g1.htm"}},
        {"a comment alone separates games",
         "[White \"A\"]\n[Black \"B\"]\n\n{lost on time} *\n\n[White \"C\"]\n[Black \"D\"]\n\n*\n",
         {"games.htm", "g0.htm", "g1.htm"}},
        {"no tag pair at all", "1. e4 e5\n", {"games.htm"}},
    };
    WriteSettings("muliframe");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& name : Files(dir / "pgn")) fs::remove(dir / ("pgn/" + name));
        WriteBytes(pgn, c.text);
        ASSERT_TRUE(RunPage().finished);
        EXPECT_EQ(Files(dir / "pgn"), c.pages);
    }
}

// A club's file as it comes from several programs: Windows-1252 names, CR LF
// ends, problems and studies without White or Black, brackets and braces in
// comments and tag values, a game of only "*", games with no blank line
// between them and blank lines inside a game's tag pairs. The pages list
// exactly the games Kordane's game index finds, each with its players, "?"
// for one the game does not name.
TEST_F(StandinTest, ListsEveryGameTheGameIndexFinds) {
    // A \x escape takes in every hex digit that follows, so the byte must not be followed by a
    // letter from a to f. Two lines hold traps: [Event] and the open brace after the semicolon
    // belong to a comment, and the tag on the escape line, if read, would make an eighth game.
    const std::string text =
        "[Event \"Vereinsmeisterschaft [A]\"]\r\n[White \"M\xFCller, J\xF6rg\"]\r\n[Black \"Berg, K.\"]\r\n"
        "[Result \"1-0\"]\r\n\r\n1. e4 {[%clk 0:01:00] Er spielt schnell} e5 2. Nf3 1-0\r\n\r\n"
        "[Event \"Aufgaben\"]\r\n[Site \"?\"]\r\n[Result \"*\"]\r\n\r\n{Matt in zwei Z\xFCgen} 1. Qh5 *\r\n\r\n"
        "[Event \"Studie\"]\r\n[White \"?\"]\r\n\r\n[Black \"?\"]\r\n\r\n\r\n1. Kf2 ; see [Event] {below\r\n*\r\n"
        "[Event \"Rapid\"]\r\n[White \"Olsen, P.\"]\r\n[Black \"Nielsen, L.\"]\r\n\r\n1. d4 d5 1/2-1/2\r\n"
        "[Event \"Blitz\"]\r\n[White \"Hansen, J.\"]\r\n[Annotator \"Berg [club]\"]\r\n\r\n*\r\n\r\n"
        "[Event \"Blitz\"]\r\n[Black \"Hansen, J.\"]\r\n\r\n1. c4 {Brackets ] and [ here} 0-1\r\n\r\n"
        "% [Event \"skipped\"] escape line\r\n"
        "[Event \"Aufgaben\"]\r\n\r\n{Wei\xDF zieht} 1. Rh8 *\r\n";
    ScriptedPlatform platform;
    const GameIndex index = BuildGameIndex(text);
    ASSERT_TRUE(platform.boxes.empty()) << "the fixture reads without a fault";
    // A fixed number keeps the two readings from passing by agreeing on a wrong count.
    ASSERT_EQ(7u, index.GameNumbers.size());
    std::vector<std::string> expected;
    for (size_t g = 0; g < index.GameNumbers.size(); ++g) {
        // An empty entry means the game names no such player; the page shows "?" for that, the
        // same as for a tag whose value is "?".
        auto named = [](std::string_view name) { return name.empty() ? std::string("?") : std::string(name); };
        expected.push_back(named(index.WhitePlayers[g]) + " - " + named(index.BlackPlayers[g]));
    }

    WriteBytes(pgn, text);
    WriteSettings("muliframe");
    ASSERT_TRUE(RunPage().finished);
    Names pages = {"games.htm"};
    for (size_t g = 0; g < expected.size(); ++g) pages.insert("g" + std::to_string(g) + ".htm");
    EXPECT_EQ(Files(dir / "pgn"), pages);
    const std::string page = ReadBytes(dir / "pgn/games.htm");
    std::vector<std::string> listed;
    // The dot does not match a line end, so this counts on one item a line; two on the same line
    // would be taken as one.
    static const std::regex item("<li>(.*)</li>");
    for (std::sregex_iterator m(page.begin(), page.end(), item), end; m != end; ++m) listed.push_back((*m)[1]);
    EXPECT_EQ(listed, expected);
}

// The players listed are those of the tag pairs of each game, an escape line
// among them passed over, and a line ends at a CR, an LF or a CR LF alike.
TEST_F(StandinTest, ListsThePlayersAsWithLineFeedsEscapeLinesPassedOver) {
    // Read as movetext, the letters of "% a comment line before a tag" would part Ev2 from its
    // players, and a third game would be listed. In the second case the broken White string costs
    // the game both names, though the Black tag is whole.
    const struct {
        const char* name;
        std::string text;
        std::vector<std::string> listed;
    } cases[] = {
        {"escape lines among the tags",
         "% exported 2024\n[Event \"Ev1\"]\n[White \"Alpha, A\"]\n[Black \"Beta, B\"]\n[Result \"1-0\"]\n\n"
         "1. e4 e5 1-0\n\n[Event \"Ev2\"]\n% a comment line before a tag\n[Site \"hidden\"]\n"
         "[White \"Gamma, G\"]\n%\n[Black \"Delta, D\"]\n[Result \"0-1\"]\n\n1. d4 d5 0-1\n",
         {"Alpha, A - Beta, B", "Gamma, G - Delta, D"}},
        {"a player's string running over a line end",
         "[White \"Gam\nma\"]\n[Black \"Delta\"]\n\n1. e4 1-0\n", {"? - ?"}},
    };
    WriteSettings("normal");
    for (const auto& c : cases) {
        for (const char* eol : {"\n", "\r\n", "\r"}) {
            SCOPED_TRACE(std::string(c.name) + (eol[0] == '\n' ? " LF" : eol[1] ? " CR LF" : " CR"));
            std::string text;
            for (const char ch : c.text) text += ch == '\n' ? std::string(eol) : std::string(1, ch);
            WriteBytes(pgn, text);
            ASSERT_TRUE(RunPage().finished);
            const std::string page = ReadBytes(dir / "pgn/games.htm");
            std::vector<std::string> listed;
            static const std::regex item("<li>([^<]*)</li>");
            for (std::sregex_iterator m(page.begin(), page.end(), item), end; m != end; ++m) listed.push_back((*m)[1]);
            EXPECT_EQ(listed, c.listed);
        }
    }
}

TEST_F(StandinTest, PagesCarryTheTitleAndEachGamesPlayers) {
    WriteSettings("frames");
    ASSERT_TRUE(RunPage().finished);
    std::string page = ReadBytes(dir / "pgn/gamesb.htm");
    EXPECT_NE(page.find("<title>My games</title>"), std::string::npos);
    size_t first = page.find("<li>Anand - Carlsen</li>");
    size_t second = page.find("<li>Short &lt;Nigel&gt; - Tal &amp; co</li>");
    size_t third = page.find("<li>Polgar - Anand</li>");
    EXPECT_NE(first, std::string::npos);
    EXPECT_NE(second, std::string::npos);
    EXPECT_NE(third, std::string::npos);
    // A search that fails gives npos, the largest value, so the order alone would hold with the
    // third item missing; hence the checks before it.
    EXPECT_TRUE(first < second && second < third);
}

TEST_F(StandinTest, WritesTheScriptNamedAfterTheFirstPageWhenAsked) {
    // Unlike the page kind, this setting is taken in capitals too.
    for (const std::string jsFile : {"on", "ON"}) {
        SCOPED_TRACE(jsFile);
        WriteSettings("iframe", jsFile);
        ASSERT_TRUE(RunPage().finished);
        EXPECT_EQ(Files(dir / "pgn"), (Names{"games.htm", "gamesg.htm", "games.js"}));
        // A script left over would hide a run with "ON" that wrote none, and would spoil the run
        // with the setting off.
        fs::remove(dir / "pgn/games.js");
    }
    WriteSettings("iframe", "off");
    ASSERT_TRUE(RunPage().finished);
    EXPECT_EQ(Files(dir / "pgn"), (Names{"games.htm", "gamesg.htm"}));
}

TEST_F(StandinTest, GameViewerPageGoesBesideTheSettingsFile) {
    struct Case {
        std::string viewerName;
        Names files;
    };
    // A viewer page is named by viewername, and its script takes the same stem. With an empty name
    // both come from the settings file: style1.ini gives style1.htm and style1.js.
    const Case cases[] = {
        {"viewer.htm", {"viewer.htm", "viewer.js"}},
        {"", {"style1.htm", "style1.js"}},  // no name: the style key
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.viewerName);
        for (const auto& name : Files(dir / "res")) fs::remove(dir / ("res/" + name));
        WriteSettings("magviewer", "on", "off", c.viewerName);
        ProcessResult r = Run({settings, "-x"});
        ASSERT_TRUE(r.finished);
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(Files(dir / "res"), c.files);
        EXPECT_EQ(Files(dir / "pgn"), Names{});
        EXPECT_FALSE(fs::exists(dir / "bin/vanlog.txt"));
    }
}

TEST_F(StandinTest, WritesOnlyTheErrorLogWhenItCannotRun) {
    WriteSettings("frames", "on");
    struct Case {
        std::string name;
        std::vector<std::string> args;
        std::string logStart;
    };
    // Each case spoils or leaves out one argument and keeps the others good, so the log's opening
    // tells which check stopped the run.
    const Case cases[] = {
        {"missing PGN file", {dir / "pgn/none.pgn", settings, "-x"}, "Cannot read the PGN file "},
        {"PGN path is a folder", {dir / "pgn", settings, "-x"}, "Cannot read the PGN file "},
        {"missing settings file", {pgn, dir / "res/none.ini", "-x"}, "Cannot read the settings file "},
        {"missing template", {dir / "none.htm", pgn, settings, "-x"}, "Cannot read the template "},
        {"no -x switch", {pgn, settings}, "Usage: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProcessResult r = Run(c.args);
        ASSERT_TRUE(r.finished);
        EXPECT_NE(r.exitCode, 0);
        EXPECT_EQ(ReadBytes(dir / "bin/vanlog.txt").rfind(c.logStart, 0), 0u);
        EXPECT_EQ(Files(dir / "pgn"), Names{});
    }
    // The next good run removes the old error log.
    ASSERT_TRUE(RunPage().finished);
    EXPECT_FALSE(fs::exists(dir / "bin/vanlog.txt"));
    EXPECT_EQ(Files(dir / "pgn").size(), 4u);
}

TEST_F(StandinTest, ControlFileAsksForFailureOrMissingFiles) {
    WriteSettings("frames", "on");
    struct Case {
        std::string control;
        std::string vanlog;  // "-" when no error log is expected
        Names pages;
    };
    // Text after "fail " becomes the log, without the line end, be it LF or CR LF; a bare "fail"
    // gives the stock sentence and "fail " an empty log. Each "missing" line names one file to
    // hold back, and no error log is written for it. An empty control file changes nothing.
    const Case cases[] = {
        {"fail\n", "The stand-in was asked to fail.", {}},
        {"fail ab\r\n", "ab", {}},
        {"fail \n", "", {}},
        {"missing gamesb.htm\nmissing games.js\n", "-", {"games.htm", "gamesg.htm"}},
        {"", "-", {"games.htm", "gamesb.htm", "gamesg.htm", "games.js"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        for (const auto& name : Files(dir / "pgn")) fs::remove(dir / ("pgn/" + name));
        WriteBytes(dir / "bin/standin.ctl", c.control);
        ASSERT_TRUE(RunPage().finished);
        if (c.vanlog == "-") EXPECT_FALSE(fs::exists(dir / "bin/vanlog.txt"));
        else EXPECT_EQ(ReadBytes(dir / "bin/vanlog.txt"), c.vanlog);
        EXPECT_EQ(Files(dir / "pgn"), c.pages);
    }
}

// A converter that crashes, or that fails without a log: the run reports how
// it ended, and nothing is written.
TEST_F(StandinTest, ControlFileAsksForACrashOrAnExitStatusWithoutALog) {
    WriteSettings("normal");
    struct Case {
        std::string control;
        int signal, exitCode;
    } cases[] = {{"signal 11\n", 11, -1}, {"signal 9\n", 9, -1}, {"exit 3\n", 0, 3}};
    // A run ended by a signal has exit code -1, and one that exits by itself has signal 0; both
    // count as finished.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        WriteBytes(dir / "bin/standin.ctl", c.control);
        ProcessResult r = RunPage();
        ASSERT_TRUE(r.finished);
        EXPECT_EQ(r.signal, c.signal);
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_FALSE(fs::exists(dir / "bin/vanlog.txt"));
        EXPECT_EQ(Files(dir / "pgn"), Names{});
        // Of the files in bin, the copy, its control file and its call log are left out, so a core
        // file would show.
        EXPECT_EQ(Files(dir / "bin"), Names{}) << "no core file";
    }
}

TEST_F(StandinTest, NumberedControlLinesHoldForThatCallOnly) {
    WriteSettings("normal");
    // The number in front is the call it holds for. Call 2 fails and leaves a log; call 3 writes
    // no page and no log, so the log of call 2 must be gone by then; calls 1 and 4 run as if there
    // were no control file.
    WriteBytes(dir / "bin/standin.ctl", "2 fail second\n3 missing games.htm\n");
    const bool written[] = {true, false, false, true};
    for (int call = 1; call <= 4; ++call) {
        SCOPED_TRACE(call);
        // A page from an earlier call must not be taken for this one's.
        fs::remove(dir / "pgn/games.htm");
        ASSERT_TRUE(RunPage().finished);
        EXPECT_EQ(fs::exists(dir / "pgn/games.htm"), written[call - 1]);
        EXPECT_EQ(fs::exists(dir / "bin/vanlog.txt"), call == 2);
    }
}

// A page whose script never ends, for the preview's tests: the script
// stands before the games, so a page shown whole lists them.
TEST_F(StandinTest, HangPutsANeverEndingScriptBeforeTheGames) {
    WriteSettings("normal");
    WriteBytes(dir / "bin/standin.ctl", "1 hang\n");
    for (int call = 1; call <= 2; ++call) {
        SCOPED_TRACE(call);
        ASSERT_TRUE(RunPage().finished);
        const std::string page = ReadBytes(dir / "pgn/games.htm");
        const size_t script = page.find("<script>while (true) {}</script>");
        EXPECT_EQ(script != std::string::npos, call == 1);
        if (call == 1) EXPECT_LT(script, page.find("<li>"));
    }
}

TEST_F(StandinTest, DelayOutlastsAShortWaitAndThePagesComeLater) {
    WriteSettings("normal");
    WriteBytes(dir / "bin/standin.ctl", "delay 600\n");
    ProcessResult r = Run({pgn, settings, "-x"}, 50);
    EXPECT_TRUE(r.started);
    EXPECT_FALSE(r.finished);
    EXPECT_FALSE(fs::exists(dir / "pgn/games.htm"));
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!fs::exists(dir / "pgn/games.htm") && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(fs::exists(dir / "pgn/games.htm"));
}

TEST_F(StandinTest, LogsEachCallsArgumentsOneLineACall) {
    WriteSettings("normal");
    const std::string blank = dir / "pgn/with blank.htm";
    // The template has to exist, or the run would end with an error log; the blank in its name
    // shows that only tabs part the arguments.
    WriteBytes(blank, "<html></html>");
    ASSERT_TRUE(Run({settings, "-x"}).finished);
    ASSERT_TRUE(Run({blank, pgn, settings, "-x"}).finished);
    EXPECT_EQ(ReadBytes(dir / "bin/standin.log"),
              settings + "\t-x\n" + blank + "\t" + pgn + "\t" + settings + "\t-x\n");
    auto calls = StandinCalls(dir / "bin");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1], (std::vector<std::string>{blank, pgn, settings, "-x"}));
}

TEST_F(StandinTest, MagazineFilesAreAWholeSecondNewerThanTheFolderBefore) {
    WriteSettings("magazine", "on");
    WriteBytes(dir / "pgn/template.htm", "<html></html>");
    using namespace std::chrono;
    // Newest file before the run, set a little into the future, so the stand-in
    // has to move its files past it rather than count on the clock.
    const auto newest = floor<seconds>(fs::file_time_type::clock::now()) + seconds(3) + milliseconds(900);
    WriteBytes(dir / "pgn/old.htm", "old");
    // Say the clock reads 10.4 s: newest is then 13.9 s. A file dated 13.95 s would be newer, yet
    // fall in the same second and fail the check below; one dated 14.0 s passes.
    fs::last_write_time(dir / "pgn/old.htm", newest);
    WriteBytes(dir / "pgn/games.htm", "rewritten by the run");

    ASSERT_TRUE(Run({dir / "pgn/template.htm", pgn, settings, "-x"}).finished);
    for (const char* name : {"games.htm", "games.js"}) {
        SCOPED_TRACE(name);
        auto t = fs::last_write_time(dir / ("pgn/" + std::string(name)));
        EXPECT_GE(floor<seconds>(t) - floor<seconds>(newest), seconds(1));
    }
    EXPECT_NE(ReadBytes(dir / "pgn/games.htm"), "rewritten by the run");
    EXPECT_EQ(fs::last_write_time(dir / "pgn/old.htm"), newest);
}

TEST_F(StandinTest, CopiesInSeparateFoldersKeepTheirOwnFiles) {
    WriteSettings("normal");
    fs::create_directories(dir / "other");
    const std::string other = CopyStandinTo(dir / "other");
    // Only the copy in bin is told to fail. The other runs first, so the page found afterwards is
    // its work, and each log holds the one call made to its own copy.
    WriteBytes(dir / "bin/standin.ctl", "fail\n");
    ASSERT_TRUE(RunProcessAndWait(other, {pgn, settings, "-x"}, 10000).finished);
    EXPECT_TRUE(fs::exists(dir / "pgn/games.htm"));
    EXPECT_FALSE(fs::exists(dir / "other/vanlog.txt"));
    ASSERT_TRUE(RunPage().finished);
    EXPECT_TRUE(fs::exists(dir / "bin/vanlog.txt"));
    EXPECT_EQ(StandinCalls(dir / "other").size(), 1u);
    EXPECT_EQ(StandinCalls(dir / "bin").size(), 1u);
}

}  // namespace

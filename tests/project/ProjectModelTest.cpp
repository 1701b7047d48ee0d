/*
 * Checks the project model in memory: the marks and keys of open projects, the HTML names planned
 * for them, the player lists of their sources and the encoding of names. The tests share globals
 * with the code they drive: cWebPages, cLayouts and cStyles hold the objects, while lActivePage,
 * lActivePgn and lal select the current ones. A project therefore has to be added and made active
 * before a style is chosen for it. Tests that build several projects in a loop drop these lists at
 * the end of a pass, so that the next starts afresh. A message box is announced with ExpectBox
 * before the call that raises it.
 */
#include "ProjectFixture.h"

#include "core/KdError.h"
#include "core/SharedState.h"
#include "project/Pgn.h"
#include "project/PgnFiles.h"
#include "project/WebPages.h"
#include "styles/Layouts.h"
#include "styles/Magazine.h"
#include "styles/Styles.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

using Strings = std::vector<std::string>;

class ProjectModelTest : public ProjectTest {};

TEST_F(ProjectModelTest, ChangedAndSavedClearEachOther) {
    WebPage page;
    EXPECT_FALSE(page.Changed() || page.Saved() || page.Previewed());
    EXPECT_TRUE(page.ActiveSheet().empty() && page.OldPageType().empty() && page.PathHtml().empty());
    EXPECT_EQ(page.PgnFiles(), nullptr);
    EXPECT_EQ(page.HtmlFileNames(), nullptr);
    EXPECT_TRUE(page.Magazine().OrigBackup().empty());

    // Setting one mark clears the other, but clearing one sets nothing: after SetSaved(false) and
    // SetChanged(false) the page is neither saved nor changed.
    page.SetSaved(true);
    page.SetChanged(true);
    EXPECT_FALSE(page.Saved());
    page.SetSaved(true);
    EXPECT_FALSE(page.Changed());
    page.SetSaved(false);
    page.SetChanged(false);
    EXPECT_FALSE(page.Saved());
}

TEST_F(ProjectModelTest, CrossLinkTableRefreshesTheMenusEveryTime) {
    WebPage page;
    // The third call repeats true and still counts, so the setter must not return early when the
    // value is unchanged.
    for (bool value : {false, true, true}) page.SetCrossLinkTable(value);
    EXPECT_EQ(d.updateMenuCount, 3);
}

TEST_F(ProjectModelTest, KeysCountOnFromTheLastOpenProject) {
    WebPages pages;
    // NextKey only proposes a key. Nothing is added here, so the first pass of the loop gets
    // "WebPage 1" again.
    EXPECT_EQ(pages.NextKey(), "WebPage 1");
    for (int i = 0; i < 3; ++i) {
        std::string key = pages.NextKey();
        pages.Add(key, key);
    }
    // Positions close up while keys stay: "WebPage 2" moves to position 1. The next key is 4, from
    // the last key "WebPage 3" plus one, not 3 from the two projects left.
    pages.Remove(1);
    EXPECT_EQ(pages.Item(1).Key(), "WebPage 2");
    EXPECT_EQ(pages.NextKey(), "WebPage 4");
    // Removing the last project frees its number, so "WebPage 3" is offered again.
    pages.Remove(2);
    EXPECT_EQ(pages.NextKey(), "WebPage 3");
    EXPECT_EQ(&pages.Item("webpage 2"), &pages.Item(1));

    // With one argument the page bears the name as its Key but is not registered under it:
    // position 2 finds it, the text lookup throws. Position 3 is one past the end and throws too.
    pages.Add("WebPage 9");
    EXPECT_EQ(pages.Item(2).Key(), "WebPage 9");
    EXPECT_THROW(pages.Item("WebPage 9"), KdError);
    EXPECT_THROW(pages.Item(3), KdError);
}

TEST_F(ProjectModelTest, EndingAProjectDeletesItsTemplateBackupOnly) {
    std::string backup = app / "Backup/template1.htm";
    WriteBytes(backup, "copy");
    auto page = std::make_unique<WebPage>();
    page->Magazine().SetOrigBackup(backup);
    page->Magazine().SetHtmlTemplate(Pgn("template.htm"));
    WriteBytes(Pgn("template.htm"), "the user's template");
    // Destroying the page is what deletes the backup. The template is named in the same object and
    // must survive.
    page.reset();
    EXPECT_FALSE(fs::exists(backup));
    EXPECT_TRUE(fs::exists(Pgn("template.htm")));

    auto gone = std::make_unique<WebPage>();
    gone->Magazine().SetOrigBackup(app / "Backup/missing.htm");
    gone.reset();   // a backup already gone is no fault
    EXPECT_TRUE(p.boxes.empty());
}

// The output folders follow the style after the project paths change.
TEST_F(ProjectModelTest, ProjectFoldersAreThoseOfItsStyle) {
    AddStyle("club", {"htmltype = normal"});
    WritePgn("games.pgn", 1);
    WebPage& page = Create("club", {"games.pgn"});
    fs::create_directories(work / "other");
    // The folders change on the style, not through the page, so a copy kept in the page would now
    // be out of date.
    StyleAt(1).SetPathHtml(work / "other");
    StyleAt(1).SetPathWebCss(work / "other");
    EXPECT_EQ(page.PathHtml(), work / "other");
    EXPECT_EQ(page.PathWebCss(), work / "other");
    // The other direction: setting a folder on the page writes it into its style.
    page.SetPathHtml(html);
    EXPECT_EQ(StyleAt(1).PathHtml(), html);
}

// One planning case. The games count holds for each source, an empty firstSourceNames means the
// same list as pageNames, and kindAfter is the HTML type left in the style after planning.
struct NamesCase {
    std::string kind, crossLink;
    Strings sources;
    int games;
    Strings pageNames, firstSourceNames;
    std::string kindAfter;
};

TEST_F(ProjectModelTest, PlannedNamesFollowTheKindAndTheSources) {
    // The kind is matched with its case: "frames" plans three files, "Frames" only the plain page.
    // Names of several sources follow one another, as a.htm, ag.htm, b.htm, bg.htm. With cross
    // links on, batch adds one page per game counted from 0, so 12 games give games.htm and g0.htm
    // to g11.htm. A muliframe with a single game turns into an iframe. The extension is dropped in
    // either case, while GAMES keeps its capitals.
    NamesCase cases[] = {
        {"frames", "off", {"games.pgn"}, 2, {"games.htm", "gamesb.htm", "gamesg.htm"},
         {"games.htm", "gamesb.htm", "gamesg.htm"}, "frames"},
        {"iframe", "off", {"a.pgn", "b.pgn"}, 2, {"a.htm", "ag.htm", "b.htm", "bg.htm"}, {"a.htm", "ag.htm"}, "iframe"},
        {"muliframe", "off", {"games.pgn"}, 3, {"games.htm", "g0.htm", "g1.htm", "g2.htm"},
         {"games.htm", "g0.htm", "g1.htm", "g2.htm"}, "muliframe"},
        {"muliframe", "off", {"games.pgn"}, 1, {"games.htm", "gamesg.htm"}, {"games.htm", "gamesg.htm"}, "iframe"},
        {"batch", "on", {"games.pgn"}, 12,
         {"games.htm", "g0.htm", "g1.htm", "g2.htm", "g3.htm", "g4.htm", "g5.htm", "g6.htm", "g7.htm", "g8.htm",
          "g9.htm", "g10.htm", "g11.htm"},
         {}, "batch"},
        {"batch", "off", {"games.pgn"}, 2, {"games.htm"}, {"games.htm"}, "batch"},
        {"Frames", "off", {"games.pgn"}, 2, {"games.htm"}, {"games.htm"}, "Frames"},
        {"overview", "off", {"GAMES.PGN"}, 2, {"GAMES.htm"}, {"GAMES.htm"}, "overview"},
    };
    int n = 0;
    for (const NamesCase& c : cases) {
        SCOPED_TRACE(c.kind + " " + std::to_string(c.games));
        // The styles are not reset in this loop, so each case needs a style name of its own.
        std::string name = "style" + std::to_string(++n);
        AddStyle(name, {});
        for (const std::string& source : c.sources) WritePgn(source, c.games);
        d.styleList.push_back(ChooseStyle(name));
        cWebPages = std::make_shared<WebPages>();
        WebPage& page = cWebPages->Add("WebPage 1", "WebPage 1");
        lActivePage = 1;
        // The queued choice is run by hand once the page exists and is active. The queue is then
        // emptied, or front() would run this case's choice again in the next one.
        d.styleList.front()();
        d.styleList.clear();
        Layout& style = cLayouts->Item(lal);
        style.Ini2().SetHtmlType(c.kind);
        style.Ini2().SetCrossLink(c.crossLink);
        page.SetLayout(&style);
        page.SetPgnFiles(std::make_unique<PgnFiles>());
        ChoosePgn(c.sources)();
        lActivePgn = 1;
        // The setup may have marked the project, so the mark is cleared to let only the planning
        // set it.
        page.SetChanged(false);
        // Planning again must replace the names, not append to them. For the one-game muliframe
        // the second pass already starts as an iframe and must give the same result.
        for (int pass = 0; pass < 2; ++pass) {
            cWebPages->BuildHtmlNameCollection();
            EXPECT_EQ(*page.HtmlFileNames(), c.pageNames);
            const ::Pgn& first = page.PgnFiles()->Item(1);
            EXPECT_EQ(*first.HtmlNames(), c.firstSourceNames.empty() ? c.pageNames : c.firstSourceNames);
            EXPECT_EQ(first.HtmlFirstPage(), c.pageNames.front());
            EXPECT_EQ(style.Ini2().HtmlType(), c.kindAfter);
        }
        EXPECT_EQ(page.Changed(), c.kind != c.kindAfter) << "the one-game rule marks the project changed";
        cWebPages.reset();
        cLayouts.reset();
    }
}

TEST_F(ProjectModelTest, ViewerPlansItsOwnPageOnly) {
    for (std::string viewerName : {"", "mine.htm"}) {
        AddStyle("viewer1", {});
        cWebPages = std::make_shared<WebPages>();
        WebPage& page = cWebPages->Add("WebPage 1", "WebPage 1");
        lActivePage = 1;
        ChooseStyle("viewer1")();
        page.SetLayout(&cLayouts->Item(lal));
        cLayouts->Item(lal).Ini2().SetHtmlType("magviewer");
        cLayouts->Item(lal).Ini3().SetViewerName(viewerName);
        // The viewer has no sources, so its page name can only come from the viewer name or, when
        // that is empty, from the style name plus ".htm".
        page.SetPgnFiles(std::make_unique<PgnFiles>());
        cWebPages->BuildHtmlNameCollection();
        EXPECT_EQ(*page.HtmlFileNames(), Strings{viewerName.empty() ? "viewer1.htm" : viewerName});
        cWebPages.reset();
        cLayouts.reset();
        // Both passes add a style called viewer1, so the styles are renewed as well.
        cStyles = std::make_shared<Styles>();
    }
}

TEST_F(ProjectModelTest, MissingSourceFileStopsThePlanning) {
    AddStyle("club", {});
    WritePgn("games.pgn", 1);
    WebPage& page = Create("club", {"games.pgn"});
    // Removed only after creation, so that it is the planning that meets the missing file. It
    // leaves an empty list of names, not a null one.
    fs::remove(Pgn("games.pgn"));
    p.ExpectBox(MsgResult::OK, "Error");
    cWebPages->BuildHtmlNameCollection();
    EXPECT_TRUE(bAbort);
    EXPECT_TRUE(page.HtmlFileNames()->empty());
}

TEST_F(ProjectModelTest, PlayerLinesFillTheirFieldsInOrder) {
    // "old" marks a field the line left alone. Fields go in order after the name, and those after
    // the performance rating are ignored. An empty field inside the line clears its value, but one
    // empty field at the very end does not count: "DEN:" keeps the old performance, while "DEN::"
    // empties it. A line without a colon changes nothing and leaves InBase false.
    struct Case {
        std::string line;
        std::string title, elo, code, performance;
        bool inBase;
    } cases[] = {
        {"Hansen:GM:2600:DEN", "GM", "2600", "DEN", "old", true},
        {"Hansen:GM:2600:DEN:2700:x:y", "GM", "2600", "DEN", "2700", true},
        {"Hansen::2600:DEN", "", "2600", "DEN", "old", true},
        {"Hansen:IM", "IM", "old", "old", "old", true},
        {"Hansen:", "old", "old", "old", "old", true},
        {"hansen:GM:2600:DEN:", "GM", "2600", "DEN", "old", true},
        {"Hansen:GM:2600:DEN::", "GM", "2600", "DEN", "", true},
        {"Hansen GM 2600", "old", "old", "old", "old", false},
    };
    for (const Case& c : cases) {
        Players players;
        Player& hansen = players.Add("Hansen", "Hansen");
        for (auto set : {&Player::SetTitle, &Player::SetElo, &Player::SetCountryCode, &Player::SetPerformanceElo})
            (hansen.*set)("old");
        players.ParsePlayerInfo(c.line);
        // A name that differs only in case updates the existing player instead of adding a second
        // one.
        EXPECT_EQ(players.Count(), 1) << c.line;
        EXPECT_EQ(hansen.Title(), c.title) << c.line;
        EXPECT_EQ(hansen.Elo(), c.elo) << c.line;
        EXPECT_EQ(hansen.CountryCode(), c.code) << c.line;
        EXPECT_EQ(hansen.PerformanceElo(), c.performance) << c.line;
        EXPECT_EQ(hansen.InBase(), c.inBase) << c.line;
    }
    Players players;
    players.ParsePlayerInfo("Olsen:FM:2300:NOR");
    EXPECT_EQ(players.Item("olsen").Title(), "FM");
    // An empty name is no player: the line is reported and adds nobody.
    p.ExpectBox(MsgResult::OK, "Error");
    players.ParsePlayerInfo(":GM");
    EXPECT_EQ(players.Count(), 1);
}

// The list holds the names as the indexed file wrote them, so they are read
// back in that file's encoding even when the file has changed since.
TEST_F(ProjectModelTest, PlayerNamesAreDecodedAsTheIndexedFileWasWritten) {
    const std::string game = "[White \"M\xfcller\"]\r\n[Black \"Ng\"]\r\n[Result \"*\"]\r\n\r\n*\r\n";
    ::Pgn source;
    source.SetFilePath(Pgn("verein.pgn"));
    EXPECT_EQ(source.NameCodec().ToText("M\xfcller"), "M\xfcller");   // no file: UTF-8
    WriteBytes(source.FilePath(), game);
    EXPECT_EQ(source.NameCodec().ToText("M\xfcller"), "M\xc3\xbcller");   // read before any index
    source.MakePlayerList();
    // The list keeps the bytes of the file, so the lookup uses the single byte fc and not its
    // UTF-8 form.
    ASSERT_NE(source.Players().Find("M\xfcller"), nullptr);

    // The file is UTF-8 now but has not been indexed again, so the codec still turns fc into c3
    // bc, and c3 9f back into the single byte df.
    WriteBytes(source.FilePath(), "[White \"M\xc3\xbcller\"]\n[Result \"*\"]\n\n*\n");
    EXPECT_EQ(source.NameCodec().ToText("M\xfcller"), "M\xc3\xbcller");
    EXPECT_EQ(source.NameCodec().ToFile("\xc3\x9f"), "\xdf");
    // Indexing again takes up the new encoding, and UTF-8 bytes then pass unchanged both ways.
    source.MakeGameList();
    EXPECT_EQ(source.NameCodec().ToText("M\xc3\xbcller"), "M\xc3\xbcller");
    EXPECT_EQ(source.NameCodec().ToFile("\xc3\x9f"), "\xc3\x9f");
}

TEST_F(ProjectModelTest, StylePlayerLinesAreKeptOrDroppedOnCreation) {
    for (MsgResult answer : {MsgResult::Yes, MsgResult::No}) {
        AddStyle("club", {"htmltype = normal", "player = \"White 1:GM:2600:DEN\"", "player = \"Newman:IM:2400:SWE\""});
        WritePgn("games.pgn", 2);
        p.ExpectBox(answer, "Import Player Info?");
        WebPage& page = Create("club", {"games.pgn"});
        EXPECT_EQ(p.boxes.back().text,
                  "The original ini file contains information about 2 players. Do you want to keep this information?");
        ::Players& players = page.PgnFiles()->Item(1).Players();
        if (answer == MsgResult::Yes) {
            // Two games can supply at most four players, so the fifth, Newman, comes from the
            // lines of the style.
            EXPECT_EQ(players.Count(), 5);
            EXPECT_TRUE(players.Item("White 1").InBase());
            EXPECT_EQ(players.Item(5).Key(), "Newman");
            EXPECT_EQ(StyleAt(1).Ini3().Player()->size(), 2u);
        } else {
            // A refusal empties the lines in the style too, leaving an empty list rather than
            // null.
            EXPECT_EQ(players.Count(), 0);
            EXPECT_TRUE(StyleAt(1).Ini3().Player()->empty());
        }
        cWebPages.reset();
        cLayouts.reset();
        cStyles = std::make_shared<Styles>();
        lActivePage = lal = 0;
    }
}

}  // namespace

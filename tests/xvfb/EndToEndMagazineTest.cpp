/*
 * Plays one magazine session from start to exit: the pair is made, the article and the settings
 * are edited through editor and dialogs, F2 converts both projects, and the exit throws the last
 * change away. The globals lActivePage and lal tell which project the commands act on, so they are
 * checked again wherever a step could have moved them. Edits reach the converter through files on
 * disk, so each is saved or written before the run that reads it. Answers to dialogs and boxes are
 * queued before the command that raises them.
 */
#include "EndToEndRoad.h"

#include "Standin.h"
#include "core/SharedState.h"
#include "css/StyleSheet.h"
#include "main/frmMain.h"
#include "project/ProjectRoad.h"
#include "project/WebPages.h"
#include "styles/Layouts.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {
bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
}  // namespace

// A magazine is made as a pair with its game viewer; F2 runs the converter
// for the viewer first, then for the magazine, and shows the magazine.
TEST_F(EndToEndRoad, MagazineWithItsGameViewer) {
    EndToEndProgram& program = FirstRun();
    ASSERT_FALSE(HasFailure());
    const std::string article = pgnDir + "/article.htm";
    WriteBytes(article,
               "<html><head><title>Club news</title></head><body>\r\n<h1>Club news</h1>\r\n"
               "<p>Three games from the club evening.</p>\r\n</body></html>\r\n");
    NewMagazinePair(program, article);
    ASSERT_TRUE(cWebPages && cWebPages->Count() == 2) << "the pair was not made";
    std::vector<std::string> titles;
    for (QMdiSubWindow* w : program.Window().MdiArea()->subWindowList()) titles.push_back(w->windowTitle().toStdString());
    // Each title is counted instead of compared by position, so the order of the sub-windows does
    // not matter, while a missing or doubled window still fails.
    EXPECT_TRUE(std::count(titles.begin(), titles.end(), "magazine (WebPage 1)") == 1 &&
                std::count(titles.begin(), titles.end(), "viewer (WebPage 2)") == 1);
    EXPECT_EQ(1, lActivePage) << "the magazine is the active project after creation";
    ASSERT_FALSE(HasFailure());

    // The template editor takes the focus, on the magazine project.
    QMdiArea& area = *program.Window().MdiArea();
    // The event loop gets time to settle the activation before it is read. The ASSERT after it
    // matters because activeSubWindow() may be null and is dereferenced from there on.
    Pump(100);
    ASSERT_TRUE(area.activeSubWindow());
    EXPECT_EQ("article.htm", area.activeSubWindow()->windowTitle().toStdString());
    ASSERT_EQ(1, lActivePage);
    ASSERT_EQ(1, lal);
    EXPECT_TRUE(bHtmTextActive);

    // The menus shown are the magazine's, the project the commands act on:
    // Page > Header & Footer File... sets the magazine's header.
    EXPECT_TRUE(program.Command("mnuMagazine").isVisible()) << "the magazine's menus are shown";
    EXPECT_FALSE(program.Command("mnuViewer").isVisible()) << "the viewer's menus are shown";
    // The header lies in pgnDir and the dialog gets its bare name. The checks after the dialog
    // want that name kept as typed and no copy made in Resource.
    WriteBytes(pgnDir + "/head.txt", "<p>Club header</p>\r\n");
    {
        EndToEndDialogs dialogs;
        dialogs.When("frmHeaderFooter", [](QWidget& d) {
            ControlOf<QLineEdit>(d, "txtHeadFoot_0").setText("head.txt");
            Click(d, "cmdOK");
        });
        program.Command("mnuPageHeaderFile").trigger();
        EXPECT_TRUE(dialogs.Done()) << dialogs.Pending();
    }
    EXPECT_EQ("head.txt", cLayouts->Item(1).Ini3().HeaderFile());
    EXPECT_EQ("magazine", cLayouts->Item(1).Key());
    EXPECT_FALSE(fs::exists(app / "Resource/head.txt")) << "a magazine's header stays in its PGN folder";
    ASSERT_EQ(1, lActivePage);

    // Text typed into it and saved with Ctrl+S is what the converter reads.
    auto* text = area.activeSubWindow()->widget()->findChild<QPlainTextEdit*>("rtbText");
    ASSERT_TRUE(text);
    text->setFocus();
    // The typed text has to land after the closing html line, where the check of the saved article
    // looks for it.
    text->moveCursor(QTextCursor::End);
    for (QChar c : QString("<p>Typed in the editor.</p>")) {
        // The key code is 0 and the character travels as the event's text. sendEvent() delivers
        // each event before it returns, so the characters keep their order.
        QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(text, &key);
    }
    // A template command chosen from the editor's own Games menu goes in with the text.
    auto* allGames = area.activeSubWindow()->widget()->findChild<QAction*>("mnuAllGamesInFile");
    ASSERT_TRUE(allGames);
    // This must follow the typing: the comment with games 1,2,3 is expected right behind the typed
    // paragraph.
    allGames->trigger();
    program.Press(QKeySequence("Ctrl+S"));
    // The article already ended in CR LF, so the typed paragraph starts a line of its own. The CR
    // LF expected after the comment was not typed; it has to come from the save.
    EXPECT_TRUE(Contains(ReadBytes(article), "</html>\r\n<p>Typed in the editor.</p><!-- vantrel game 1,2,3 -->\r\n"));
    DressRule("BODY", "13", "pt");
    SetPageTitle(program, "Club Magazine");
    {
        // Names and piece letters are shared with the game viewer; the game links are the magazine's.
        EndToEndDialogs dialogs;
        dialogs.When("frmGameInfo", [](QWidget& d) {
            Click(d, "optNamePattern_2");
            Click(d, "cmdOK");
        });
        dialogs.When("frmTextAndSymbols", [](QWidget& d) {
            const char* letters[] = {"B", "S", "L", "T", "D", "K"};
            // Letter i goes into field txtLetters_i, so the six fields read BSLTDK in order, the
            // value both ini files must hold after F2.
            for (int i = 0; i < 6; ++i)
                ControlOf<QLineEdit>(d, ("txtLetters_" + std::to_string(i)).c_str()).setText(letters[i]);
            Click(d, "cmdOK");
        });
        dialogs.When("frmGamelinkInfo", [](QWidget& d) {
            for (const char* box : {"chkInfo_9", "chkInfo_1", "chkInfo_5"}) Click(d, box);
            Click(d, "cmdOK");
        });
        for (const char* item : {"mnuLayoutGameInfo", "mnuLayoutMoveText", "mnuMagazineGamelinkInfo"})
            program.Command(item).trigger();
        EXPECT_TRUE(dialogs.Done()) << dialogs.Pending();
        // Changing settings shared with the viewer must leave the magazine active, because F2 acts
        // on the active project.
        EXPECT_EQ(1, lal);
        EXPECT_EQ(1, lActivePage);
    }
    program.Press(QKeySequence(Qt::Key_F2));

    auto calls = StandinCalls(work / "bin");
    // An ASSERT, since calls[0] and calls[1] are read next and would be out of range after fewer
    // runs.
    ASSERT_EQ(2u, calls.size()) << "one run for the viewer, one for the magazine";
    EXPECT_EQ((std::vector<std::string>{app / "Resource/viewer.ini", "-x"}), calls[0]);
    EXPECT_EQ((std::vector<std::string>{article, pgn, app / "Resource/magazine.ini", "-x"}), calls[1]);
    // The first argument of the second run is the article's path, so this reads the very file the
    // converter was given.
    EXPECT_TRUE(Contains(ReadBytes(calls[1][0]), "Typed in the editor."));
    EXPECT_TRUE(fs::exists(htmlDir + "/viewer.htm"));
    EXPECT_FALSE(fs::exists(app / "Resource/viewer.htm")) << "the viewer page was left in Resource";
    EXPECT_TRUE(fs::exists(htmlDir + "/club.htm"));
    EXPECT_TRUE(Contains(RuleText(ReadBytes(cssDir + "/magazine.css"), "BODY"), "13pt"));
    EXPECT_TRUE(fs::exists(cssDir + "/light.css")) << "the viewer's I-frame stylesheet";
    EXPECT_EQ("Club Magazine", PreviewTitle(htmlDir + "/club.htm"));
    const std::string magazineIni = ReadBytes(app / "Resource/magazine.ini");
    const std::string viewerIni = ReadBytes(app / "Resource/viewer.ini");
    for (const std::string* ini : {&magazineIni, &viewerIni}) {
        EXPECT_TRUE(Contains(*ini, "namepattern = short\r\n")) << *ini;
        EXPECT_TRUE(Contains(*ini, "pcletters = \"BSLTDK\"")) << *ini;
    }
    EXPECT_TRUE(Contains(magazineIni, "gamelinkinfo = round, date\r\n")) << magazineIni;

    // The magazine changed after its preview: the exit asks, the user keeps nothing.
    SetPageTitle(program, "Not kept");
    // The answers are queued in the order the exit asks, page before style; a box with another
    // title at the front of the queue is a failure.
    platform_->ExpectBox("Process and save club.htm?", MsgResult::No);
    platform_->ExpectBox("Save magazine style?", MsgResult::No);
    EXPECT_TRUE(EndProgram());
    // The preview wrote the edited settings into this same file, so equality with the shipped copy
    // shows that the exit undid that write too.
    EXPECT_EQ(ReadBytes(DataDir() + "/Resource/magazine.ini"), ReadBytes(app / "Resource/magazine.ini"))
        << "the style is back as it was opened";
    EXPECT_TRUE(fs::is_empty(app / "Backup")) << "the template's backup is removed at exit";
}

/*
 * Runs the template editor's command menus and compares the text they leave in the editor. The
 * fixture writes a PGN file with the events a test asks for, reads its game list and opens the
 * editor on a magazine that uses it. Menu items can open modal dialogs, which block until closed,
 * so a test hands over the answer first and triggers the item afterwards; answers to file dialogs
 * and input boxes are queued in the same way. The position editor is also opened directly, with
 * its mode in sDialogMode and its answer in sDialogResult.
 */
#include "TemplateEditorFixture.h"

#include "core/Files.h"
#include "main/frmHtmPreview.h"
#include "project/PgnFiles.h"
#include "project/ProjectRoad.h"
#include "template/frmDiagram.h"
#include "template/rules/TemplateCommands.h"

#include <QAbstractButton>
#include <QAction>
#include <QListView>
#include <QListWidget>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QPushButton>
#include <QTextCursor>

namespace {

// The editor of a magazine whose PGN source holds games of the events given.
class TemplateCommandsTest : public TemplateEditorTest {
protected:
    // Makes one game for each event, numbered by position: Open, Blitz, Open become games 1, 2 and
    // 3. The order of steps counts. The file is on disk before the game list is read from it, and
    // the source is active before the editor opens.
    frmHtmText& OpenWithGames(const std::vector<std::string>& events) {
        WebPage& page = AddMagazine("t.htm", "");
        std::string text;
        for (size_t i = 0; i < events.size(); ++i)
            text += "[Event \"" + events[i] + "\"]\r\n[White \"W\"]\r\n[Black \"B\"]\r\n[Result \"1-0\"]\r\n\r\n1. e4 1-0\r\n\r\n";
        const std::string path = folder / "games.pgn";
        WriteBytes(path, text);
        page.SetPgnFiles(std::make_unique<PgnFiles>());
        Pgn& source = page.PgnFiles()->Add("games.pgn");
        source.SetFilePath(path);
        source.SetPgnDir(folder.Path() + "/");
        source.MakeGameList();
        // Sources count from 1, so the count is the number of the one just added.
        lActivePgn = page.PgnFiles()->Count();
        return OpenEditor();
    }

    // Runs item of the menu bar on an empty text; the text afterwards.
    static std::string Run(frmHtmText& editor, const std::string& item) {
        // Emptied first, so that the result is the text of this item alone and an empty result
        // means nothing was inserted. A dialog opened by the item has closed again by the time
        // trigger() returns.
        editor.rtbText->SetPlainTextQuietly("");
        editor.Item(item)->trigger();
        return Text(editor);
    }
    static QAction* Popup(frmHtmText& editor, const std::string& name) {
        // Finds the action by its object name, so the popup need not be opened.
        return editor.findChild<QMenu*>("mnuR")->findChild<QAction*>(QString::fromStdString(name));
    }
    // Answers the game selector by ticking rows (games) or choosing a row (events).
    static void AnswerSelector(std::vector<int> rows, bool ok = true) {
        // Call this before the item that opens the selector. The rows are copied into the answer
        // because it runs later, after this function has returned. Rows count from 0 and games
        // from 1, so rows 0 and 2 give "game 1,3".
        WhenModal([rows, ok](QWidget* d) {
            auto* games = d->findChild<QListView*>("lboGames");
            auto* events = d->findChild<QListWidget*>("lboEvents");
            for (int row : rows) {
                // The list in view tells what is being asked. Games are ticked through the model
                // and can be several; for events the last row given becomes the current one.
                if (games->isVisible())
                    games->model()->setData(games->model()->index(row, 0), Qt::Checked, Qt::CheckStateRole);
                else
                    events->setCurrentRow(row);
            }
            d->findChild<QPushButton*>(ok ? "cmdOK" : "cmdCancel")->click();
        });
    }
};

}  // namespace

TEST_F(TemplateCommandsTest, FixedItemsAndTheirPopupTwinsInsertTheirTextsInRed) {
    frmHtmText& editor = OpenWithGames({"Open"});
    const struct {
        const char* item;
        const char* popup;
        const char* text;
    } cases[] = {
        {"mnuIndexGames", "mnuRIndexGames", "<!-- vantrel gameindex -->"},
        {"mnuIndexOpening", "mnuRIndexOpening", "<!-- vantrel openindex -->"},
        {"mnuCrossComGameLinksOn", "mnuRCrossGamelinksOn", "<!-- vantrel command crosslink = on -->"},
        {"mnuCrossComTooltipsOff", "mnuRCrossTooltipCrossOff", "<!-- vantrel command tooltipcross = off -->"},
        {"mnuGamesGameInfoModeOn", "mnuRGameInfoBoxOn", "<!-- vantrel command gameinfomode = 1 -->"},
        {"mnuGamesSymbolsOff", "mnuRGamesSymbolsOff", "<!-- vantrel command symbolmethod = text -->"},
        {"mnuGamesTooltipSymbolsOf", "mnuRGamesSymTipsOff", "<!-- vantrel command symtips = off -->"},
        {"mnuAllGamesInFile", "mnuRAllGamesInFile", "<!-- vantrel game 1 -->"},
    };
    // Each text is checked twice, from the menu bar and from the popup, so the two cannot drift
    // apart. The line break comes with the command.
    for (const auto& c : cases) {
        EXPECT_EQ(Run(editor, c.item), std::string(c.text) + "\n") << c.item;
        editor.rtbText->SetPlainTextQuietly("");
        Popup(editor, c.popup)->trigger();
        EXPECT_EQ(Text(editor), std::string(c.text) + "\n") << c.popup;
    }
    // Every popup item runs an enabled menu bar item.
    for (const TemplatePopupEntry& e : TemplatePopupTable()) {
        // An entry with no runs value names no menu bar item, so there is nothing to look up for
        // it.
        if (!e.runs) continue;
        ASSERT_NE(Popup(editor, e.name), nullptr) << e.name;
        EXPECT_TRUE(editor.Item(e.runs)->isEnabled()) << e.runs;
    }
    // The command replaces the selection, shows red, and typing goes on in black.
    editor.rtbText->SetPlainTextQuietly("ab");
    // Covers the a alone, so the b must be left after the inserted line.
    editor.rtbText->Select(0, 1);
    editor.Item("mnuIndexGames")->trigger();
    EXPECT_EQ(Text(editor), "<!-- vantrel gameindex -->\nb");
    QTextCursor at(editor.rtbText->document());
    // charFormat describes the character before the cursor, so position 3 reads the third
    // character of the command.
    at.setPosition(3);
    EXPECT_EQ(at.charFormat().foreground().color(), QColor(255, 0, 0));
    editor.rtbText->insertPlainText("x");
    // The cursor stands just after the typed x, so this reads the format of the x itself.
    at.setPosition(editor.rtbText->textCursor().position());
    EXPECT_EQ(at.charFormat().foreground().color(), QColor(0, 0, 0));
    // Saved, the template holds the text alone.
    editor.mnuFilesSave_Click();
    // The x went in after the command's line break and before the b. The colours are not written
    // to the file.
    EXPECT_EQ(ReadBytes(editor.Rules().OwnMagazine().HtmlTemplate()), "<!-- vantrel gameindex -->\nxb");
}

TEST_F(TemplateCommandsTest, GameListsComeFromTheFileOrTheSelector) {
    // Games 1 and 3 are of the event Open and game 2 is of Blitz, so a wrong row or event shows up
    // in the numbers.
    frmHtmText& editor = OpenWithGames({"Open", "Blitz", "Open"});
    EXPECT_EQ(Run(editor, "mnuAllGamesInFile"), "<!-- vantrel game 1,2,3 -->\n");
    AnswerSelector({0, 2});
    EXPECT_EQ(Run(editor, "mnuGamesSome"), "<!-- vantrel game 1,3 -->\n");
    AnswerSelector({1});
    EXPECT_EQ(Run(editor, "mnuGamesStatic"), "<!-- vantrel static 2 -->\n");
    AnswerSelector({2});
    EXPECT_EQ(Run(editor, "mnuDiagramsOverview"), "<!-- vantrel overview 3 -->\n");
    // A game is ticked before Cancel, which shows that the tick is dropped and not merely missing.
    AnswerSelector({0}, false);
    EXPECT_EQ(Run(editor, "mnuGamesSome"), "");
    // Two events: the selector asks which.
    AnswerSelector({0});
    // Rows now stand for events in the order they first appear, Open then Blitz. Row 0 is Open,
    // and the command lists that event's games, 1 and 3.
    EXPECT_EQ(Run(editor, "mnuGamesAll"), "<!-- vantrel game 1,3 -->\n");
    AnswerSelector({1});
    EXPECT_EQ(Run(editor, "mnuCrossInsert"), "<!-- vantrel cross \"Blitz\" -->\n");
    AnswerSelector({0});
    EXPECT_EQ(Run(editor, "mnuGamesEvent"), "<!-- vantrel event \"Open\" -->\n");
    AnswerSelector({}, false);
    EXPECT_EQ(Run(editor, "mnuGamesEvent"), "");
    // Both strings must be empty again even after a cancelled selector, so that nothing is left
    // over for the next dialog.
    EXPECT_TRUE(sDialogMode.empty());
    EXPECT_TRUE(sDialogResult.empty());
}

TEST_F(TemplateCommandsTest, OneEventIsTakenWithoutAskingAndDecodedAsItsFile) {
    // A Windows-1252 file: its event reaches the template as the character it means.
    frmHtmText& editor = OpenWithGames({"Caf\xE9"});
    // The byte E9 in the file and the character U+00E9 in the template are the same letter. No
    // selector answer is prepared, since a single event is taken without asking.
    EXPECT_EQ(Run(editor, "mnuCrossInsert"), "<!-- vantrel cross \"Caf\u00E9\" -->\n");
    EXPECT_EQ(Run(editor, "mnuGamesAll"), "<!-- vantrel game 1 -->\n");
}

TEST_F(TemplateCommandsTest, AnEventThatWouldEndTheCommandIsRefused) {
    // The commands are HTML comments, which end at the first -->. With this name inside, the rest
    // of the command would spill into the page as text.
    frmHtmText& editor = OpenWithGames({"A --> B"});
    p.ExpectBox(MsgResult::OK, "Character Not Allowed");
    EXPECT_EQ(Run(editor, "mnuGamesEvent"), "");
    EXPECT_EQ(p.boxes.back().text, "The characters \", --> and line breaks are not allowed in event name");
}

TEST_F(TemplateCommandsTest, InputBoxAnswersAreCheckedAndCancelInsertsNothing) {
    frmHtmText& editor = OpenWithGames({"Open"});
    // The blank at the end is the fourth character, so the answer must not be trimmed.
    p.QueueInput("+-= ");
    EXPECT_EQ(Run(editor, "mnuCrossComCharacters"), "<!-- vantrel command crosscharacters = \"+-= \" -->\n");
    EXPECT_EQ(p.inputPrompts.back(),
              "Write the 4 different characters for win, loss, draw and blank (where a player lines up with his own name)");
    // Four characters, but + comes twice, so win and loss would look alike.
    p.QueueInput("++-=");
    p.ExpectBox(MsgResult::OK, "Try Again!");
    EXPECT_EQ(Run(editor, "mnuCrossComCharacters"), "");
    p.QueueInput("-2");
    p.ExpectBox(MsgResult::OK, "Invalid Number");
    EXPECT_EQ(Run(editor, "mnuCrossComMaxSwiss"), "");
    p.QueueInput("12");
    EXPECT_EQ(Run(editor, "mnuCrossComMaxSwiss"), "<!-- vantrel command maxswissplayers = 12 -->\n");
    p.QueueInput("3");
    EXPECT_EQ(Run(editor, "mnuDiagramsOverviewCols"), "<!-- vantrel command overviewcols = 3 -->\n");
    // An empty answer counts as Cancel: nothing is inserted and no box is expected.
    p.QueueInput("");
    EXPECT_EQ(Run(editor, "mnuDiagramsOverviewCols"), "");
    // Too large for a 32-bit integer, which ends at 2147483647. It meets a different box from the
    // one for -2: a general error that names the menu item.
    p.QueueInput("9999999999");
    p.ExpectBox(MsgResult::OK, "Error");
    EXPECT_EQ(Run(editor, "mnuCrossComMaxSwiss"), "");
    EXPECT_NE(p.boxes.back().text.find("Error in mnuCrossComMaxSwiss"), std::string::npos);
}

TEST_F(TemplateCommandsTest, InsertFileTakesAFileBesideTheTemplate) {
    frmHtmText& editor = OpenWithGames({"Open"});
    Magazine& mag = editor.Rules().OwnMagazine();
    // Keeps what follows the last slash. With no slash, rfind gives npos, and npos + 1 wraps round
    // to 0, which keeps the whole text.
    mag.SetHtmlTemplateName(mag.HtmlTemplate().substr(mag.HtmlTemplate().rfind('/') + 1));
    const std::string dir = ReturnDir(mag.HtmlTemplate());
    WriteBytes(dir + "/news.htm", "x");
    p.QueueOpenFile(dir + "/news.htm");
    // The bare name is enough in the command, because the file must lie in the template's own
    // folder.
    EXPECT_EQ(Run(editor, "mnuFileInsertFile"), "<!-- vantrel file \"news.htm\" -->\n");
    EXPECT_EQ(p.openRequests.back().title, "File must be in " + dir);
    // The template lies in the right folder but may not be inserted into itself.
    p.QueueOpenFile(mag.HtmlTemplate());
    p.ExpectBox(MsgResult::OK, "Invalid File Selection");
    EXPECT_EQ(Run(editor, "mnuFileInsertFile"), "");
    p.QueueOpenFile(FileDialogAnswer{});
    EXPECT_EQ(Run(editor, "mnuFileInsertFile"), "");
}

TEST_F(TemplateCommandsTest, PickerAnswersBecomeSettingsAndDatetimeCommands) {
    frmHtmText& editor = OpenWithGames({"Open"});
    // A row without clicks presses OK on what the picker offers at first. The name pattern then
    // gives full, datetime gives no option, which leaves two blanks in the command, and the tags
    // give no command.
    const struct {
        const char* item;
        std::vector<const char*> chosen;   // controls clicked in the picker
        const char* text;                  // "" when cancelled
    } cases[] = {
        {"mnuCrossComNamePattern", {"optNamePattern_3"}, "<!-- vantrel command crossnamepattern = initlast -->\n"},
        {"mnuGamesPlayerNamePattern", {}, "<!-- vantrel command namepattern = full -->\n"},
        {"mnuCrossComTags", {"chkPlayerInfo_0", "chkPlayerInfo_2"}, "<!-- vantrel command crosstags = title,country -->\n"},
        {"mnuCrossComTags", {}, ""},
        {"mnuDatetime", {}, "<!-- vantrel datetime  -->\n"},
        {"mnuDatetime", {"optDateTime_3"}, "<!-- vantrel datetime euro utc -->\n"},
        {"mnuDatetime", {"optDateTime_1", "cmdCancel"}, ""},
    };
    for (const auto& c : cases) {
        // The row can be captured by reference, because the picker opens and closes inside the Run
        // call below.
        WhenModal([&c](QWidget* d) {
            for (const char* name : c.chosen) d->findChild<QAbstractButton*>(name)->click();
            // After cmdCancel the picker is already hidden, and OK must not be pressed on top of
            // it.
            if (auto* ok = d->findChild<QPushButton*>("cmdOK"); ok && d->isVisible()) ok->click();
        });
        EXPECT_EQ(Run(editor, c.item), c.text) << c.item;
        EXPECT_TRUE(sDialogResult.empty());
    }
    // The close box answers as Cancel.
    WhenModal([](QWidget* d) {
        // Something is chosen first, so the empty text shows that closing drops the choice.
        d->findChild<QAbstractButton*>("optNamePattern_1")->click();
        d->close();
    });
    EXPECT_EQ(Run(editor, "mnuCrossComNamePattern"), "");
}

TEST_F(TemplateCommandsTest, DatetimeHelpKeepsTheChoiceMadeSoFar) {
    frmHtmText& editor = OpenWithGames({"Open"});
    sPathVanManual = "/manual/";
    std::vector<std::string> pages;
    // The viewer writes to a local vector, so it is taken away again before the test ends.
    SetHelpSubjectViewer([&pages](const std::string& page) { pages.push_back(page); });
    WhenModal([](QWidget* d) {
        d->findChild<QAbstractButton*>("optDateTime_2")->click();
        d->findChild<QAbstractButton*>("cmdHelp")->click();
        d->findChild<QPushButton*>("cmdOK")->click();
    });
    EXPECT_EQ(Run(editor, "mnuDatetime"), "<!-- vantrel datetime utc -->\n");
    EXPECT_EQ(pages, std::vector<std::string>{"/manual/v4magazine.htm#datetime"});
    SetHelpSubjectViewer({});
}

TEST_F(TemplateCommandsTest, ThePositionEditorAnswersInEachModeAndKeepsItsSquareSize) {
    frmHtmText& editor = OpenWithGames({"Open"});
    ActiveStyle().Ini1().SetMagDiagramSize(29);
    // The position editor keeps values from one opening to the next. They are forgotten here, or a
    // size chosen in another test could stand in place of the layout's 29.
    frmDiagram::ForgetKeptValues();
    auto click = [](QWidget* d, const char* name) { d->findChild<QAbstractButton*>(name)->click(); };
    // Template mode from the menu: the empty board, the layout's size selected.
    WhenModal([&](QWidget* d) {
        EXPECT_TRUE(d->findChild<QRadioButton*>("optDiagSize_2")->isChecked());
        click(d, "cmdOK");
    });
    // Eight ranks of eight empty squares in FEN. No size is written, because the layout's own was
    // left selected.
    EXPECT_EQ(Run(editor, "mnuDiagramsStatic"), "<!-- vantrel diagram 8/8/8/8/8/8/8/8 -->\n");
    // A caption that would end the command is refused and the editor stays open.
    WhenModal([&](QWidget* d) {
        click(d, "cmdPos_1");
        click(d, "optDiagSize_3");
        d->findChild<QLineEdit*>("txtCaption")->setText("a --> b");
        // Set up just before the click that raises it, while the position editor is already open.
        p.ExpectBox(MsgResult::OK, "Character Not Allowed");
        click(d, "cmdOK");
        EXPECT_TRUE(d->isVisible());
        d->findChild<QLineEdit*>("txtCaption")->setText("Start");
        click(d, "cmdOK");
    });
    // Option 3 differs from the layout's size, so the command now carries size=35, followed by the
    // start position and, after a colon, the caption.
    EXPECT_EQ(Run(editor, "mnuDiagramsStatic"),
              "<!-- vantrel diagram size=35 rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR:Start -->\n");
    // Cancel inserts nothing; the size chosen before survives.
    WhenModal([&](QWidget* d) {
        EXPECT_TRUE(d->findChild<QRadioButton*>("optDiagSize_3")->isChecked());
        click(d, "cmdCancel");
    });
    EXPECT_EQ(Run(editor, "mnuDiagramsStatic"), "");

    // The PGN editor's two modes answer through the channel.
    sDialogMode = "capdia";
    WhenModal([&](QWidget* d) {
        click(d, "cmdPos_1");
        d->findChild<QLineEdit*>("txtCaption")->setText("Start");
        click(d, "cmdOK");
    });
    ShowMainDialog("frmDiagram", nullptr);
    // The braces make the answer a PGN comment, with position and caption inside one [%cap] tag.
    EXPECT_EQ(sDialogResult, "{[%cap rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR,\"Start\"]}");
    sDialogMode = "fen";
    WhenModal([&](QWidget* d) {
        EXPECT_FALSE(d->findChild<QWidget*>("cmdPos_2")->isVisible());
        p.ExpectBox(MsgResult::OK, "Missing Move Number");
        click(d, "cmdOK");
        // An en passant square is the one a pawn has just passed over, on the third or sixth rank,
        // so e4 cannot be one. The entry is reported only once the move number is there.
        d->findChild<QLineEdit*>("txtEnPassant")->setText("e4");
        click(d, "cmdPos_1");   // fills the move number
        p.ExpectBox(MsgResult::OK, "Bad En Passant Square");
        click(d, "cmdOK");
        EXPECT_TRUE(d->isVisible());
        d->findChild<QLineEdit*>("txtEnPassant")->clear();
        click(d, "cmdOK");
    });
    ShowMainDialog("frmDiagram", nullptr);
    // The cleared en passant field becomes a dash. Around it stand white to move, full castling
    // rights, a half-move clock of 0 and move number 1.
    EXPECT_EQ(sDialogResult, "[SetUp \"1\"]\n[FEN \"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1\"]\n");
    // Closing must replace the answer above with an empty one, or the old FEN would pass for a new
    // answer.
    WhenModal([](QWidget* d) { d->close(); });
    ShowMainDialog("frmDiagram", nullptr);
    EXPECT_EQ(sDialogResult, "");
}

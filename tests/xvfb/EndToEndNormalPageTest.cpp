/*
 * Follows one user through two program starts: a page is made from chosen games, dressed,
 * previewed twice, saved, changed once more and abandoned at exit, after which a second start
 * relies on the configuration written by the first. The steps build on each other, since settings,
 * rules and games from one step are looked for in files written by a later one. The list of
 * converter runs grows over the whole test, so its expected length goes from one to two to three.
 * Dialogs, pickers and boxes are scripted before the command that raises them, because the command
 * runs through them in one go.
 */
#include "EndToEndRoad.h"

#include "Standin.h"
#include "core/SharedState.h"
#include "css/StyleSheet.h"
#include "common/PlainTextArea.h"
#include "main/frmMain.h"
#include "styleeditor/frmPgnText.h"
#include "pgneditor/frmPgnEdit.h"
#include "project/ProjectRoad.h"
#include "project/WebPages.h"
#include "styles/Layouts.h"
#include "stylelibrary/FolderList.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <QListView>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The titles come back in the order of subWindowList(). Comparing the result with a list of one
// title therefore also shows that no other sub-window is open.
std::vector<std::string> WindowTitles(frmMain& main) {
    std::vector<std::string> titles;
    for (QMdiSubWindow* w : main.MdiArea()->subWindowList()) titles.push_back(w->windowTitle().toStdString());
    return titles;
}

// What a user sees after the first New Webpage, with a window manager
// placing the windows: the main window mapped on three quarters of the screen,
// the project window shown at its designed size wholly inside the MDI area.
void ExpectWindowsShownAtDesignedSize(frmMain& main) {
    // The window system maps a window some time after it is shown, so events are processed until
    // the mapped flag is set. After five seconds the wait gives up, and the checks below report
    // the failure in place of an endless loop.
    QElapsedTimer waited;
    waited.start();
    while (!main.testAttribute(Qt::WA_Mapped) && waited.elapsed() < 5000) QApplication::processEvents();
    EXPECT_TRUE(main.isVisible());
    EXPECT_TRUE(main.testAttribute(Qt::WA_Mapped)) << "the main window was never mapped";
    const QRect screen = main.screen()->availableGeometry();
    // The 1 taken off leaves room for rounding. On a screen 1366 wide, 1366 * 3 / 4 is 1024 in
    // whole numbers, so a window of 1023 still passes.
    EXPECT_GE(main.width(), screen.width() * 3 / 4 - 1);
    EXPECT_GE(main.height(), screen.height() * 3 / 4 - 1);
    const QList<QMdiSubWindow*> windows = main.MdiArea()->subWindowList();
    // ASSERT returns from this helper alone, which keeps windows[0] from being read out of an
    // empty list; the calling test goes on with the failure recorded.
    ASSERT_EQ(1, windows.size());
    QMdiSubWindow* project = windows[0];
    EXPECT_TRUE(project->isVisible() && !project->isMinimized());
    // The inner widget is measured, because the sub-window's own size also counts its frame and
    // title bar.
    EXPECT_GE(project->widget()->width(), frmPgnText::DesignedSize().width());
    EXPECT_GE(project->widget()->height(), frmPgnText::DesignedSize().height());
    // A sub-window's geometry is relative to the viewport, so both rectangles share one origin,
    // and contains() wants the whole window inside, not just a corner.
    EXPECT_TRUE(main.MdiArea()->viewport()->rect().contains(project->geometry()))
        << project->x() << "," << project->y() << " " << project->width() << "x" << project->height();
}

}  // namespace

// A new user's first day: the first start asks for the converter, a page of
// chosen club games is made with the shipped "normal" style, dressed,
// previewed, saved, and the program closed; the next start is a normal one.
TEST_F(EndToEndRoad, NormalPageFromFirstStartToSecondStart) {
    // First start.
    EndToEndProgram& program = FirstRun();
    ASSERT_EQ(1u, platform_->boxes.size());
    EXPECT_TRUE(program.Window().isVisible());
    EXPECT_EQ(standin, sPathVantrel);
    EXPECT_TRUE(program.Command("mnuFileNewWebPage").isEnabled());
    ASSERT_FALSE(HasFailure());

    // File > New Webpage: style, PGN file with two of its three games, folders.
    const std::string chosen = pgnDir + "/chosen.pgn";
    {
        // One trigger() below runs the whole chain of dialogs, so every answer has to be in place
        // before it. The box answers are used up in the order queued: "Copy Pgn Files?" first,
        // then "Missing Information".
        EndToEndDialogs dialogs;
        ChooseInStyleList(dialogs, "normal");
        dialogs.When("frmPgnFiles", [](QWidget& d) {
            ControlOf<QRadioButton>(d, "optPgn_1").setChecked(true);
            Click(d, "cmdOK");
        });
        platform_->ExpectOpenFile(pgn);
        dialogs.When("frmPgnHandler", [](QWidget& d) {
            auto* games = ControlOf<QListView>(d, "lboGames").model();
            EXPECT_EQ(3, games->rowCount());
            // Rows count from 0, so rows 0 and 2 are the first and third game. The file saved from
            // them must hold rounds 1 and 3 and not round 2.
            for (int row : {0, 2}) games->setData(games->index(row, 0), Qt::Checked, Qt::CheckStateRole);
            Click(d, "cmdOK");
        });
        platform_->ExpectSaveFile(chosen);
        platform_->ExpectBox("Copy Pgn Files?", MsgResult::No);
        platform_->ExpectBox("Missing Information");
        // The HTML folder is picked in the folder picker, the CSS folder typed.
        dialogs.When("frmWebProject", [this](QWidget& d) {
            // The folder picker this click brings up is answered by the frmDirSearch handler
            // below, which is registered before trigger() sets any of them off.
            Click(d, "Image1_0");
            ControlOf<QLineEdit>(d, "txtPathCss").setText(QString::fromStdString(cssDir));
            Click(d, "cmdOK");
        });
        dialogs.When("frmDirSearch", [this](QWidget& d) {
            auto& path = ControlOf<QLineEdit>(d, "txtDir");
            path.setText(QString::fromStdString(htmlDir));
            // setText() does not emit editingFinished, so the signal is sent by hand; otherwise
            // slots connected to it would not learn of the new path.
            emit path.editingFinished();
            Click(d, "cmdOK");
        });
        program.Command("mnuFileNewWebPage").trigger();
        EXPECT_TRUE(dialogs.Done()) << dialogs.Pending();
    }
    ASSERT_TRUE(cWebPages && cWebPages->Count() == 1) << "no project was made";
    EXPECT_EQ(std::vector<std::string>{"normal (WebPage 1)"}, WindowTitles(program.Window()));
    ExpectWindowsShownAtDesignedSize(program.Window());
    const std::string games = ReadBytes(chosen);
    EXPECT_TRUE(Contains(games, "[Round \"1\"]") && Contains(games, "[Round \"3\"]")) << games;
    EXPECT_FALSE(Contains(games, "[Round \"2\"]")) << games;
    ASSERT_FALSE(HasFailure());

    // Dress the page: font and colour through the CSS dialogs; title, header,
    // separate script and redirect page through the Page menu. Then F2.
    Layout& style = ActiveStyle();
    DressRule("BODY", "14", "pt", "#336699");
    ASSERT_FALSE(HasFailure());
    SetPageTitle(program, "Club Evening at Riverside");
    // The file is called Head.txt, while the dialog gets head.txt. The settings written by F2 must
    // say Head.txt, so the spelling has to be taken from the disk.
    WriteBytes(pgnDir + "/Head.txt", "<p>Riverside Chess Club</p>\r\n");
    // An absolute path goes into the dialog, but the settings are expected to hold
    // ../ns4/plain.htm, so the program has to turn it into a relative one.
    const std::string redirect = work / "ns4/plain.htm";
    fs::create_directories(work / "ns4");
    WriteBytes(redirect, "<p>Plain page</p>\r\n");
    {
        EndToEndDialogs dialogs;
        dialogs.When("frmHeaderFooter", [](QWidget& d) {
            ControlOf<QLineEdit>(d, "txtHeadFoot_0").setText("head.txt");
            Click(d, "cmdOK");
        });
        dialogs.When("frmVarious", [](QWidget& d) {
            Click(d, "chkTechnical_0");
            Click(d, "cmdOK");
        });
        dialogs.When("frmRedirect", [redirect](QWidget& d) {
            ControlOf<QLineEdit>(d, "txtRedirect").setText(QString::fromStdString(redirect));
            Click(d, "cmdOK");
        });
        for (const char* item : {"mnuPageHeaderFile", "mnuPageTechnical", "mnuPageRedirect"})
            program.Command(item).trigger();
        EXPECT_TRUE(dialogs.Done()) << dialogs.Pending();
    }
    EXPECT_TRUE(ActivePage().Changed());

    // In the PGN editor a player is renamed and saved with Ctrl+S, the editor
    // closed with Ctrl+Q; the player dialog then gives him a title, rating and country.
    program.Command("mnuViewPgnEditor").trigger();
    // qobject_cast gives null when the active child is some other kind of window, and the ASSERT
    // then stops the test before the pointer is used.
    auto* editor = qobject_cast<frmPgnEdit*>(program.Window().ActiveChild());
    ASSERT_NE(nullptr, editor);
    QString text = editor->rtbText->PlainText();
    text.replace("Ansel, Mira", "Arden, Mira");
    // The insertion replaces what is selected. Without selecting everything first, the text would
    // go in at the cursor and the file would hold its games twice.
    editor->rtbText->selectAll();
    editor->rtbText->insertPlainText(text);
    // The editor takes the main window's Ctrl+S once it is the active window.
    EXPECT_TRUE(PumpUntil([&] {
        editor->rtbText->setFocus();
        // All three must hold before the key press: as long as mnuFileSave keeps its shortcut,
        // Ctrl+S can still go to the main window's command. Focus is asked for again on each pass,
        // since an earlier request may have come before the window was active.
        return bPgnEditActive && program.Command("mnuFileSave").shortcut().isEmpty() &&
               QApplication::focusWidget() == editor->rtbText;
    }, 30));
    program.Press(QKeySequence("Ctrl+S"));
    EXPECT_TRUE(Contains(ReadBytes(chosen), "[White \"Arden, Mira\"]\r\n"));
    program.Press(QKeySequence("Ctrl+Q"));
    // Ctrl+Q must close the editor alone; the project window is still there and the program goes
    // on.
    EXPECT_EQ(std::vector<std::string>{"normal (WebPage 1)"}, WindowTitles(program.Window()));
    {
        EndToEndDialogs dialogs;
        dialogs.When("frmPlayers", [](QWidget& d) {
            // The list has to know the name just saved from the PGN editor. The four values come
            // back after F2 as one line, "Arden, Mira:GM:2500:NOR", so the country is picked by
            // name but stored as a code.
            ControlOf<QComboBox>(d, "cboPlayers").setCurrentText("Arden, Mira");
            ControlOf<QComboBox>(d, "cboCountryName").setCurrentText("Norway");
            ControlOf<QComboBox>(d, "cboTitle").setEditText("GM");
            ControlOf<QLineEdit>(d, "txtElo").setText("2500");
            Click(d, "cmdAdd");
            Click(d, "cmdOK");
        });
        program.Command("mnuLayoutPlayerInfo").trigger();
        EXPECT_TRUE(dialogs.Done()) << dialogs.Pending();
    }

    // Style 2, the shipped 58-pixel board and piece set, chosen in their dialogs.
    EXPECT_EQ(htmlDir, style.PathHtml());
    // Without the recursive option, fs::copy makes the target folder and copies the files directly
    // inside Images, but not its subfolders. The images have to lie below the HTML folder for the
    // settings to name them as images/board58.gif.
    fs::copy(app / "Images", htmlDir + "/images");
    {
        EndToEndDialogs dialogs;
        dialogs.When("frmPageStyle", [](QWidget& d) {
            QWidget& panel = ControlOf<QWidget>(d, "frStyle_1");
            // The panel is used as a plain QWidget, which has no click(), so a press and a release
            // are sent one after the other. Panel index 1 is style 2, seen later as displaymode =
            // 2.
            for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
                QMouseEvent event(type, QPointF(3, 3), panel.mapToGlobal(QPointF(3, 3)), Qt::LeftButton,
                                  Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(&panel, &event);
            }
            Click(d, "cmdOK");
        });
        dialogs.When("frmBoardConpanel", [](QWidget& d) {
            auto& folders = ControlOf<FolderList>(d, "lboDir");   // opens where the last picker was
            folders.Open(folders.Row(folders.Folder() + "/images"));
            auto& files = ControlOf<QListWidget>(d, "lboFiles");
            auto board = files.findItems("board58.gif", Qt::MatchExactly);
            // first() must not be called on an empty list. If the file is not offered, nothing is
            // selected here, and the boardimage line expected after F2 is left to report it.
            if (!board.isEmpty()) files.setCurrentItem(board.first());
            Click(d, "cmdSelect");
        });
        // The pieces are chosen in the same kind of dialog as the HTML folder earlier. It must
        // already stand on a fitting folder, so OK alone accepts it.
        dialogs.When("frmDirSearch", [](QWidget& d) {
            EXPECT_EQ("These pieces fit the selected board.", ControlOf<QLabel>(d, "Label2").text().toStdString());
            Click(d, "cmdOK");
        });
        // The board comes before the pieces, because the pieces dialog judges its folder by the
        // selected board.
        program.Command("mnuPageBasicLayout").trigger();
        program.Command("mnuLayoutChessBoardImage").trigger();
        program.Command("mnuLayoutChessPieces").trigger();
        EXPECT_TRUE(dialogs.Done()) << dialogs.Pending();
    }
    EXPECT_EQ(htmlDir + "/images", style.Pathpieces());
    ASSERT_FALSE(HasFailure());
    EXPECT_TRUE(program.Command("mnuViewPreview").isEnabled());
    program.Press(QKeySequence(Qt::Key_F2));

    const std::string settings = app / "Resource/normal.ini";
    const std::string written = ReadBytes(settings);
    // These lines gather the answers given in the dialogs so far. Where the line end is part of
    // the text, a longer value fails: "pcsize = 290" would not match. The imgurl entry has no
    // closing quote, so it leaves open what follows "images".
    for (const char* line : {"titletext = \"Club Evening at Riverside\"", "displaymode = 2\r\n", "pcsize = 29\r\n",
                             "boardimage = \"images/board58.gif\"", "imgurl = \"images", "titletype = text",
                             "pgnlink = 1", "pgnurl = \"../pgn/\"", "headerfile = \"Head.txt\"", "jsfile = on",
                             "ns4redirect = \"../ns4/plain.htm\"", "player = \"Arden, Mira:GM:2500:NOR\"\r\n"})
        EXPECT_TRUE(Contains(written, line)) << line << "\n" << written;
    const std::string rule = RuleText(ReadBytes(cssDir + "/normal.css"), "BODY");
    EXPECT_TRUE(Contains(rule, "14pt") && Contains(rule, "#336699")) << rule;
    auto calls = StandinCalls(work / "bin");
    ASSERT_EQ(1u, calls.size());
    EXPECT_EQ((std::vector<std::string>{chosen, settings, "-x"}), calls[0]);
    // The page takes its name from the PGN file, chosen.pgn giving chosen.htm, and has to end up
    // in the HTML folder with no copy left in the PGN folder.
    EXPECT_TRUE(fs::exists(htmlDir + "/chosen.htm"));
    EXPECT_FALSE(fs::exists(pgnDir + "/chosen.htm")) << "the page was left beside the PGN file";
    EXPECT_TRUE(fs::exists(htmlDir + "/chosen.js")) << "the separate script";
    EXPECT_EQ("Club Evening at Riverside", PreviewTitle(htmlDir + "/chosen.htm"));

    // Netscape 4 compatible output drops the redirect and empties the board border rule;
    // then the page goes live, which takes the separate script away. F2 again.
    fs::remove(htmlDir + "/chosen.js");
    {
        EndToEndDialogs dialogs;
        dialogs.When("frmNS4Comp", [](QWidget& d) {
            Click(d, "chkNs4Comp");
            Click(d, "cmdOK");
        });
        platform_->ExpectBox("Redirection Removed");
        dialogs.When("frmLiveBroadcast", [](QWidget& d) {
            Click(d, "chkLivePage");
            Click(d, "cmdOK");
        });
        platform_->ExpectBox("Separate JavaScript Disabled");
        // The order of the commands matters: the box about the redirect is queued ahead of the one
        // about the script, so the Netscape command has to run first.
        for (const char* item : {"mnuPageNs4Comp", "mnuPageLive"}) program.Command(item).trigger();
        EXPECT_TRUE(dialogs.Done()) << dialogs.Pending();
    }
    EXPECT_TRUE(program.Command("mnuPageNs4Comp").isChecked());
    EXPECT_FALSE(program.Command("mnuPageLanguageSelection").isVisible());
    program.Press(QKeySequence(Qt::Key_F2));
    const std::string live = ReadBytes(settings);
    // The first preview wrote a redirect and jsfile = on into this same file, so the last lines of
    // the list show that old values are replaced and not just left standing.
    for (const char* line : {"ns4comp = on\r\n", "multilang = off\r\n", "ns4redirect = \"\"",
                             "refreshtime = 60\r\n", "jsfile = off\r\n"})
        EXPECT_TRUE(Contains(live, line)) << line << "\n" << live;
    const std::string border = RuleText(ReadBytes(cssDir + "/normal.css"), ".pgbb");
    // This check gives the next one its meaning, since an empty text has no colon either. A rule
    // that exists but has no colon holds no declaration.
    EXPECT_FALSE(border.empty());
    EXPECT_EQ(std::string::npos, border.find(':')) << border;
    EXPECT_EQ(2u, StandinCalls(work / "bin").size());
    // The test itself deleted the first preview's script before this run, so a file found here
    // could only come from the second run.
    EXPECT_FALSE(fs::exists(htmlDir + "/chosen.js")) << "a live page has its script inside";
    EXPECT_TRUE(Contains(ReadBytes(htmlDir + "/chosen.htm"), "Arden, Mira"));

    // Ctrl+S saves the page and, on Yes, the style.
    DressRule("BODY", "15", "pt");
    platform_->ExpectBox("Save normal?", MsgResult::Yes);
    program.Press(QKeySequence("Ctrl+S"));
    EXPECT_EQ("", platform_->Pending());
    // The third run comes from Ctrl+S, as F2 was not pressed again: saving the page also converts
    // it.
    EXPECT_EQ(3u, StandinCalls(work / "bin").size());
    EXPECT_TRUE(Contains(RuleText(ReadBytes(app / "Resource/normal.css"), "BODY"), "15pt"));
    EXPECT_TRUE(Contains(RuleText(ReadBytes(cssDir + "/normal.css"), "BODY"), "15pt"));
    // Read after the save and before the next change, this is the state the exit has to bring back
    // once the user answers No.
    const std::string savedSettings = ReadBytes(settings);

    // A change after saving; at exit the user keeps neither the page nor the style change.
    SetPageTitle(program, "Not kept");
    platform_->ExpectBox("Process and save chosen.htm?", MsgResult::No);
    platform_->ExpectBox("Save normal style?", MsgResult::No);
    EXPECT_TRUE(EndProgram());
    EXPECT_EQ(savedSettings, ReadBytes(settings)) << "the style was not restored to its saved state";
    for (const auto& entry : fs::directory_iterator(app / "Resource"))
        EXPECT_NE(".bni", entry.path().extension()) << entry.path();
    EXPECT_TRUE(fs::is_empty(app / "Backup"));
    const std::string cfg = ReadBytes(app / "Resource/kordane.cfg");
    EXPECT_TRUE(Contains(cfg, "sPathVantrel=" + standin + "\r\n")) << cfg;

    // Second start: no welcome, the converter known from the configuration.
    ResetSharedState();
    // The shared state was reset just before, so the converter path can only come from the
    // configuration file. No box answer is queued, and the list of boxes must start out empty
    // again for this run.
    EndToEndProgram& again = StartProgram();
    ASSERT_TRUE(again.Start());
    EXPECT_TRUE(platform_->boxes.empty());
    EXPECT_EQ(standin, sPathVantrel);
    EXPECT_TRUE(again.Command("mnuFileNewWebPage").isEnabled());
    EXPECT_TRUE(EndProgram());
}

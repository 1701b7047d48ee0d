/*
 * Tests the choice of a project's PGN source files, first on the dialog alone and then through
 * ProjectSourceDialogs, which runs it modally and goes on to the game selection. File dialogs and
 * message boxes are answered from queues filled before the click that needs them. The outcome is
 * read from the project's sources and from bAbort, which says that the project was given up. In
 * the modal tests a ModalDriver presses the buttons, since the call under test returns only when
 * its dialogs have closed.
 */
#include "ProjectDialogTestSupport.h"

#include "main/frmHtmPreview.h"
#include "ui/project/ProjectSourceDialogs.h"
#include "ui/project/frmPgnFiles.h"
#include "ui/project/frmPgnHandler.h"

#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

using namespace projectdialogs;

namespace {

// The rest of the project road's dialogs, which these tests do not open.
class NoOtherDialogs : public ProjectDialogs {
public:
    // These do nothing, so what the tests see comes from ProjectSourceDialogs itself, which takes
    // this object for the steps it does not do.
    void ShowStyleList() override {}
    void ShowPgnFiles() override {}
    void HandlePgn() override {}
    void UpdateMenu() override {}
    void SetMenuVisible(const std::string&, bool) override {}
    void NavigatePreview(const std::string&) override {}
    void ShowPreview() override {}
};

// Starts each test with a fresh project without sources and gathers the help pages asked for in
// place of showing them.
class ProjectPgnFilesDialogTest : public ProjectDialogTest {
protected:
    void SetUp() override {
        ProjectDialogTest::SetUp();
        NewProject();
        SetHelpSubjectViewer([this](const std::string& page) { helpPages.push_back(page); });
    }
    void TearDown() override {
        // The viewer captures this fixture and must not outlive it.
        SetHelpSubjectViewer(nullptr);
        ProjectDialogTest::TearDown();
    }
    std::vector<std::string> helpPages;
};

TEST_F(ProjectPgnFilesDialogTest, OkTakesTheFilesOfTheTickedOption) {
    frmPgnFiles dialog;
    dialog.show();
    EXPECT_EQ("Pgn Source File Options", dialog.windowTitle().toStdString());
    EXPECT_TRUE(Control<QRadioButton>(dialog, "optPgn_0")->isChecked());
    Control<QRadioButton>(dialog, "optPgn_2")->click();
    std::string a = WritePgn(dir.Path(), "a.pgn", Games(1));
    std::string b = WritePgn(dir.Path(), "b.pgn", Games(1));
    p.QueueOpenFile({true, {a, b}, 1});

    Control<QPushButton>(dialog, "cmdOK")->click();

    EXPECT_FALSE(dialog.isVisible());
    // The third option is the one that lets several files be picked at once, and both become
    // sources.
    EXPECT_TRUE(p.openRequests.at(0).multiSelect);
    EXPECT_EQ(2, Sources().Count());
    EXPECT_TRUE(ActivePage().MultiplePgn());
    EXPECT_FALSE(bAbort);

    // The next project sees the option chosen last and must take its files anew.
    NewProject();
    // The same dialog object serves the next project. With the files marked as not yet taken,
    // closing it asks the stop question again.
    dialog.Logic().SetbPgnHandled(false);
    dialog.show();
    EXPECT_TRUE(Control<QRadioButton>(dialog, "optPgn_2")->isChecked());
    p.ExpectBox(MsgResult::No, "Do you want to stop?");
    dialog.close();
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(ProjectPgnFilesDialogTest, CancelAsksWhetherToStop) {
    frmPgnFiles dialog;
    dialog.show();
    Control<QRadioButton>(dialog, "optPgn_1")->click();

    p.ExpectBox(MsgResult::No, "Do you want to stop?");
    Control<QPushButton>(dialog, "cmdCancel")->click();
    EXPECT_TRUE(dialog.isVisible());
    // Answering No brings the user back to the dialog with the choice as it was.
    EXPECT_TRUE(Control<QRadioButton>(dialog, "optPgn_1")->isChecked());
    EXPECT_FALSE(bAbort);

    p.ExpectBox(MsgResult::Yes, "Do you want to stop?");
    Key(&dialog, Qt::Key_Escape, QEvent::KeyPress);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(bAbort);
    // Stopping is noted in the style sheet of the active layout as well as in bAbort.
    EXPECT_TRUE(ActiveLayout().StyleSheet()->bAbortCss());
}

TEST_F(ProjectPgnFilesDialogTest, FailedChoiceClosesWithTheStopQuestion) {
    frmPgnFiles dialog;
    dialog.show();
    // The name differs from the "a.pgn" accepted elsewhere by its space, and it is refused.
    p.QueueOpenFile(WritePgn(dir.Path(), "a b.pgn", Games(1)));
    // The two boxes come in this order: the refusal first, then the question.
    p.ExpectBox(MsgResult::OK, "Invalid Filename");
    p.ExpectBox(MsgResult::No, "Do you want to stop?");

    Control<QPushButton>(dialog, "cmdOK")->click();

    // Whatever the answer, the project ends.
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(bAbort);
    // The refused file must not stay behind as a source.
    EXPECT_EQ(0, Sources().Count());
}

TEST_F(ProjectPgnFilesDialogTest, HelpOpensTheProgramPageOrTheManualPage) {
    sPathVanManual = "/manual/";
    frmPgnFiles dialog;
    dialog.show();
    MouseUp(Control<QToolButton>(dialog, "cmdHelp"), Qt::LeftButton);
    // The right button leads to the manual under sPathVanManual, the left one to the program's own
    // help.
    MouseUp(Control<QToolButton>(dialog, "cmdHelp"), Qt::RightButton);
    Key(&dialog, Qt::Key_F1, QEvent::KeyRelease);
    // F1 has to work also when a control inside the dialog has the keys, not just the dialog
    // itself.
    Key(Control<QRadioButton>(dialog, "optPgn_2"), Qt::Key_F1, QEvent::KeyRelease);
    const std::string page = app.Path() + "/help/pgnfiles.htm";
    EXPECT_EQ((std::vector<std::string>{page, "/manual/pgn.htm", page, page}), helpPages);
}

TEST_F(ProjectPgnFilesDialogTest, ProjectRoadShowsTheDialogAndTheGameSelection) {
    NoOtherDialogs others;
    ProjectSourceDialogs dialogs(others, nullptr);
    p.QueueOpenFile(WritePgn(dir.Path(), "three.pgn", Games(3)));
    p.QueueSaveFile(dir / "picked.pgn");
    // Tells the two dialogs apart by type, as they come one after the other: OK on the second
    // option leads to the game selection. Any other modal window is answered with false and not
    // counted.
    ModalDriver driver([](QWidget* modal) {
        if (auto* files = qobject_cast<frmPgnFiles*>(modal)) {
            files->findChild<QRadioButton*>("optPgn_1")->click();
            files->findChild<QPushButton*>("cmdOK")->click();
            return true;
        }
        if (auto* games = qobject_cast<frmPgnHandler*>(modal)) {
            auto* list = games->findChild<QListView*>("lboGames");
            auto* ok = games->findChild<QPushButton*>("cmdOK");
            EXPECT_FALSE(ok->isEnabled());
            // Row 1 is the second game, so the file written holds Game(2) alone.
            list->model()->setData(list->model()->index(1, 0), Qt::Checked, Qt::CheckStateRole);
            ok->click();
            return true;
        }
        return false;
    });

    dialogs.ShowPgnFiles();

    // Two windows handled means that each dialog came up once and nothing else was taken.
    EXPECT_EQ(2, driver.handled);
    EXPECT_FALSE(bAbort);
    ASSERT_EQ(1, Sources().Count());
    EXPECT_EQ(dir / "picked.pgn", Sources().Item(1).FilePath());
    EXPECT_EQ(Game(2) + "\r\n\r\n", ReadBytes(dir / "picked.pgn"));
    EXPECT_EQ("", sDialogMode);
}

TEST_F(ProjectPgnFilesDialogTest, MagazineTakesItsFileWithoutAnyDialog) {
    NewProject("magazine");
    NoOtherDialogs others;
    ProjectSourceDialogs dialogs(others, nullptr);
    p.QueueOpenFile(WritePgn(dir.Path(), "mag.pgn", Games(2)));
    // Accepts whatever modal window it is handed, so a single unexpected one would show in the
    // count.
    ModalDriver driver([](QWidget*) { return true; });

    dialogs.HandlePgn();

    EXPECT_EQ(0, driver.handled);
    EXPECT_FALSE(dialogs.PgnFilesDialog().isVisible());
    // The source's games are already listed when HandlePgn returns, with no dialog shown to choose
    // among them.
    EXPECT_TRUE(Sources().Item(1).HasGameList());
    EXPECT_FALSE(bAbort);
}

}  // namespace

/*
 * Drives the game selection dialog through its own controls, over a project whose one PGN source
 * holds three games. Two globals carry the conversation: sDialogMode and sDialogResult are set
 * before Load, and the answer is read back from sDialogResult or, for a copy, from the project's
 * source and the file written. The tests cover the three shapes the dialog takes: copying ticked
 * games to a new file, choosing one event, and answering the numbers of ticked games. Two further
 * tests check what the user sees, the repaint after a tick and the event preselected on opening.
 */
#include "ProjectDialogTestSupport.h"

#include "ui/project/frmPgnHandler.h"

#include <QImage>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QThread>

using namespace projectdialogs;

namespace {

// Ticks through the model's check state role, with no mouse or key event, so the row need not be
// current or focused.
void Tick(QListView* games, int row, bool on) {
    games->model()->setData(games->model()->index(row, 0), on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
}

bool Ticked(QListView* games, int row) {
    return games->model()->index(row, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked;
}

// The events are named "Event 1" to "Event 3", so a row, a game number and an event name can each
// be told from the others: row 2 is game 3 of "Event 3".
class ProjectGameSelectionDialogTest : public ProjectDialogTest {
protected:
    void SetUp() override {
        ProjectDialogTest::SetUp();
        NewProject();
        std::string text;
        for (int i = 1; i <= 3; ++i) text += Game(i, "Event " + std::to_string(i)) + "\r\n";
        AddSource(ActivePage(), WritePgn(dir.Path(), "source.pgn", text)).MakeGameList();
        // Set for each test anew, since closing the dialog empties it.
        sDialogMode = "WebPage";
    }
};

TEST_F(ProjectGameSelectionDialogTest, CopyWaitsForATickAndReplacesTheSource) {
    frmPgnHandler dialog;
    dialog.Load();
    dialog.show();
    auto* games = Control<QListView>(dialog, "lboGames");
    auto* ok = Control<QPushButton>(dialog, "cmdOK");
    EXPECT_TRUE(games->isVisible());
    EXPECT_FALSE(Control<QListWidget>(dialog, "lboEvents")->isVisible());
    EXPECT_EQ(3, games->model()->rowCount());
    // Row 1 is the second game: rows count from 0, the numbers shown from 1.
    EXPECT_EQ("  2. W2  -  B2  1-0", games->model()->index(1, 0).data().toString().toStdString());
    EXPECT_FALSE(ok->isEnabled());

    // The space bar ticks and unticks the current game.
    games->setFocus();
    // Space acts on the current row, so the row is made current first; that alone ticks nothing.
    games->setCurrentIndex(games->model()->index(2, 0));
    Key(games, Qt::Key_Space, QEvent::KeyPress);
    Key(games, Qt::Key_Space, QEvent::KeyRelease);
    EXPECT_TRUE(Ticked(games, 2));
    EXPECT_TRUE(ok->isEnabled());
    // Taking away the last tick must disable OK again, not just leave it as the first tick set it.
    Tick(games, 2, false);
    EXPECT_FALSE(ok->isEnabled());
    Tick(games, 0, true);
    Tick(games, 2, true);
    // The answer is queued before the click because OK asks for the file name while click() is
    // still running. It has no extension; the file checked below is "picked.pgn".
    p.QueueSaveFile(dir / "picked");
    ok->click();

    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(QDialog::Accepted, dialog.result());
    EXPECT_EQ(dir / "picked.pgn", Sources().Item(1).FilePath());
    // Rows 0 and 2 were ticked, so games 1 and 3 are written in list order and game 2 is left out.
    // Comparing bytes also fixes the line ends: one CRLF after game 1, two after game 3.
    EXPECT_EQ(Game(1, "Event 1") + "\r\n" + Game(3, "Event 3") + "\r\n\r\n", ReadBytes(dir / "picked.pgn"));
}

TEST_F(ProjectGameSelectionDialogTest, EventModeAnswersTheSelectedEvent) {
    // The same variable asks and answers: "Event" going in selects the event list, and the chosen
    // event's name replaces it on OK.
    sDialogResult = "Event";
    frmPgnHandler dialog;
    dialog.Load();
    dialog.show();
    auto* events = Control<QListWidget>(dialog, "lboEvents");
    EXPECT_FALSE(Control<QListView>(dialog, "lboGames")->isVisible());
    EXPECT_TRUE(events->isVisible());
    EXPECT_EQ("Select event. Only games with pgn-tags that match exactly will be included.",
              Control<QLabel>(dialog, "lblGames")->text().toStdString());
    EXPECT_TRUE(Control<QPushButton>(dialog, "cmdOK")->isEnabled());
    events->setCurrentRow(2);
    Control<QPushButton>(dialog, "cmdOK")->click();
    EXPECT_EQ("Event 3", sDialogResult);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(ProjectGameSelectionDialogTest, ChoiceAnswersTickedLinesAndTheCloseBoxAnswersNothing) {
    sDialogResult = "somegames";
    frmPgnHandler dialog;
    dialog.Load();
    dialog.show();
    EXPECT_EQ("Select games", Control<QLabel>(dialog, "lblGames")->text().toStdString());
    auto* games = Control<QListView>(dialog, "lboGames");
    Tick(games, 0, true);
    Tick(games, 2, true);
    Control<QPushButton>(dialog, "cmdOK")->click();
    // Rows 0 and 2 come back as game numbers, counted from 1 and joined by a comma.
    EXPECT_EQ("1,3", sDialogResult);

    sDialogResult = "overview";
    frmPgnHandler again;
    again.Load();
    again.show();
    Tick(again.findChild<QListView*>("lboGames"), 1, true);
    // A game is ticked before closing, so an empty answer shows that the tick was dropped and not
    // that there was nothing to answer.
    again.close();
    EXPECT_EQ("", sDialogResult);
    EXPECT_EQ("", sDialogMode);
    EXPECT_FALSE(again.isVisible());
}

// A tick repaints its row on the screen: the list skips its own relayout on a
// tick, so nothing else would show the new tick.
TEST_F(ProjectGameSelectionDialogTest, ATickShowsOnTheScreen) {
    frmPgnHandler dialog;
    dialog.Load();
    dialog.show();
    auto* games = Control<QListView>(dialog, "lboGames");
    QApplication::processEvents();
    const QRect row = games->visualRect(games->model()->index(1, 0));
    ASSERT_FALSE(row.isEmpty());
    // Pending events run before the grab, so a repaint that the tick only scheduled has reached
    // the screen by then.
    auto screen = [&] {
        QApplication::processEvents();
        return dialog.screen()->grabWindow(games->viewport()->winId(), row.x(), row.y(), row.width(), row.height())
            .toImage();
    };
    QImage unticked = screen();
    // At most 200 waits of 10 ms, about two seconds, before the assertion below gives up.
    for (int wait = 0; wait < 200 && unticked.isNull(); ++wait) {   // until the window is first painted
        QThread::msleep(10);
        unticked = screen();
    }
    ASSERT_FALSE(unticked.isNull());
    Tick(games, 1, true);
    const QImage ticked = screen();
    EXPECT_NE(unticked, ticked);
    Tick(games, 1, false);
    // Unticking must bring back the very same picture; this ties the difference above to the tick
    // and not to some other change in the row.
    EXPECT_EQ(unticked, screen());
}

}  // namespace

// The event list opens with the keys and an event under its cursor; that
// event is the chosen one, so Enter or OK at once answers it.
TEST_F(ProjectGameSelectionDialogTest, EventShownUnderTheCursorIsTheOneAnswered) {
    // Each turn sets both globals again, since the dialog before it has changed them.
    for (const bool enter : {true, false}) {
        SCOPED_TRACE(enter ? "Enter" : "OK");
        sDialogMode = "WebPage";
        sDialogResult = "Event";
        frmPgnHandler dialog;
        dialog.Load();
        dialog.show();
        dialog.activateWindow();
        auto* events = Control<QListWidget>(dialog, "lboEvents");
        // Activation comes from the window system some time after show, so the focus is waited for
        // and not read at once.
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == events; }));
        ASSERT_EQ(events->currentRow(), 0);
        // A list's current row and its selection are separate things in Qt; both must point at the
        // first event.
        EXPECT_EQ(events->selectedItems().size(), 1);
        if (enter) {
            Key(QApplication::focusWidget(), Qt::Key_Return, QEvent::KeyPress);
        } else {
            Control<QPushButton>(dialog, "cmdOK")->click();
        }
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ("Event 1", sDialogResult);
    }
}

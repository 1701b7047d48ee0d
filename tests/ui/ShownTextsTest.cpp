#include "AllFormsFixture.h"
#include "FormLayoutCheck.h"
#include "KeyboardInput.h"
#include "main/MainDialogs.h"
#include "pgneditor/rules/PgnMarkup.h"
#include "platform/QtPlatform.h"

#include <QAbstractButton>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
// QTest::qWaitFor alone: <QTest> declares the shortcut route KeyboardInput.h declares too.
#include <QtCore/qtestsupport_core.h>
#include <QTimer>

namespace {

template <class W>
W* Find(QWidget& form, const char* name) {
    W* w = form.findChild<W*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// Whether the box shows its whole text: the text fits the width it is shown in.
bool ShowsInFull(const QLineEdit& box) {
    return box.fontMetrics().horizontalAdvance(box.text()) <= ShownTextRoom(box);
}

// A label shows its text as it is written, not as markup.
bool ShownAsWritten(const QLabel& label) {
    return label.textFormat() == Qt::PlainText ||
           (label.textFormat() == Qt::AutoText && !Qt::mightBeRichText(label.text()));
}

// The height of what is drawn in the widget: the rows whose pixels differ from its corner.
int DrawnHeight(QWidget& w) {
    const QImage image = w.grab().toImage();
    const QRgb background = image.pixel(0, 0);
    int top = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background) {
                if (top < 0) top = y;
                bottom = y;
                break;
            }
    return top < 0 ? 0 : bottom - top + 1;
}

void Release(QWidget* w, QPoint at) {
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

}  // namespace

// A number box shows a stored value and the widest value it accepts in full,
// at the normal and at the large font: the autoplay time of the control panel
// settings, the diagram editor's move number, a number box of an option dialog.
TEST_F(AllFormsTest, NumberBoxesShowTheWidestValueTheyAccept) {
    ActiveLayout().Ini1().SetAutoTime(1400);
    for (double scale : {1.0, 1.5}) {
        ScaledAppFont font(scale);
        std::unique_ptr<QWidget> panel = MakeMainDialog("frmControlPanelSettings", main.get());
        panel->show();
        panel->activateWindow();
        WaitUntilLaidOut(*panel);
        // On a display the window takes the focus only once the window manager has activated it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return panel->isAncestorOf(QApplication::focusWidget()); }));
        QLineEdit* autoplay = Find<QLineEdit>(*panel, "txtAuto");
        EXPECT_EQ(autoplay->text(), "1400");
        EXPECT_TRUE(ShowsInFull(*autoplay)) << "the stored autoplay time at font scale " << scale;
        // The user tabs to the box, which selects its text, and types over it.
        for (int i = 0; i < 20 && QApplication::focusWidget() != autoplay; ++i)
            PressKey(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), autoplay);
        TypeKeys(QApplication::focusWidget(), "2147483647");
        EXPECT_EQ(autoplay->text(), "2147483647");
        EXPECT_TRUE(ShowsInFull(*autoplay)) << "the widest autoplay time at font scale " << scale;

        std::unique_ptr<QWidget> live = MakeMainDialog("frmLiveBroadcast", main.get());
        live->show();
        WaitUntilLaidOut(*live);
        QLineEdit* refresh = Find<QLineEdit>(*live, "txtRefreshTime");
        refresh->setEnabled(true);
        refresh->setText("2147483647");
        EXPECT_TRUE(ShowsInFull(*refresh)) << "the refresh time at font scale " << scale;
    }
}

// The position editor's placement box shows the longest placement: a board
// filled square by square from the palette.
TEST_F(AllFormsTest, ThePositionEditorShowsAFullBoardsPlacementInFull) {
    for (double scale : {1.0, 1.5}) {
        ScaledAppFont font(scale);
        sDialogMode = "fen";
        std::unique_ptr<QWidget> editor = MakeMainDialog("frmDiagram", main.get());
        editor->show();
        QApplication::processEvents();
        Find<QAbstractButton>(*editor, "imgPiece_1")->click();
        QWidget* board = Find<QWidget>(*editor, "imgBoard");
        const int square = 24, left = 14;   // the editor's own squares, right of the rank digits
        for (int v = 0; v < 64; ++v) Release(board, {left + (v % 8) * square + square / 2, (v / 8) * square + square / 2});
        QLineEdit* fen = Find<QLineEdit>(*editor, "txtFen");
        EXPECT_EQ(fen->text().size(), 71) << fen->text().toStdString();
        EXPECT_TRUE(ShowsInFull(*fen)) << fen->text().toStdString() << " at font scale " << scale;
        sDialogMode.clear();
    }
}

// The Qt platform's input box wraps a long prompt, shows it as written and
// shows its whole title; its message box shows its whole title.
TEST_F(AllFormsTest, TheInputAndMessageBoxesShowPromptAndTitleAsWritten) {
    QtPlatform qt;
    qt.SetMainWindow(main.get());
    main->show();
    const std::string maxPlayers =
        "Write the maximum number of players you want displayed in a crosstable from an open tournament "
        "(Swiss or Round Robin). All games must be in the pgn-file.";
    QString shownPrompt;
    bool plain = false;
    int boxWidth = 0, titleNeed = 0;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        auto* label = box->findChild<QLabel*>();
        shownPrompt = label->text();
        plain = ShownAsWritten(*label);
        boxWidth = box->width();
        box->reject();
    });
    EXPECT_EQ(qt.InputBox(maxPlayers, "Crosstable Characters", ""), "");
    EXPECT_EQ(shownPrompt.toStdString(), maxPlayers);
    EXPECT_TRUE(plain);
    EXPECT_LT(boxWidth, 700) << "the prompt does not wrap";

    QTimer::singleShot(0, [&] {
        auto* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        boxWidth = box->width();
        titleNeed = LayoutFaults(*box).size();
        box->close();
    });
    qt.InputBox("Write the anchor name:", "<A NAME=\"anchorname\"></A>", "");
    EXPECT_EQ(titleNeed, 0) << "the anchor box, " << boxWidth << " px wide";

    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        boxWidth = box->width();
        titleNeed = LayoutFaults(*box).size();
        plain = box->textFormat() == Qt::PlainText;
        box->close();
    });
    qt.MsgBox("Orphans must be a number.", MsgButtons::OK, MsgIcon::None, "Number Required");
    EXPECT_EQ(titleNeed, 0) << "\"Number Required\", " << boxWidth << " px wide";
    EXPECT_TRUE(plain);
}

// A note that comes with a choice has room for its whole text: the image link
// of Page Options.
TEST_F(AllFormsTest, PageOptionsShowsTheImageLinkNoteInFull) {
    for (double scale : {1.0, 1.5}) {
        ScaledAppFont font(scale);
        std::unique_ptr<QWidget> options = MakeMainDialog("frmPageOptions", main.get());
        options->show();
        QApplication::processEvents();
        QAbstractButton* image = Find<QAbstractButton>(*options, "optPgnLink_2");
        Release(image, image->rect().center());
        QApplication::processEvents();
        EXPECT_EQ(Find<QLabel>(*options, "lblImageInfo")->text().left(26), "An image link requires a p");
        const std::vector<std::string> faults = LayoutFaults(*options);
        EXPECT_TRUE(faults.empty()) << "at font scale " << scale << ": " << (faults.empty() ? "" : faults[0]);
    }
}

// Move Text & Symbols shows its six pieces as pictures of 24 by 24 pixels that the pieces fill.
TEST_F(AllFormsTest, MoveTextShowsItsPiecesAtTwentyFourPixels) {
    std::unique_ptr<QWidget> dialog = MakeMainDialog("frmTextAndSymbols", main.get());
    dialog->show();
    QApplication::processEvents();
    for (int i = 0; i < 6; ++i) {
        auto* piece = Find<QLabel>(*dialog, ("imgPiece_" + std::to_string(i)).c_str());
        EXPECT_EQ(piece->pixmap().size(), QSize(24, 24)) << i;
        EXPECT_GE(DrawnHeight(*piece), 18) << i;
    }
}

// The Game Caption prompt explains the <BR> the user may write: it shows as written.
TEST_F(AllFormsTest, TheGameCaptionPromptShowsTheLineBreakItExplains) {
    QString prompt;
    bool plain = false;
    MarkupDialogs dialogs;
    dialogs.showInput = [&] {
        std::unique_ptr<QWidget> input = MakeMainDialog("frmInput", main.get());
        input->show();
        auto* label = input->findChild<QLabel*>("lblPrompt");
        prompt = label->text();
        plain = ShownAsWritten(*label);
        sInputText = "Cancel";
    };
    PgnMarkupCommands(dialogs).GameCaption();
    EXPECT_TRUE(prompt.contains("<BR>"));
    EXPECT_TRUE(plain);
}

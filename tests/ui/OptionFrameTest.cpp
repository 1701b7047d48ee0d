/*
 * Tests what option dialogs get from their common frame: F1 and help, digit boxes, hint texts,
 * cancelling, the step to a partner page and opening by form name. A small sample dialog puts
 * these on view and counts its OK and cancel calls. The inherited fixture records help pages and
 * can run a callback while a page is being shown. The last two tests work on real projects and
 * depend on lal and lActivePage, the globals that say which layout and page are active.
 */
#include "OptionDialogTestSupport.h"

#include "main/MainDialogs.h"
#include "options/OptionDialog.h"
#include "options/OptionDialogs.h"
#include "options/rules/OptionFrame.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <climits>

using namespace optiondialogs;

namespace {

// A dialog with one of each thing the frame offers.
class frmSample : public OptionDialog {
public:
    // The names given here are what Control looks controls up by. The number box alone gets a
    // manual key, so the plain check box can show what F1 does without one.
    explicit frmSample(QWidget* owner = nullptr) : OptionDialog("frmSample", "Sample", owner) {
        auto* frame = Named(new QGroupBox("Numbers", this), "frNumbers");
        txtNumber = Named(new QLineEdit(frame), "txtNumber");
        MakeNumberBox(txtNumber);
        SetManualKey(txtNumber, "Padding");
        auto* inFrame = new QVBoxLayout(frame);
        inFrame->addWidget(txtNumber);
        chkPlain = Named(new QCheckBox("Plain", this), "chkPlain");
        lblHelp = Named(new QLabel(this), "lblHelp");
        SetHintLabel(lblHelp);
        AddHint(frame, "About numbers");
        auto* help = MakeHelpButton("Help", [this](Qt::MouseButton b) { released.push_back(b); });
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(frame);
        layout->addWidget(chkPlain);
        layout->addWidget(lblHelp);
        layout->addLayout(MakeButtons(true, help));
    }
    void Load() {}
    void AnswerF1(std::function<void()> f) { SetF1Response(std::move(f)); }

    QLineEdit* txtNumber;
    QCheckBox* chkPlain;
    QLabel* lblHelp;
    int oks = 0, cancels = 0;
    std::vector<Qt::MouseButton> released;

protected:
    // Counted before accept, so a test can tell OK from cancel after the dialog has gone.
    void cmdOK_Click() override { ++oks; accept(); }
    // The base call is what closes the dialog; without it Esc would be counted but the window
    // would stay up.
    void cmdCancel_Click() override {
        ++cancels;
        OptionDialog::cmdCancel_Click();
    }
};

class OptionFrameTest : public OptionDialogTest {};

TEST_F(OptionFrameTest, F1OpensTheManualPageOfTheFocusedSettingAndTheDialogKeepsItsValues) {
    struct Case {
        // The key "Padding" becomes "ini/padding.htm" in lower case under the base, whether that
        // is a folder or a web address.
        std::string base, page;
    } cases[] = {{"/manual/", "/manual/ini/padding.htm"},
                 {"https://vantrel.example/manual/", "https://vantrel.example/manual/ini/padding.htm"}};
    for (const Case& c : cases) {
        sPathVanManual = c.base;
        helpPages.clear();
        frmSample dialog;
        dialog.show();
        Type(dialog.txtNumber, "42");
        // Starts as true, so the check below fails if the viewer never runs the callback.
        bool upDuringHelp = true;
        // Set anew in each pass because it refers to that pass's dialog and flag, which end with
        // the pass.
        whileHelp = [&] { upDuringHelp = dialog.isVisible(); };
        PressF1(dialog.txtNumber);
        EXPECT_EQ(std::vector<std::string>{c.page}, helpPages);
        EXPECT_FALSE(upDuringHelp);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ("42", Text(dialog.txtNumber));
        EXPECT_EQ(0, dialog.oks + dialog.cancels);
    }
}

TEST_F(OptionFrameTest, F1WithoutAPageOfItsOwnGivesTheDialogsResponseOrNothing) {
    frmSample dialog;
    dialog.show();
    PressF1(dialog.chkPlain);
    PressF1(Control<QPushButton>(dialog, "cmdOK"));
    EXPECT_TRUE(helpPages.empty());
    int answered = 0;
    dialog.AnswerF1([&] { ++answered; });
    PressF1(dialog.chkPlain);
    EXPECT_EQ(1, answered);
    EXPECT_TRUE(helpPages.empty());
}

TEST_F(OptionFrameTest, NumberBoxKeepsDigitsTypedOrPasted) {
    frmSample dialog;
    dialog.show();
    // Sent key by key, so each unwanted character is refused on its own; the paste below arrives
    // as one piece and is filtered as a whole.
    Type(dialog.txtNumber, "1a2-3 ");
    EXPECT_EQ("123", Text(dialog.txtNumber));
    dialog.txtNumber->clear();
    dialog.txtNumber->insert("x 4.5y6");   // a paste
    EXPECT_EQ("456", Text(dialog.txtNumber));
    EXPECT_EQ(456, NumberBoxValue(dialog.txtNumber));

    // The value is read from the leading digits, so "12ab3" gives 12 and not 123. Text without a
    // leading digit gives 0, and a number too large for int stops at INT_MAX.
    struct Case {
        const char* text;
        int value;
    } values[] = {{"", 0}, {"abc", 0}, {"0070", 70}, {"12ab3", 12}, {"99999999999999", INT_MAX}};
    for (const Case& c : values) EXPECT_EQ(c.value, NumberBoxValue(std::string(c.text))) << c.text;
    // The two escaped bytes are a superscript two in UTF-8, which is not kept as a digit. The
    // literal is split so that the 4 is not read as part of the hex escape.
    EXPECT_EQ("1234", DigitsOnly("1,2 3\xC2\xB2" "4"));
}

TEST_F(OptionFrameTest, HintLabelFollowsTheMouseOverFramesAndRestsElsewhere) {
    frmSample dialog;
    dialog.resize(300, 300);
    dialog.show();
    auto* frame = Control<QGroupBox>(dialog, "frNumbers");
    // The event goes straight to the dialog with a position in its own coordinates, so the real
    // mouse pointer plays no part.
    auto move = [&](QPoint at) {
        QMouseEvent event(QEvent::MouseMove, at, dialog.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(&dialog, &event);
    };
    move(frame->geometry().center());
    EXPECT_EQ("About numbers", dialog.lblHelp->text().toStdString());
    // Two pixels in from the lower right corner lies outside the frame, and the hint goes back to
    // empty.
    move(QPoint(dialog.width() - 2, dialog.height() - 2));
    EXPECT_EQ("", dialog.lblHelp->text().toStdString());
    // Entering the frame is enough to bring the hint back, with no move over the dialog.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(frame, &enter);
    EXPECT_EQ("About numbers", dialog.lblHelp->text().toStdString());
}

TEST_F(OptionFrameTest, EscAndTheCloseBoxAnswerAsCancel) {
    frmSample dialog;
    dialog.show();
    projectdialogs::Key(&dialog, Qt::Key_Escape, QEvent::KeyPress);
    EXPECT_EQ(1, dialog.cancels);
    EXPECT_FALSE(dialog.isVisible());
    dialog.show();
    // The count goes from 1 to 2, so closing the window takes the same cancel path as Esc, and
    // just once.
    dialog.close();
    EXPECT_EQ(2, dialog.cancels);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(0, dialog.oks);
}

TEST_F(OptionFrameTest, HelpButtonTellsWhichMouseButtonWasReleased) {
    frmSample dialog;
    dialog.show();
    auto* help = Control<QToolButton>(dialog, "cmdHelp");
    projectdialogs::MouseUp(help, Qt::LeftButton);
    projectdialogs::MouseUp(help, Qt::RightButton);
    EXPECT_EQ((std::vector<Qt::MouseButton>{Qt::LeftButton, Qt::RightButton}), dialog.released);
}

TEST_F(OptionFrameTest, PartnerStepReachesTheOtherPageAndAlwaysStepsBack) {
    NewProject("magazine");
    NewProject("magviewer");
    lal = lActivePage = 1;
    // Clears the marks left by making the projects, so those found later come from the partner
    // step.
    for (int i = 1; i <= 2; ++i) {
        cLayouts->Item(i).SetChanged(false);
        cWebPages->Item(i).SetChanged(false);
    }
    OnPartnerPage(1, [] {
        EXPECT_EQ(2, lal);
        EXPECT_EQ(2, lActivePage);
        // Inside the step OptionLayout gives the partner's layout, since both active numbers point
        // at page 2.
        OptionLayout().Ini3().SetHilightColor("red");
    });
    EXPECT_EQ(1, lal);
    EXPECT_EQ(1, lActivePage);
    EXPECT_EQ("red", cLayouts->Item(2).Ini3().HilightColor());
    // The step marks the partner's layout and page as changed and leaves those of page 1 unmarked.
    EXPECT_TRUE(cLayouts->Item(2).Changed());
    EXPECT_TRUE(cWebPages->Item(2).Changed());
    EXPECT_FALSE(cLayouts->Item(1).Changed());
    EXPECT_FALSE(cWebPages->Item(1).Changed());

    // The error reaches the caller, but the active numbers are put back first; otherwise later
    // edits would land on the wrong page.
    EXPECT_THROW(OnPartnerPage(1, [] { throw KdError("write failed"); }), KdError);
    EXPECT_EQ(1, lal);
    EXPECT_EQ(1, lActivePage);
    // A step out of the pair is refused and moves nothing.
    EXPECT_THROW(OnPartnerPage(-1, [] { ADD_FAILURE(); }), KdError);
    EXPECT_EQ(1, lal);
    EXPECT_EQ(1, lActivePage);
}

TEST_F(OptionFrameTest, ThePageMenusFormNamesOpenTheirDialogsOverTheOwner) {
    WebPage& page = NewProject("normal");
    AddSource(page, WritePgn(dir / "pgn", "games.pgn", Games(1)));
    ActiveLayout().Ini3().SetHeaderFile("head.txt");
    // The form names are looked up among the registered dialogs, so this has to come before
    // ShowMainDialog.
    RegisterOptionDialogs();
    QWidget owner;
    std::vector<std::string> shown;
    // A modal dialog holds up its caller, so the driver is in place beforehand to note each one
    // and cancel it.
    projectdialogs::ModalDriver driver([&](QWidget* modal) {
        shown.push_back(modal->objectName().toStdString() + " " + modal->windowTitle().toStdString() +
                        (modal->parentWidget() == &owner ? " owned" : ""));
        Control<QPushButton>(*modal, "cmdCancel")->click();
        return true;
    });
    for (const char* form : {"frmPageOptions", "frmHeaderFooter", "frmVarious", "frmRedirect"})
        EXPECT_TRUE(ShowMainDialog(form, &owner)) << form;
    EXPECT_EQ((std::vector<std::string>{"frmPageOptions Page Options owned", "frmHeaderFooter Header & Footer owned",
                                        "frmVarious Miscellaneous Options owned",
                                        "frmRedirect Redirect NS4 Users owned"}),
              shown);
    // The four dialogs were cancelled, so the stored header file is unchanged.
    EXPECT_EQ("head.txt", ActiveLayout().Ini3().HeaderFile());
}

}  // namespace

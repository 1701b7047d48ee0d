/*
 * Drives the style library's dialogs through their real widgets: the style list, the new style and
 * description box, and the stylesheet copy box. Helpers find a control by its object name and send
 * it key and mouse events, so the dialogs' own filters and handlers run. Results are read from the
 * widgets and from shared state such as cLayouts, sDialogMode and bAbort. The mode has to be set
 * before a dialog is built, and message or file boxes have to be queued before the click that
 * raises them.
 */
#include "StyleLibraryFixture.h"
#include "css/StyleSheet.h"
#include "main/frmHtmPreview.h"
#include "stylelibrary/frmCssCopy.h"
#include "stylelibrary/frmLayouts.h"
#include "stylelibrary/frmNewStyle.h"
#include "stylelibrary/ProjectStyleList.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A wrong name or widget type records a failure and still returns null, because gtest's fatal
// assertions cannot be used in a function that returns a value.
template <class W>
W* Control(QWidget& dialog, const char* name) {
    W* w = dialog.findChild<W*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
}

void Type(QWidget* box, const QString& keys) {
    for (QChar c : keys) {
        // The key code is 0 and only the text says which character was typed, so a filter tested
        // this way has to look at the event's text.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &press);
    }
}

// The event type can be chosen because the help key is handled on release, while Backspace and
// Escape are sent as presses.
void Press(QWidget* target, int key, QEvent::Type type = QEvent::KeyPress) {
    QKeyEvent event(type, key, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

void SelectAll(QWidget* box) {
    QKeyEvent event(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
    QApplication::sendEvent(box, &event);
}

// Events are sent straight to the target, so the position is in its own coordinates. The global
// position is derived from it to keep the two consistent.
void MouseOn(QWidget* target, QEvent::Type type, Qt::MouseButton button, QPoint at = QPoint(2, 2)) {
    QMouseEvent event(type, at, target->mapToGlobal(at), button, button, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

}  // namespace

class StyleListDialogTest : public StyleLibraryTest {
protected:
    void SetUp() override {
        StyleLibraryTest::SetUp();
        AddStyle("plain", "normal", "A plain page");
        AddStyle("frames", "frames", "Two frames");
        // Help pages are collected in a list instead of being opened, so a test can compare which
        // pages were asked for and in what order.
        SetHelpSubjectViewer([this](const std::string& page) { helpPages.push_back(page); });
    }
    void TearDown() override {
        // The viewer holds a pointer to this fixture, so it is taken out before the fixture goes
        // away.
        SetHelpSubjectViewer(nullptr);
        StyleLibraryTest::TearDown();
    }
    std::vector<std::string> helpPages;
};

TEST_F(StyleListDialogTest, ShowsTheFirstStyleAndFollowsTheChosenOne) {
    frmLayouts dialog;
    ASSERT_TRUE(dialog.Load());
    // isVisible is false for a child of a hidden window, so the dialog has to be shown before the
    // visibility checks mean anything.
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Select Style");
    auto* list = Control<QListWidget>(dialog, "lstLayouts");
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->currentItem()->text(), "plain");
    EXPECT_EQ(Control<QPlainTextEdit>(dialog, "txtDescription")->toPlainText(), "A plain page");
    EXPECT_EQ(Control<QLabel>(dialog, "Label1_2")->text(), "Htmltype: normal");
    EXPECT_TRUE(Control<QCheckBox>(dialog, "chkCss")->isVisible());
    EXPECT_TRUE(Control<QPlainTextEdit>(dialog, "txtDescription")->isVisible());

    // Changing the row by code is enough to refresh the description and the type label; no click
    // is needed.
    list->setCurrentRow(1);
    EXPECT_EQ(Control<QPlainTextEdit>(dialog, "txtDescription")->toPlainText(), "Two frames");
    EXPECT_EQ(Control<QLabel>(dialog, "Label1_2")->text(), "Htmltype: frames");
}

TEST_F(StyleListDialogTest, EscapeDoesNotCancelAndTheCloseBoxAsksAsCancelDoes) {
    frmLayouts dialog;
    ASSERT_TRUE(dialog.Load());
    dialog.show();
    // Qt's dialogs normally reject on Escape. Here the key must do nothing, and no box is queued
    // for it.
    Press(&dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());

    p.ExpectBox(MsgResult::No, "Abort Webpage Project?");
    // Closing the window asks the same question as Cancel. After No the dialog stays open and
    // bAbort stays false.
    dialog.close();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(bAbort);

    p.ExpectBox(MsgResult::Yes, "Abort Webpage Project?");
    Control<QPushButton>(dialog, "cmdCancel")->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(bAbort);
}

TEST_F(StyleListDialogTest, DoubleClickOpensThatStyleWithItsDescription) {
    frmLayouts dialog;
    ASSERT_TRUE(dialog.Load());
    dialog.show();
    auto* list = Control<QListWidget>(dialog, "lstLayouts");
    QWidget* viewport = list->viewport();
    // The rectangle is in viewport coordinates, so the mouse events go to the viewport and not to
    // the list itself.
    const QPoint second = list->visualItemRect(list->item(1)).center();
    // A real double click starts with an ordinary press and release, which select the row before
    // the double click opens it.
    MouseOn(viewport, QEvent::MouseButtonPress, Qt::LeftButton, second);
    MouseOn(viewport, QEvent::MouseButtonRelease, Qt::LeftButton, second);
    MouseOn(viewport, QEvent::MouseButtonDblClick, Qt::LeftButton, second);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_TRUE(cLayouts);
    // SetUp adds no layouts, so this one was made by opening the second row.
    EXPECT_EQ(cLayouts->Item(lal).Key(), "frames");
    EXPECT_EQ(cLayouts->Item(lal).Description(), "Two frames");
    EXPECT_TRUE(sDialogMode.empty());
}

TEST_F(StyleListDialogTest, CancelledImportUnticksTheBoxAndOpensTheStyle) {
    frmLayouts dialog;
    ASSERT_TRUE(dialog.Load());
    dialog.show();
    auto* import = Control<QCheckBox>(dialog, "chkCss");
    import->setChecked(true);
    // An empty answer stands for a file dialog that was cancelled.
    p.QueueOpenFile(FileDialogAnswer{});
    Control<QPushButton>(dialog, "cmdOK")->click();
    EXPECT_FALSE(import->isChecked());
    EXPECT_FALSE(dialog.isVisible());
    // Without an imported sheet the style falls back on its own stylesheet in the Resource folder.
    EXPECT_EQ(cLayouts->Item(lal).CssToRead(), Resource("plain.css"));
}

TEST_F(StyleListDialogTest, StylesheetModeShowsTheListAloneWithItsFirstSheetChosen) {
    // The sheets on offer come from this shared list, not from cStyles, so the two styles from
    // SetUp must not show up.
    colCrossCss = std::make_shared<std::vector<std::string>>(std::vector<std::string>{"c1.css"});
    sDialogMode = "Select Crosstable Stylesheet";
    sPathVanManual = "/manual/";
    frmLayouts dialog;
    ASSERT_TRUE(dialog.Load());
    dialog.show();
    EXPECT_FALSE(Control<QPlainTextEdit>(dialog, "txtDescription")->isVisible());
    EXPECT_FALSE(Control<QCheckBox>(dialog, "chkCss")->isVisible());
    // The selection is checked, not just the current row, because a list can have a current item
    // that is not selected.
    const QList<QListWidgetItem*> chosen = Control<QListWidget>(dialog, "lstLayouts")->selectedItems();
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen.first()->text(), "c1.css");

    // The right button opens the manual's page and the left one the program's own help. Both add
    // an anchor for crosstable sheets, and the clicks follow the order of the expected list.
    MouseOn(Control<QToolButton>(dialog, "cmdHelp"), QEvent::MouseButtonRelease, Qt::RightButton);
    MouseOn(Control<QToolButton>(dialog, "cmdHelp"), QEvent::MouseButtonRelease, Qt::LeftButton);
    EXPECT_EQ(helpPages, (std::vector<std::string>{"/manual/css.htm#csscross",
                                                   app / "help/stylesheets.htm#cross"}));
}

TEST_F(StyleListDialogTest, F1ShowsTheListsHelpOrTheImportHelp) {
    frmLayouts dialog;
    ASSERT_TRUE(dialog.Load());
    dialog.show();
    // The same key gives different help depending on the control that has the focus: the styles
    // page for the list, its import section for the check box.
    Press(Control<QListWidget>(dialog, "lstLayouts"), Qt::Key_F1, QEvent::KeyRelease);
    Press(Control<QCheckBox>(dialog, "chkCss"), Qt::Key_F1, QEvent::KeyRelease);
    EXPECT_EQ(helpPages, (std::vector<std::string>{app / "help/styles.htm", app / "help/styles.htm#import"}));
}

TEST_F(StyleListDialogTest, NothingToOfferClosesBeforeShowing) {
    // Styles already in use are not offered, so marking both leaves the list empty.
    for (Style& style : *cStyles) style.SetInUse(true);
    p.ExpectBox(MsgResult::OK, "No Styles Available");
    // The box takes the place of the dialog. A modal dialog that did open would wait for input
    // that no one gives.
    EXPECT_FALSE(frmLayouts::ShowModal());
}

class NewStyleDialogTest : public StyleLibraryTest {
protected:
    void SetUp() override {
        StyleLibraryTest::SetUp();
        AddStyle("old", "normal", "old words");
        cLayouts = std::make_shared<Layouts>();
        // The open layout and the catalogue's style share the key "old", so an edit can be traced
        // in both.
        cLayouts->Add("old").SetDescription("old words");
        lal = 1;
    }
};

TEST_F(NewStyleDialogTest, NameBoxTakesEightLettersOrDigitsAndDescriptionNoPercent) {
    sDialogMode = "Save As New Style";
    frmNewStyle dialog;
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Save As New Style");
    auto* name = Control<QLineEdit>(dialog, "txtStyleName");
    auto* description = Control<QPlainTextEdit>(dialog, "txtStyleDescription");
    EXPECT_EQ(description->toPlainText(), "old words");
    EXPECT_TRUE(name->text().isEmpty());
    // Hyphen, space and dot are dropped: a, b, c, d, e, 9, f and g fill the eight places, and h, i
    // and j find no room.
    Type(name, "ab-c d.e9fghij");
    EXPECT_EQ(name->text(), "abcde9fg");
    Press(name, Qt::Key_Backspace);
    EXPECT_EQ(name->text(), "abcde9f");
    // A full name selected is typed over, as in any box.
    Type(name, "h");
    SelectAll(name);
    Type(name, "zy");
    EXPECT_EQ(name->text(), "zy");
    description->clear();
    // A percent sign ends a record in layouts.lst, so it is kept out of descriptions; other
    // punctuation such as "!" is allowed.
    Type(description, "50%!");
    EXPECT_EQ(description->toPlainText(), "50!");
}

TEST_F(NewStyleDialogTest, PastedNameIsCheckedOnOk) {
    sDialogMode = "Save As New Style";
    frmNewStyle dialog;
    dialog.show();
    // setText sends no key events, so the space gets past the typing filter. The name is eight
    // characters long, so the space alone makes it invalid, and OK has to catch it.
    Control<QLineEdit>(dialog, "txtStyleName")->setText("my style");
    p.ExpectBox(MsgResult::OK, "Invalid Style Name");
    Control<QPushButton>(dialog, "cmdOK")->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(cStyles->Count(), 1);
}

TEST_F(NewStyleDialogTest, EditingTheDescriptionHidesTheName) {
    sDialogMode = "Edit Style Description";
    frmNewStyle dialog;
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Edit Style Description For old");
    EXPECT_FALSE(Control<QLineEdit>(dialog, "txtStyleName")->isVisible());
    EXPECT_FALSE(Control<QLabel>(dialog, "lblStyleName")->isVisible());
    Control<QPlainTextEdit>(dialog, "txtStyleDescription")->setPlainText("new words");
    Control<QPushButton>(dialog, "cmdOK")->click();
    EXPECT_FALSE(dialog.isVisible());
    // The new words must reach both the open layout and the catalogue entry; updating one would
    // leave the two out of step.
    EXPECT_EQ(cLayouts->Item(1).Description(), "new words");
    EXPECT_EQ(cStyles->Item("old").Description(), "new words");
}

TEST_F(StyleLibraryTest, CssCopyDialogCancelWritesNothingAndClearsTheMode) {
    sDialogMode = "Crosstable";
    frmCssCopy dialog;
    dialog.show();
    // The title stays empty until OK is pressed; the next test shows it being filled in.
    EXPECT_TRUE(dialog.windowTitle().isEmpty());
    EXPECT_EQ(Control<QLabel>(dialog, "lblPrompt")->text(),
              "This will copy the active Crosstable stylesheet. Write the name of the new "
              "stylesheet in the textbox. Max 8 characters.");
    auto* name = Control<QLineEdit>(dialog, "txtFileName");
    // The underscore is dropped and "newcross" already makes eight characters, so both nines are
    // refused.
    Type(name, "new_cross99");
    EXPECT_EQ(name->text(), "newcross");
    SelectAll(name);
    Type(name, "x2");
    EXPECT_EQ(name->text(), "x2");
    Control<QPushButton>(dialog, "cmdCancel")->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(sDialogMode.empty());
    // The fixture puts no sheet into this folder, so a single file here would mean that Cancel had
    // written something.
    EXPECT_TRUE(fs::is_empty(app / "CrossCss"));
}

TEST_F(StyleLibraryTest, CssCopyDialogOkCaptionsItselfAndStaysOpenOnAnError) {
    sDialogMode = "Crosstable";
    frmCssCopy dialog;
    dialog.show();
    Control<QLineEdit>(dialog, "txtFileName")->setText("cross2");
    p.ExpectBox(MsgResult::OK, "Error");   // no style is open
    Control<QPushButton>(dialog, "cmdOK")->click();
    EXPECT_EQ(dialog.windowTitle(), "Copy Crosstable Stylesheet");
    EXPECT_TRUE(dialog.isVisible());
    // The mode is kept after an error, so the user can try again with the dialog still set to
    // crosstable sheets.
    EXPECT_EQ(sDialogMode, "Crosstable");
}

TEST_F(StyleListDialogTest, ProjectRoadCountsAnEmptyStyleListAsCancelled) {
    class NoOthers : public ProjectDialogs {
    public:
        // ProjectStyleList must show its own list and not pass this call on to the dialogs it
        // wraps, so reaching this method fails the test.
        void ShowStyleList() override { ADD_FAILURE() << "the wrapped style list was shown"; }
        void ShowPgnFiles() override {}
        void HandlePgn() override {}
        void UpdateMenu() override {}
        void SetMenuVisible(const std::string&, bool) override {}
        void NavigatePreview(const std::string&) override {}
        void ShowPreview() override {}
    } others;
    ProjectStyleList dialogs(others);
    for (Style& style : *cStyles) style.SetInUse(true);
    p.ExpectBox(MsgResult::OK, "No Styles Available");
    dialogs.ShowStyleList();
    // No one pressed Cancel, but a project cannot go on without a style, so an empty list sets the
    // same abort flag.
    EXPECT_TRUE(bAbort);
}

/*
 * Tests the dialog that holds a project's HTML and CSS folders, from the values it loads out of
 * the active layout to what OK stores back. The fixture replaces the folder picker with a scripted
 * one, and message boxes are announced with ExpectBox before the action that raises them. Much of
 * the state is global: lActivePage and lal pick the project, bCreatingPage decides whether leaving
 * asks a question, and bAbort records that the project was ended. The tests also follow the focus
 * and typing between the boxes, the CSS box's habit of copying the HTML folder, and two dialogs
 * open at once for different projects.
 */
#include "KeyboardInput.h"
#include "ProjectDialogTestSupport.h"

#include "main/frmHtmPreview.h"
#include "ui/project/frmWebProject.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace projectdialogs;

namespace {

// Runs the dialog with a scripted folder picker: a test fills pickerAnswers beforehand and reads
// from pickerCalls how the picker was asked.
class ProjectPathsDialogTest : public ProjectDialogTest {
protected:
    void SetUp() override {
        ProjectDialogTest::SetUp();
        savedPicker = frmWebProject::showFolderPicker;
        // Stands in for the picker and returns at once. It notes the mode and start folder as
        // "mode @ folder", then hands over the next answer through sChosenPath. An empty answer
        // plays a cancel: it is used up but leaves sChosenPath untouched. With no answers left,
        // the call also acts as a cancel.
        frmWebProject::showFolderPicker = [this](QWidget*, const std::string& start) {
            pickerCalls.push_back(sDialogMode + " @ " + start);
            if (!pickerAnswers.empty()) {
                if (!pickerAnswers.front().empty()) sChosenPath = pickerAnswers.front();
                pickerAnswers.erase(pickerAnswers.begin());
            }
        };
        html = dir / "html";
        std::filesystem::create_directories(html);
    }
    void TearDown() override {
        // The picker is a static member and the scripted one captures this fixture, so it must be
        // put back before the fixture is gone.
        frmWebProject::showFolderPicker = savedPicker;
        ProjectDialogTest::TearDown();
    }
    // Makes a further project with one PGN source and one HTML name, "games.htm"; each call adds
    // another, which the test with three projects relies on.
    WebPage& Project(const std::string& kind = "normal") {
        WebPage& page = NewProject(kind);
        AddSource(page, WritePgn(html, "games.pgn", Games(1)));
        // Every project gets a list of its own, so a test can rename the file of one without
        // touching the others.
        page.SetHtmlFileNames(std::make_shared<NameList>(NameList{"games.htm"}));
        return page;
    }

    decltype(frmWebProject::showFolderPicker) savedPicker;
    std::vector<std::string> pickerAnswers;
    std::vector<std::string> pickerCalls;
    std::string html;
};

TEST_F(ProjectPathsDialogTest, OkStoresTheFoldersTypedAndPicked) {
    Project();
    ActiveLayout().SetPathHtml("/old");
    frmWebProject dialog("WebPage 1");
    dialog.Load();
    dialog.show();
    EXPECT_EQ("WebPage 1", dialog.windowTitle().toStdString());
    EXPECT_EQ("/old", Control<QLineEdit>(dialog, "txtPathHtml")->text().toStdString());
    EXPECT_EQ("games.pgn", Control<QComboBox>(dialog, "cboPgnFiles")->currentText().toStdString());
    EXPECT_EQ("games.htm", Control<QComboBox>(dialog, "cboUploadHtml")->currentText().toStdString());
    EXPECT_EQ("HTML Files to upload", Control<QLabel>(dialog, "lblHtmlUpload")->text().toStdString());
    EXPECT_EQ("JavaScript in html", Control<QLineEdit>(dialog, "txtJsUpload")->text().toStdString());

    // A cancelled picker leaves the box; a picked HTML folder also fills the empty CSS box.
    pickerAnswers = {"", html};
    auto* browseHtml = Control<QToolButton>(dialog, "Image1_0");
    browseHtml->click();
    EXPECT_EQ("/old", Control<QLineEdit>(dialog, "txtPathHtml")->text().toStdString());
    browseHtml->click();
    // Both calls start at "/old": the cancelled first one left the box as it was, and the box's
    // text is where the picker starts.
    EXPECT_EQ((std::vector<std::string>{"Local HTML Directory @ /old", "Local HTML Directory @ /old"}),
              pickerCalls);
    EXPECT_EQ(html, Control<QLineEdit>(dialog, "txtPathHtml")->text().toStdString());
    EXPECT_EQ(html, Control<QLineEdit>(dialog, "txtPathCss")->text().toStdString());
    // The choice is emptied once used. A cancel leaves sChosenPath as it finds it, so a leftover
    // folder would be taken for a new pick.
    EXPECT_EQ("", sChosenPath);

    const std::string css = dir / "css";
    std::filesystem::create_directories(css);
    Control<QLineEdit>(dialog, "txtPathCss")->setText(QString::fromStdString(css));
    Control<QLineEdit>(dialog, "txtPathHtml")->setText(QString::fromStdString(html));
    EXPECT_EQ(css, Control<QLineEdit>(dialog, "txtPathCss")->text().toStdString());

    // This box only informs: after it the dialog still closes as accepted and stores the folders.
    p.ExpectBox(MsgResult::OK, "Missing Information");
    Control<QPushButton>(dialog, "cmdOK")->click();

    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(QDialog::Accepted, dialog.result());
    EXPECT_EQ(html, ActiveLayout().PathHtml());
    EXPECT_EQ(css, ActiveLayout().PathWebCss());
    // The source's bare file name is stored, without the folder it was written to.
    EXPECT_EQ("games.pgn", ActiveLayout().Ini3().PgnUrl());
}

// A box's whole text is selected as the keys come to it, so typing replaces
// it; on a busy machine keys typed after Tab may come before that selection
// is made, and none of them is lost to it.
TEST_F(ProjectPathsDialogTest, KeysTypedRightAfterTabAllLandInTheNextBox) {
    Project();
    // Both boxes start with text, so there is something to select and replace in each.
    ActiveLayout().SetPathHtml("/old");
    ActiveLayout().SetPathWebCss("/old/css");
    frmWebProject dialog("WebPage 1");
    dialog.Load();
    ShowActive(dialog);
    QWidget* focus = QApplication::focusWidget();
    ASSERT_EQ(focus, Control<QLineEdit>(dialog, "txtPathHtml"));
    PressKey(focus, Qt::Key_A, Qt::ControlModifier);
    TypeKeys(focus, QString::fromStdString(html));
    PressKey(focus, Qt::Key_Tab);
    focus = QApplication::focusWidget();
    auto* css = Control<QLineEdit>(dialog, "txtPathCss");
    ASSERT_EQ(focus, css);
    TypeKeys(focus, "/tmp/ka");  // before the events queued by the focus change run
    // Runs what the focus change queued. If the whole text were selected only now, the next keys
    // would replace "/tmp/ka" and the box would end as "rdane".
    QApplication::processEvents();
    TypeKeys(focus, "rdane");
    // Nothing of "/old/css" is left, so the first key typed did replace the old text.
    EXPECT_EQ(css->text().toStdString(), "/tmp/kardane");
    EXPECT_EQ(Control<QLineEdit>(dialog, "txtPathHtml")->text().toStdString(), html);

    // Reached without typing, the box holds its whole text selected.
    PressKey(focus, Qt::Key_Tab, Qt::ShiftModifier);
    // The selection may be made by a queued event, so it is looked at only after the queue has
    // run.
    QApplication::processEvents();
    focus = QApplication::focusWidget();
    ASSERT_EQ(focus, Control<QLineEdit>(dialog, "txtPathHtml"));
    EXPECT_EQ(static_cast<QLineEdit*>(focus)->selectedText().toStdString(), html);
}

TEST_F(ProjectPathsDialogTest, RefusalKeepsTheDialogOpenAndEscDoesNotCancel) {
    Project();
    frmWebProject dialog("WebPage 1");
    dialog.Load();
    dialog.show();
    Control<QLineEdit>(dialog, "txtPathHtml")->setText("");
    p.ExpectBox(MsgResult::OK, "Missing Html Directory");
    Control<QPushButton>(dialog, "cmdOK")->click();
    EXPECT_TRUE(dialog.isVisible());

    // A plain QDialog would reject on Escape; this one must stay open.
    Key(&dialog, Qt::Key_Escape, QEvent::KeyPress);
    EXPECT_TRUE(dialog.isVisible());

    // With this flag set, Cancel asks before it ends the project, and Yes sets bAbort.
    bCreatingPage = true;
    p.ExpectBox(MsgResult::Yes, "Terminate Project?");
    Control<QPushButton>(dialog, "cmdCancel")->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(bAbort);
}

// While a project is being made, the close box asks as Cancel does: No keeps
// the dialog, Yes ends the project; otherwise it closes without a question.
TEST_F(ProjectPathsDialogTest, CloseBoxAsksTheCancelQuestionWhileAProjectIsMade) {
    Project();
    bCreatingPage = true;
    frmWebProject dialog("WebPage 1");
    dialog.Load();
    dialog.show();
    p.ExpectBox(MsgResult::No, "Terminate Project?");
    dialog.close();
    EXPECT_TRUE(dialog.isVisible());
    // A No must leave no trace, or the project would end although the user chose to go on.
    EXPECT_FALSE(bAbort);
    p.ExpectBox(MsgResult::Yes, "Terminate Project?");
    dialog.close();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(bAbort);

    bCreatingPage = false;
    // The Yes above left this true; without the reset the last check would fail whatever the
    // second dialog did.
    bAbort = false;
    frmWebProject later("WebPage 1");
    later.Load();
    later.show();
    later.close();
    EXPECT_FALSE(later.isVisible());
    EXPECT_FALSE(bAbort);
}

TEST_F(ProjectPathsDialogTest, EmptyCssBoxFollowsAnHtmlFolderTypedLetterByLetter) {
    Project();
    ActiveLayout().SetPathHtml("");
    ActiveLayout().SetPathWebCss("");
    frmWebProject dialog("WebPage 1");
    dialog.Load();
    dialog.show();
    auto* htmlBox = Control<QLineEdit>(dialog, "txtPathHtml");
    auto* cssBox = Control<QLineEdit>(dialog, "txtPathCss");
    // Each letter is a change of its own. After the first one the CSS box is no longer empty, so a
    // rule that fills only an empty box would stop at "/"; the box has to go on following as long
    // as it holds what the HTML box held.
    for (QChar letter : QString::fromStdString(html)) htmlBox->insert(letter);
    EXPECT_EQ(html, cssBox->text().toStdString());

    // Once the user gives the CSS box a folder of its own, it stays.
    cssBox->setText("/srv/css");
    // The HTML folder changes once more, to show that the CSS box has stopped following.
    htmlBox->insert("x");
    EXPECT_EQ("/srv/css", cssBox->text().toStdString());
}

TEST_F(ProjectPathsDialogTest, GameViewerCannotChangeItsHtmlFolder) {
    Project("magazine");
    // The viewer is the second project made, hence "WebPage 2", and the active one when the dialog
    // loads.
    NewProject("magviewer");
    frmWebProject dialog("WebPage 2");
    dialog.Load();
    dialog.show();
    EXPECT_FALSE(Control<QLineEdit>(dialog, "txtPathHtml")->isEnabled());
    // The browse button is locked along with the box, as picking a folder would change it just the
    // same.
    EXPECT_FALSE(Control<QToolButton>(dialog, "Image1_0")->isEnabled());
    EXPECT_TRUE(Control<QLineEdit>(dialog, "txtPathCss")->isEnabled());
    EXPECT_FALSE(Control<QComboBox>(dialog, "cboPgnFiles")->isVisible());
}

TEST_F(ProjectPathsDialogTest, ScriptNameGoesToTheWindowOfTheActiveProject) {
    // Keys and positions differ once a project was closed: "WebPage 2" stands at position 1.
    Project();
    WebPage& first = Project();
    first.HtmlFileNames()->front() = "first.htm";
    WebPage& second = Project();
    second.HtmlFileNames()->front() = "second.htm";
    // Pages and layouts are removed together so that a position means the same project in both: 1
    // is now the first renamed project and 2 the second.
    cWebPages->Remove(1);
    cLayouts->Remove(1);

    // Each dialog is loaded while its own project is the active one; both then stay open side by
    // side.
    lActivePage = lal = 1;
    frmWebProject one(first.Key());
    one.Load();
    one.show();
    lActivePage = lal = 2;
    frmWebProject two(second.Layout()->Key());   // as the Page menu captions it
    two.Load();
    two.show();

    lActivePage = lal = 2;
    ShowSeparateJsFile();
    // The script takes the name of the active project's HTML file, "second.htm" giving
    // "second.js".
    EXPECT_EQ("second.js", two.txtJsUpload()->text().toStdString());
    // The other window keeps its text, so the name was not sent by a position that has shifted.
    EXPECT_EQ("JavaScript in html", one.txtJsUpload()->text().toStdString());

    lActivePage = lal = 1;
    ShowSeparateJsFile();
    EXPECT_EQ("first.js", one.txtJsUpload()->text().toStdString());
}

TEST_F(ProjectPathsDialogTest, HelpOpensTheProjectPage) {
    std::vector<std::string> pages;
    SetHelpSubjectViewer([&pages](const std::string& page) { pages.push_back(page); });
    Project();
    frmWebProject dialog("WebPage 1");
    dialog.Load();
    dialog.show();
    Control<QPushButton>(dialog, "cmdHelp")->click();
    // The viewer holds a reference to the local list, so it is removed before the test returns.
    SetHelpSubjectViewer(nullptr);
    EXPECT_EQ(std::vector<std::string>{app.Path() + "/help/projectinfo.htm"}, pages);
    EXPECT_TRUE(dialog.isVisible());
}

}  // namespace

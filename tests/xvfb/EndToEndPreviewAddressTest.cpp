#include "EndToEndRoad.h"

#include "browser/BrowserView.h"
#include "main/frmHtmPreview.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QToolBar>

#include <cstdlib>
#include <string>

namespace {

// Works the X server as the user's mouse and keyboard; what it sends waits
// there until the test runs the event loop.
void X(const std::string& arguments) { ASSERT_EQ(0, std::system(("xdotool " + arguments).c_str())) << arguments; }

QString Quoted(const std::string& text) { return QString::fromStdString(text); }

// The preview has loaded url and shows it in its address box, under title.
bool Shows(frmHtmPreview& preview, const QUrl& url, const QString& title) {
    auto shown = [&] {
        return !preview.Busy() && preview.brwPreview()->Url() == url && preview.windowTitle() == title &&
               preview.cboAddress()->currentText() == url.toString();
    };
    if (PumpUntil(shown, 30)) return true;
    ADD_FAILURE() << "wanted " << url.toString().toStdString() << " under \"" << title.toStdString()
                  << "\"; shows " << preview.brwPreview()->Url().toString().toStdString() << " under \""
                  << preview.windowTitle().toStdString() << "\", the box "
                  << preview.cboAddress()->currentText().toStdString() << (preview.Busy() ? ", busy" : "");
    return false;
}

// Clicks into the address box, selects all of it, types text and presses Enter.
void TypeAddress(frmHtmPreview& preview, const std::string& text) {
    QLineEdit& box = *preview.cboAddress()->lineEdit();
    // The user clicks once the window is on the screen.
    ASSERT_TRUE(PumpUntil([&] { return preview.isVisible() && preview.testAttribute(Qt::WA_Mapped); }, 30));
    ClickOnDisplay(box, box.rect().center());
    // The combo box takes the focus for its text.
    ASSERT_TRUE(PumpUntil([&] { return QApplication::focusWidget() == preview.cboAddress(); }, 30))
        << "the address box has no focus";
    X("key --delay 30 ctrl+a");
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    X("type --delay 10 " + quoted + "'");
    X("key Return");
}

}  // namespace

// After a preview the user types addresses into the preview's address box
// and presses Enter: a path, a full URL, a name beside the page shown with
// an anchor, an anchor on the page shown; each is opened, its title shown
// and its address put in the box. A link in the page, Back and a missing
// file work as before.
TEST_F(EndToEndRoad, PreviewOpensTheAddressTypedIntoItsBox) {
    EndToEndProgram& program = FirstRun();
    ASSERT_FALSE(HasFailure());
    NewPageOfWholeFile(program, {"normal"});
    ASSERT_FALSE(HasFailure());
    program.Press(QKeySequence(Qt::Key_F2));
    const std::string clubFile = htmlDir + "/club.htm";
    const QString club = Quoted(PreviewTitle(clubFile));
    ASSERT_FALSE(club.isEmpty() || club.startsWith('(')) << club.toStdString();
    frmHtmPreview& preview = *frmHtmPreview::PreviewLoaded();

    // Notes beside the page, as an editor on another system leaves them: Windows-1252, CR LF.
    const std::string spacer = "<div style=\"height:3000px\"></div>\r\n";
    WriteBytes(htmlDir + "/notes.htm",
               "<html><head><meta charset=\"windows-1252\"><title>Caf\xe9 notes</title></head>\r\n<body>\r\n"
               "<a id=\"top\" href=\"club.htm\" style=\"display:block;height:300px\">Back to the club</a>\r\n" +
                   spacer + "<h2 id=\"second\">Second game</h2>\r\n" + spacer + "</body></html>\r\n");
    const QString notesTitle = QString::fromUtf8("Caf\u00e9 notes");
    const QUrl clubUrl = QUrl::fromLocalFile(Quoted(clubFile));
    const QUrl notes = QUrl::fromLocalFile(Quoted(htmlDir + "/notes.htm"));
    auto at = [](QUrl url, const char* anchor) {
        url.setFragment(anchor);
        return url;
    };
    const struct {
        std::string typed;
        QUrl url;
        QString title;
    } addresses[] = {
        {htmlDir + "/notes.htm", notes, notesTitle},
        {clubUrl.toString().toStdString(), clubUrl, club},
        {"  notes.htm#second", at(notes, "second"), notesTitle},
        {htmlDir + "/notes.htm#top", at(notes, "top"), notesTitle},
    };
    for (const auto& address : addresses) {
        SCOPED_TRACE("typed: " + address.typed);
        TypeAddress(preview, address.typed);
        ASSERT_TRUE(Shows(preview, address.url, address.title));
    }

    // Back, on the toolbar.
    QAction* back = preview.findChild<QAction*>("tbToolBarBack");
    ASSERT_NE(nullptr, back);
    QWidget* backButton = preview.findChild<QToolBar*>("tbToolBar")->widgetForAction(back);
    ClickOnDisplay(*backButton, backButton->rect().center());
    ASSERT_TRUE(Shows(preview, at(notes, "second"), notesTitle));

    // The link at the top of the notes leads to the page again.
    TypeAddress(preview, htmlDir + "/notes.htm");
    ASSERT_TRUE(Shows(preview, notes, notesTitle));
    ClickOnDisplay(*preview.brwPreview()->Widget(), QPoint(20, 20));
    ASSERT_TRUE(Shows(preview, clubUrl, club));

    // A file that is not there: the window stays, and the wait for it ends.
    const QUrl missing = QUrl::fromLocalFile(Quoted(htmlDir + "/missing.htm"));
    TypeAddress(preview, htmlDir + "/missing.htm");
    ASSERT_TRUE(PumpUntil([&] { return !preview.Busy() && preview.brwPreview()->Url() == missing; }, 30));
    EXPECT_TRUE(preview.isVisible());
}

/*
 * Drives the page options dialog through its own controls and checks which title kind, link kind,
 * title text and PGN address end up in the active layout. A test writes settings into Ini1 to
 * Ini3, calls Load, works the controls by object name, then clicks OK or Cancel and reads the
 * settings back. A message box is announced with ExpectBox before the action that raises it. The
 * address tests rest on where the PGN folder lies as seen from the HTML folder.
 */
#include "OptionDialogTestSupport.h"

#include "options/frmPageOptions.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using namespace optiondialogs;

namespace {

// Finds the radio buttons by a name prefix plus an index, so the tests can speak of choices by
// number.
class PageOptionsTest : public OptionDialogTest {
protected:
    // A normal page whose PGN file lies in pgn/, beside the HTML folder html/.
    Layout& Page(const std::string& pgnFolder = "pgn") {
        WebPage& page = NewProject("normal");
        AddSource(page, WritePgn(dir / pgnFolder, "games.pgn", Games(1)));
        // The dialog proposes the PGN address relative to this folder. With the default pgn beside
        // html the proposal is ../pgn/; with "html" both folders are the same and the proposal is
        // empty.
        ActiveLayout().SetPathHtml(dir / "html");
        return ActiveLayout();
    }
    // Call this after the setup has written its settings and before the dialog loads, so that a
    // later Changed() speaks for the dialog alone.
    static void Unmark(Layout& layout) {
        layout.SetChanged(false);
        layout.Ini1().SetChanged(false);
        layout.Ini2().SetChanged(false);
        layout.Ini3().SetChanged(false);
        layout.SetChanged(false);
    }
    // Index 0 stands for no title, 1 for players, 2 for event, 3 for both and 4 for a title the
    // user types, which is stored as "text".
    QRadioButton* Title(frmPageOptions& d, int i) {
        return Control<QRadioButton>(d, ("optTitle_" + std::to_string(i)).c_str());
    }
    // Index 0 is no link, 1 a text link and 2 an image link.
    QRadioButton* Link(frmPageOptions& d, int i) {
        return Control<QRadioButton>(d, ("optPgnLink_" + std::to_string(i)).c_str());
    }
    void Ok(frmPageOptions& d) { Control<QPushButton>(d, "cmdOK")->click(); }
};

TEST_F(PageOptionsTest, LoadSelectsStoredChoicesInAnyCaseAndOkStoresTheirKeywords) {
    // The first two fields are put into the layout before Load; title and link are the buttons
    // expected to be checked, and stored is the keyword OK writes. Unknown values fall back to
    // index 0: "whatever" becomes "none", and the link numbers 5 and -1 both become 0.
    struct Case {
        const char* titleType;
        int pgnLink;
        int title, link;
        const char* stored;
    } cases[] = {{"BOTH", 5, 3, 0, "both"},
                 {"Players", 1, 1, 1, "players"},
                 {"event", 2, 2, 2, "event"},
                 {"whatever", -1, 0, 0, "none"}};
    Layout& layout = Page("html");   // the PGN file lies in the HTML folder
    for (const Case& c : cases) {
        layout.Ini2().SetTitleType(c.titleType);
        layout.Ini1().SetPgnLink(c.pgnLink);
        // The cases share one layout, so the address is emptied again for each of them.
        layout.Ini3().SetPgnUrl("");
        frmPageOptions dialog(nullptr);
        dialog.Load();
        dialog.show();
        for (int i = 0; i < 5; ++i) EXPECT_EQ(i == c.title, Title(dialog, i)->isChecked()) << c.titleType;
        for (int i = 0; i < 3; ++i) EXPECT_EQ(i == c.link, Link(dialog, i)->isChecked()) << c.titleType;
        // No case selects title button 4, the one choice that opens the title box.
        EXPECT_FALSE(Control<QLineEdit>(dialog, "txtPageTitle")->isEnabled());
        EXPECT_EQ(c.link > 0, Control<QLineEdit>(dialog, "txtPgnUrl")->isEnabled());
        EXPECT_EQ(c.link == 2 ? "An image link requires a pgn.gif on the server in the directory with piece images."
                              : "",
                  Control<QLabel>(dialog, "lblImageInfo")->text().toStdString());
        // The stored address and the proposal are both empty here, so a link leaves the box blank.
        // The message only informs: OK still closes the dialog and stores the link with an empty
        // address.
        if (c.link > 0) p.ExpectBox(MsgResult::OK, "No URL");
        Ok(dialog);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(c.stored, layout.Ini2().TitleType());
        EXPECT_EQ(c.link, layout.Ini1().PgnLink());
        EXPECT_EQ("", layout.Ini3().PgnUrl());
    }
}

TEST_F(PageOptionsTest, YourChoiceAndATextLinkStoreTitleAndTheProposedFolderAddress) {
    Layout& layout = Page();
    layout.Ini3().SetTitleText("Club games");
    frmPageOptions dialog(nullptr);
    dialog.Load();
    dialog.show();
    auto* title = Control<QLineEdit>(dialog, "txtPageTitle");
    auto* url = Control<QLineEdit>(dialog, "txtPgnUrl");
    Title(dialog, 4)->click();
    EXPECT_TRUE(title->isEnabled());
    EXPECT_EQ("Club games", Text(title));
    title->setText("Spring Open");
    Link(dialog, 1)->click();
    // From dir/html the way to dir/pgn is one folder up and then into pgn. The address names the
    // folder, with a closing slash and no file name.
    EXPECT_EQ("../pgn/", Text(url));
    Ok(dialog);
    EXPECT_EQ("text", layout.Ini2().TitleType());
    EXPECT_EQ("Spring Open", layout.Ini3().TitleText());
    EXPECT_EQ(1, layout.Ini1().PgnLink());
    EXPECT_EQ("../pgn/", layout.Ini3().PgnUrl());

    // Choosing another title afterwards empties the title.
    frmPageOptions again(nullptr);
    // The second dialog reads back what the first OK stored.
    again.Load();
    EXPECT_EQ("Spring Open", Text(Control<QLineEdit>(again, "txtPageTitle")));
    Title(again, 0)->click();
    EXPECT_EQ("", Text(Control<QLineEdit>(again, "txtPageTitle")));
    Ok(again);
    EXPECT_EQ("none", layout.Ini2().TitleType());
    EXPECT_EQ("", layout.Ini3().TitleText());
}

TEST_F(PageOptionsTest, AStoredServerAddressIsKeptAndSwitchingLinkKindsKeepsTypedText) {
    Layout& layout = Page();
    layout.Ini1().SetPgnLink(2);
    layout.Ini3().SetPgnUrl("https://chess.example/pgn/");
    frmPageOptions dialog(nullptr);
    dialog.Load();
    auto* url = Control<QLineEdit>(dialog, "txtPgnUrl");
    EXPECT_EQ("https://chess.example/pgn/", Text(url));
    // An address that differs from both the stored one and the proposal shows whether switching
    // between the two link kinds leaves the box alone.
    url->setText("https://club.example/files/");
    Link(dialog, 1)->click();
    Link(dialog, 2)->click();
    EXPECT_EQ("https://club.example/files/", Text(url));
    // No link empties the box; a link then proposes the relative address again.
    Link(dialog, 0)->click();
    EXPECT_EQ("", Text(url));
    EXPECT_FALSE(url->isEnabled());
    Link(dialog, 1)->click();
    EXPECT_EQ("../pgn/", Text(url));
}

TEST_F(PageOptionsTest, TheFileNameIsCutOnlyFromTheEndOfTheAddress) {
    // The file name is cut regardless of case, but only at the end: games.pgn inside a host name
    // stays. A bare "games.pgn" is cut to nothing without a message, so the No URL check goes by
    // the typed text and not by what is left after the cut.
    struct Case {
        const char* typed;
        const char* stored;
        bool noUrlBox;
    } cases[] = {{"https://chess.example/pgn/games.pgn", "https://chess.example/pgn/", false},
                 {"https://chess.example/pgn/GAMES.PGN", "https://chess.example/pgn/", false},
                 {"https://games.pgn.example/pgn/", "https://games.pgn.example/pgn/", false},
                 {"games.pgn", "", false},
                 {"", "", true}};
    Layout& layout = Page();
    for (const Case& c : cases) {
        frmPageOptions dialog(nullptr);
        dialog.Load();
        Link(dialog, 1)->click();
        // The text is set after the click, because choosing a link can fill the box with the
        // proposed address.
        Control<QLineEdit>(dialog, "txtPgnUrl")->setText(c.typed);
        if (c.noUrlBox) p.ExpectBox(MsgResult::OK, "No URL");
        Ok(dialog);
        EXPECT_EQ(c.stored, layout.Ini3().PgnUrl()) << c.typed;
        EXPECT_FALSE(dialog.isVisible());
    }
}

TEST_F(PageOptionsTest, MissingTitleStoresNothingAndCancelThenKeepsTheSettings) {
    Layout& layout = Page();
    layout.Ini2().SetTitleType("players");
    Unmark(layout);
    frmPageOptions dialog(nullptr);
    dialog.Load();
    dialog.show();
    Title(dialog, 4)->click();
    // The link is valid and is changed as well, so a refusal that had already stored part of the
    // input would show in PgnLink below.
    Link(dialog, 2)->click();
    p.ExpectBox(MsgResult::OK, "Missing Title");
    Ok(dialog);
    ASSERT_EQ(1u, p.boxes.size());
    EXPECT_EQ("You have written no page title.", p.boxes[0].text);
    EXPECT_EQ(MsgIcon::Information, p.boxes[0].icon);
    // A missing title keeps the dialog open, unlike a missing address, which lets OK go through.
    EXPECT_TRUE(dialog.isVisible());
    Control<QPushButton>(dialog, "cmdCancel")->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ("players", layout.Ini2().TitleType());
    EXPECT_EQ(0, layout.Ini1().PgnLink());
    EXPECT_FALSE(layout.Changed());
}

TEST_F(PageOptionsTest, OnAGameViewerPageEverythingIsDisabledAndOkStoresNothing) {
    WebPage& magazine = NewProject("magazine");
    AddSource(magazine, WritePgn(dir / "pgn", "games.pgn", Games(1)));
    // The viewer is created second and so is the active page when the dialog loads.
    Layout& viewer = *NewProject("magviewer").Layout();
    viewer.Ini2().SetTitleType("event");
    viewer.Ini1().SetPgnLink(1);
    Unmark(viewer);
    frmPageOptions dialog(nullptr);
    dialog.Load();
    dialog.show();
    // The buttons stay unchecked although "event" and link 1 are stored, so the dialog must not
    // show the viewer's settings as choices.
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(Title(dialog, i)->isEnabled() || Title(dialog, i)->isChecked());
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Link(dialog, i)->isEnabled() || Link(dialog, i)->isChecked());
    EXPECT_FALSE(Control<QLineEdit>(dialog, "txtPageTitle")->isEnabled());
    EXPECT_FALSE(Control<QLineEdit>(dialog, "txtPgnUrl")->isEnabled());
    // With nothing checked, a plain store would write "none" and 0 over the viewer's settings; OK
    // has to skip the writing altogether.
    Ok(dialog);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ("event", viewer.Ini2().TitleType());
    EXPECT_EQ(1, viewer.Ini1().PgnLink());
    EXPECT_FALSE(viewer.Changed());
}

TEST_F(PageOptionsTest, F1OpensTheManualPageOfTheFocusedControl) {
    Page();
    frmPageOptions dialog(nullptr);
    dialog.Load();
    dialog.show();
    // Button 4 and a link are chosen first because the title and address boxes are disabled
    // without them.
    Title(dialog, 4)->click();
    Link(dialog, 1)->click();
    Control<QLineEdit>(dialog, "txtPageTitle")->setText("Typed");
    PressF1(Title(dialog, 2));
    PressF1(Link(dialog, 1));
    PressF1(Control<QLineEdit>(dialog, "txtPageTitle"));
    PressF1(Control<QLineEdit>(dialog, "txtPgnUrl"));
    // The OK button has no manual page: five presses give four entries in helpPages.
    PressF1(Control<QPushButton>(dialog, "cmdOK"));
    EXPECT_EQ((std::vector<std::string>{"/manual/ini/titletype.htm", "/manual/ini/pgnlink.htm",
                                        "/manual/ini/titletext.htm", "/manual/ini/pgnurl.htm"}),
              helpPages);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ("Typed", Text(Control<QLineEdit>(dialog, "txtPageTitle")));
}

}  // namespace

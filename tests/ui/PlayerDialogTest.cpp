/*
 * Drives the player dialog through its own controls and checks what reaches the players of a
 * source and the player lines of a style. Add, Update and Remove act on the players at once, while
 * the style's lines are written only when the dialog is closed with its OK button. A test
 * therefore adds a project with a PGN text first, then opens the dialog, enters values and closes
 * it before it reads the lines. A line has the form name:title:rating:country, with the
 * performance rating as a fifth field if there is one.
 */
#include "PgnEditorFixture.h"

#include "pgneditor/frmPlayers.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

using Lines = std::vector<std::string>;

class PlayerDialogTest : public PgnEditorTest {
protected:
    // Chooses the player, enters the values and presses Add (or Update when shown).
    static void Enter(frmPlayers& d, const std::string& name, const std::string& country,
                      const std::string& title, const std::string& elo, const std::string& perf = "") {
        // The player has to be chosen before the fields are filled, because choosing one loads
        // that player's own values into them.
        d.cboPlayers->setCurrentText(QString::fromStdString(name));
        d.cboCountryName->setCurrentText(QString::fromStdString(country));
        // Sets the text itself instead of picking an entry, so a title outside the list, such as
        // "Prof.", can be entered.
        d.cboTitle->setEditText(QString::fromStdString(title));
        d.txtElo->setText(QString::fromStdString(elo));
        d.txtPerfomanceElo->setText(QString::fromStdString(perf));
        (d.cmdUpdate->isHidden() ? d.cmdAdd : d.cmdUpdate)->click();
    }
    // Returns a copy, so later changes in the dialog do not alter lines already fetched. A style
    // that has no list gives an empty one, so the tests cannot tell the two apart.
    static Lines StyleLines(int style = 1) {
        const PlayerList* lines = cLayouts->Item(style).Ini3().Player();
        return lines ? *lines : Lines();
    }
    // The name must be in the source's list, as the result of Find is dereferenced unchecked.
    static Player& PlayerOf(WebPage& page, const std::string& name, int source = 1) {
        return *SourceOf(page, source).Players().Find(name);
    }
};

TEST_F(PlayerDialogTest, ControlsWriteThePlayerLinesOfTheChosenPlayersAtClose) {
    AddProject("normal", {{"club.pgn", ThreePlayerGames()}});
    frmPlayers d("", &window);
    EXPECT_EQ(d.cboPlayers->count(), 3);
    EXPECT_EQ(d.lblPlayerNb->text(), "There are 3 unique player names in the file.");
    EXPECT_FALSE(d.cmdView->isEnabled());
    EXPECT_EQ(d.cboCountryCode->count(), 162);
    EXPECT_EQ(d.cboTitle->count(), 12);

    Enter(d, "Carlsen", "Norway", "GM", "2850", "2900");
    EXPECT_EQ(d.cboCountryCode->currentText(), "NOR");
    EXPECT_FALSE(d.cmdAdd->isEnabled());
    EXPECT_TRUE(d.cmdRemove->isEnabled() && d.cmdView->isEnabled());
    Enter(d, "Caruana", "", "", "");          // selected with no data
    Enter(d, "Anand", "India", "Prof.", "2750");   // a title not in the list
    Enter(d, "Carlsen", "Norway", "GM", "2860", "2900");   // Update
    d.cmdOK->click();
    // Carlsen has the 2860 of the update and not the 2850 first added. Caruana was added without
    // data and still gets a line, with its three colons. Anand has no performance rating, so his
    // line ends at the country. The order is not that of entry.
    EXPECT_EQ(StyleLines(), (Lines{"Carlsen:GM:2860:NOR:2900", "Anand:Prof.:2750:IND", "Caruana:::"}));
    EXPECT_TRUE(cLayouts->Item(1).Ini3().Changed());
}

TEST_F(PlayerDialogTest, ShowingRemovingAndChoosingFollowTheSelection) {
    WebPage& page = AddProject("normal", {{"club.pgn", ThreePlayerGames()}});
    frmPlayers d("", &window);
    Enter(d, "Anand", "India", "GM", "2750");
    d.cmdView->click();
    EXPECT_FALSE(d.lstSelected->isHidden());
    EXPECT_EQ(d.lstSelected->count(), 1);
    EXPECT_EQ(d.cmdView->text(), "&Hide Selected Players");
    d.cboPlayers->setCurrentText("Carlsen");   // choosing hides the list
    EXPECT_TRUE(d.lstSelected->isHidden());
    EXPECT_EQ(d.cmdView->text(), "&Show Selected Players");

    // A player without a known country shows no country, so Add stores none.
    PlayerOf(page, "Caruana").SetCountryCode("XXX");
    // Anand comes first so that "India" is showing when Caruana is chosen. If the field were not
    // emptied then, Add would store Anand's country for Caruana.
    d.cboPlayers->setCurrentText("Anand");
    EXPECT_EQ(d.cboCountryName->currentText(), "India");
    d.cboPlayers->setCurrentText("Caruana");
    EXPECT_EQ(d.cboCountryName->currentIndex(), -1);
    d.cmdAdd->click();
    EXPECT_EQ(PlayerOf(page, "Caruana").CountryCode(), "");

    // Caruana is still the chosen player here, so this removes him, and Anand follows. With no one
    // selected the View button goes off and closing writes no lines, but the values entered remain
    // in the players.
    d.cmdRemove->click();
    d.cboPlayers->setCurrentText("Anand");
    d.cmdRemove->click();
    EXPECT_FALSE(d.cmdView->isEnabled());
    EXPECT_EQ(SourceOf(page, 1).Players().Selected(), 0);
    EXPECT_EQ(PlayerOf(page, "Anand").Title(), "GM");   // kept in the player
    d.cmdOK->click();
    EXPECT_TRUE(StyleLines().empty());
}

TEST_F(PlayerDialogTest, AColonInAFieldOrNameIsRefusedAndNothingIsStored) {
    WebPage& page = AddProject("normal", {{"club.pgn", ThreePlayerGames() +
                                                           "[White \"A:B\"]\n[Black \"Anand\"]\n"
                                                           "[Result \"*\"]\n\n*\n"}});
    frmPlayers d("", &window);
    // The colon separates the fields of a player line, so one inside a name or value would shift
    // those behind it. The refusal comes before anything is stored: Carlsen's valid country and
    // title do not put him into the selection either.
    p.ExpectBox(MsgResult::OK, "Character Not Allowed");
    Enter(d, "Carlsen", "Norway", "GM", "25:00");
    EXPECT_EQ(p.boxes.back().text, "The character : is not allowed in player information");
    p.ExpectBox(MsgResult::OK, "Character Not Allowed");
    Enter(d, "A:B", "Norway", "GM", "2500");
    EXPECT_FALSE(PlayerOf(page, "Carlsen").InBase());
    EXPECT_FALSE(PlayerOf(page, "A:B").InBase());
    EXPECT_EQ(PlayerOf(page, "Carlsen").Elo(), "");
}

TEST_F(PlayerDialogTest, CloseKeepsOtherSourcesLinesAndTheCloseBoxWritesNothing) {
    AddProject("normal", {{"a.pgn", ThreePlayerGames()}, {"b.pgn", "[White \"Kasparov\"]\n[Black \"Karpov\"]\n"
                                                                    "[Result \"*\"]\n\n*\n"}});
    // Kasparov plays only in b.pgn, Anand only in a.pgn, the source the dialog works on. That
    // decides which of the two lines closing may replace.
    cLayouts->Item(1).Ini3().SetPlayer(std::make_shared<PlayerList>(Lines{"Kasparov:GM:2851:RUS", "Anand:IM::"}));
    {
        frmPlayers d("", &window);
        Enter(d, "Carlsen", "Norway", "GM", "2850");
        // Closing the window leaves the style's lines alone, but Carlsen was already added to the
        // source's players. The second dialog thus writes his line without a new entry. Anand's
        // line goes, as he is not selected in this source, and Kasparov's stays because he belongs
        // to the other one.
        d.close();
    }
    EXPECT_EQ(StyleLines(), (Lines{"Kasparov:GM:2851:RUS", "Anand:IM::"}));
    frmPlayers d("", &window);
    d.cmdOK->click();
    EXPECT_EQ(StyleLines(), (Lines{"Kasparov:GM:2851:RUS", "Carlsen:GM:2850:NOR"}));
}

TEST_F(PlayerDialogTest, SupplyModeWorksOnTheEditorsProjectAndKeepsTheStoredPerformance) {
    WebPage& own = AddProject("normal", {{"club.pgn", ThreePlayerGames()}});
    AddProject("normal", {{"other.pgn", "[White \"X\"]\n[Black \"Y\"]\n[Result \"*\"]\n\n*\n"}});
    // The list has to be made before PlayerOf can find Carlsen, as no dialog has been opened yet.
    SourceOf(own, 1).MakePlayerList();
    PlayerOf(own, "Carlsen").SetPerformanceElo("2950");
    frmPlayers::ShowSupply(own.Key(), &window);
    frmPlayers* d = frmPlayers::Open();
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->isModal());
    EXPECT_TRUE(d->txtPerfomanceElo->isHidden());
    EXPECT_EQ(d->cboPlayers->count(), 3);
    frmPlayers::ShowModal(&window);   // brings the open one forward, opens no second
    EXPECT_EQ(frmPlayers::Open(), d);
    // The performance field is hidden in this mode, so the empty text passed for it must not
    // overwrite the stored 2950, which appears in the line below.
    Enter(*d, "Carlsen", "Norway", "GM", "2850", "");
    d->cmdOK->click();
    Settle();
    EXPECT_EQ(StyleLines(1), (Lines{"Carlsen:GM:2850:NOR:2950"}));
    EXPECT_TRUE(StyleLines(2).empty());

    frmPlayers::ShowSupply(own.Key(), &window);
    // Another project's key must leave the dialog open; only the key it was opened for closes it.
    frmPlayers::CloseForProject("WebPage 2");
    EXPECT_NE(frmPlayers::Open(), nullptr);
    frmPlayers::CloseForProject(own.Key());
    Settle();
    EXPECT_EQ(frmPlayers::Open(), nullptr);
}

}  // namespace

// The player information of a PGN file, the way a user supplies it: from
// the PGN editor's Players menu, keys typed into whatever has the focus.
#include "PgnEditorFixture.h"

#include "common/PlainTextArea.h"
#include "core/Files.h"
#include "main/MainDialogs.h"
#include "pgneditor/frmPgnEdit.h"
#include "pgneditor/frmPlayers.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

class PlayerInformationRoadTest : public PgnEditorTest {
protected:
    void SetUp() override {
        PgnEditorTest::SetUp();
        RegisterPgnEditor();
    }
    // Opens the editor of the active project from the View menu.
    frmPgnEdit& OpenEditor() {
        window.UpdateMenu();
        window.Item("mnuViewPgnEditor")->trigger();
        Settle();
        auto* editor = qobject_cast<frmPgnEdit*>(window.ActiveChild());
        EXPECT_NE(editor, nullptr);
        return *editor;
    }
};

// Keys typed into the widget that has the focus, as the user types them.
void TypeIntoFocus(const QString& text) { QTest::keyClicks(QApplication::focusWidget(), text); }
void PressInFocus(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

// The text without the lines of the six player tags, whatever their line ends.
std::string WithoutPlayerTagLines(const std::string& text) {
    std::string kept;
    for (size_t start = 0; start < text.size();) {
        const size_t lf = text.find('\n', start);
        const size_t end = lf == std::string::npos ? text.size() : lf + 1;
        const std::string line = text.substr(start, end - start);
        bool playerTag = false;
        for (const char* name : {"[WhiteCountry ", "[BlackCountry ", "[WhiteTitle ", "[BlackTitle ", "[WhiteElo ",
                                 "[BlackElo "})
            playerTag = playerTag || line.rfind(name, 0) == 0;
        if (!playerTag) kept += line;
        start = end;
    }
    return kept;
}

// A club's file in Windows-1252 with CR LF line ends: its names are shown
// and typed for as the editor shows them, the tags go back into the file in
// its own encoding, and the style's line holds the name as its other texts.
TEST_F(PlayerInformationRoadTest, PlayerInformationForAWindows1252FileKeepsEachFilesEncoding) {
    const std::string original = ReadBytes(FixturesDir() + "/pgn/players-cp1252.pgn");
    WebPage& page = AddProject("normal", {{"verein.pgn", original}});
    frmPgnEdit& editor = OpenEditor();
    EXPECT_NE(editor.rtbText->PlainText().indexOf(QString::fromUtf8("[White \"Hans M\xc3\xbcller\"]")), -1);

    editor.Item("mnuPlayersSupply")->trigger();
    frmPlayers* d = frmPlayers::Open();
    ASSERT_NE(d, nullptr);
    d->activateWindow();
    Settle();
    ASSERT_EQ(QApplication::focusWidget(), d->cboPlayers);
    EXPECT_EQ(d->cboPlayers->currentText(), QString::fromUtf8("Hans M\xc3\xbcller"));
    EXPECT_EQ(d->cboPlayers->itemText(1), QString::fromUtf8("J\xc3\xb6rg Wei\xc3\x9f"));
    EXPECT_EQ(d->lblPlayerNb->text(), "There are 2 unique player names in the file.");
    PressInFocus(Qt::Key_Tab);   // the country, found by the first letters of its name
    TypeIntoFocus("Germ");
    EXPECT_EQ(d->cboCountryCode->currentText(), "GER");
    PressInFocus(Qt::Key_Tab);
    PressInFocus(Qt::Key_Tab);   // the title
    TypeIntoFocus("GM");
    PressInFocus(Qt::Key_Tab);   // the rating
    TypeIntoFocus("2450");
    PressInFocus(Qt::Key_Return);   // Add, the default button
    EXPECT_TRUE(p.boxes.empty());
    const Player* hans = SourceOf(page, 1).Players().Find("Hans M\xfcller");
    ASSERT_NE(hans, nullptr);
    EXPECT_TRUE(hans->InBase());
    EXPECT_EQ(hans->CountryCode() + " " + hans->Title() + " " + hans->Elo(), "GER GM 2450");
    QTest::mouseClick(d->cmdOK, Qt::LeftButton);   // Close
    Settle();
    EXPECT_EQ(frmPlayers::Open(), nullptr);

    Layout& style = cLayouts->Item(1);
    ASSERT_NE(style.Ini3().Player(), nullptr);
    EXPECT_EQ(*style.Ini3().Player(), (PlayerList{"Hans M\xc3\xbcller:GM:2450:GER"}));
    style.WriteNewIni();   // as a preview writes the settings file
    ASSERT_EQ(SaveFile(style.SettingsFilePath(), style.NewIni(), true, true), SaveResult::Written);
    EXPECT_NE(ReadBytes(style.SettingsFilePath()).find("player = \"Hans M\xc3\xbcller:GM:2450:GER\"\r\n"),
              std::string::npos);

    editor.Item("mnuPlayersTags(0)")->trigger();
    editor.Item("mnuFilesSave")->trigger();
    const std::string saved = ReadBytes(SourceOf(page, 1).FilePath());
    EXPECT_EQ(WithoutPlayerTagLines(saved), original);
    const size_t second = saved.find("[Event", 1);
    EXPECT_LT(saved.find("[WhiteElo \"2450\"]"), second);
    EXPECT_GT(saved.find("[BlackElo \"2450\"]"), second);
    EXPECT_NE(saved.find("[BlackCountry \"GER\"]"), std::string::npos);
    EXPECT_EQ(saved.find("\xc3"), std::string::npos);   // nothing of it became UTF-8

    // A new project of the style finds the player by the line's name.
    cLayouts->Item(1).Ini3().Player()->push_back("J\xc3\xb6rg Wei\xc3\x9f:IM:2300:AUT");
    lActivePage = 1;
    p.ExpectBox(MsgResult::Yes, "Import Player Info?");
    SourceOf(page, 1).Players().ImportNames();
    const Player* joerg = SourceOf(page, 1).Players().Find("J\xf6rg Wei\xdf");
    ASSERT_NE(joerg, nullptr);
    EXPECT_EQ(joerg->Title(), "IM");
    EXPECT_EQ(SourceOf(page, 1).Players().Count(), 2);
}

// Games without White or Black names give no player: the dialog lists none
// and the tag update asks for player information first.
TEST_F(PlayerInformationRoadTest, GamesWithoutNamesGiveNoPlayer) {
    WebPage& page = AddProject("normal", {{"aufgaben.pgn", ReadBytes(FixturesDir() + "/pgn/problems-cp1252.pgn")}});
    frmPgnEdit& editor = OpenEditor();
    // A source without players: choosing the first row and reading it fail.
    p.ExpectBox(MsgResult::OK, "Error");
    p.ExpectBox(MsgResult::OK, "Error");
    editor.Item("mnuPlayersSupply")->trigger();
    frmPlayers* d = frmPlayers::Open();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->cboPlayers->count(), 0);
    EXPECT_EQ(SourceOf(page, 1).Players().Count(), 0);
    d->activateWindow();
    Settle();
    QTest::mouseClick(d->cmdOK, Qt::LeftButton);   // Close
    Settle();
    EXPECT_EQ(frmPlayers::Open(), nullptr);

    const QString before = editor.rtbText->PlainText();
    p.ExpectBox(MsgResult::OK, "No Player Information");
    editor.Item("mnuPlayersTags(0)")->trigger();
    EXPECT_EQ(p.boxes.back().text, "Please provide player information first.");
    EXPECT_EQ(editor.rtbText->PlainText(), before);
}

}  // namespace

/*
 * Drives the game information dialog the way a user would and checks both what it shows and what
 * OK writes into the page's settings. The tests follow one path: build a page, store settings in
 * its layout, call Load and show, operate controls found by object name, then read the layout
 * back. Settings have to be stored before Load, because the controls take their state from them
 * there. Tests and dialog also share globals, among them the active page numbers, the converter
 * path and the chosen folder, so a test sets these before the step that reads them.
 */
#include "OptionDialogTestSupport.h"

#include "core/SharedState.h"
#include "options/frmGameInfo.h"
#include "common/Pickers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <filesystem>

using namespace optiondialogs;

namespace {

class GameInfoTest : public OptionDialogTest {
protected:
    void SetUp() override {
        OptionDialogTest::SetUp();
        // The folder holding this file is the second place the dialog looks for ECO files, after
        // the page's PGN folder. Tests put files beside the converter to fill it.
        sPathVantrel = dir / "vantrel/vantrel";
        std::filesystem::create_directories(dir / "vantrel");
        WriteBytes(sPathVantrel, "converter");
    }
    void TearDown() override {
        // A test may install a picker that captures its own locals by reference, so it is dropped
        // here before a later test could call it with those locals gone.
        ReplaceFolderPicker({});
        OptionDialogTest::TearDown();
    }
    // Adds a page of the given kind and returns its layout, with the web folder set so that a flag
    // folder can be stored relative to it. A magviewer gets no PGN source of its own; the tests
    // add its magazine first.
    Layout& Page(const std::string& kind = "normal") {
        WebPage& page = NewProject(kind);
        if (kind != "magviewer") AddSource(page, WritePgn(dir / "pgn", "games.pgn", Games(1)));
        Layout& layout = ActiveLayout();
        layout.SetPathHtml(dir / "web");
        return layout;
    }
    // Splits at the last slash, so pgn/main.eco becomes the file main.eco in the folder pgn. The
    // argument needs a slash: without one, folder and file would both get the whole name.
    void Touch(const std::string& relative) {
        const size_t slash = relative.rfind('/');
        WritePgn(dir / relative.substr(0, slash), relative.substr(slash + 1), "eco");
    }
    // Joins group and index into the object name, so optNamePattern and 4 find optNamePattern_4.
    QRadioButton* Option(frmGameInfo& d, const char* group, int i) {
        return Control<QRadioButton>(d, (std::string(group) + "_" + std::to_string(i)).c_str());
    }
    QCheckBox* Check(frmGameInfo& d, const char* name) { return Control<QCheckBox>(d, name); }
    QComboBox* Eco(frmGameInfo& d) { return Control<QComboBox>(d, "cboEcoFile"); }
    // Joins the entries with single blanks in list order, so one comparison covers content, order
    // and duplicates.
    std::string EcoList(frmGameInfo& d) {
        std::string list;
        for (int i = 0; i < Eco(d)->count(); ++i) list += (i ? " " : "") + Eco(d)->itemText(i).toStdString();
        return list;
    }
    void Ok(frmGameInfo& d) { Control<QPushButton>(d, "cmdOK")->click(); }
};

TEST_F(GameInfoTest, EnablingFollowsThePageKindWithGameInformationOn) {
    // The field names stands for the name pattern choice, dropDown for the controls inside the
    // drop-down frame and dropDownFrame for the frame itself. The last two differ on normal,
    // Static and ebook pages, where the frame is enabled but the option and tag box in it are not.
    struct Case {
        const char* kind;
        bool names, dropDown, dropDownFrame, infoMode;
    };
    const Case cases[] = {
        {"normal", true, false, true, true},   {"Static", true, false, true, true},
        {"ebook", true, false, true, true},    {"frames", true, true, true, true},
        {"iframe", true, true, true, true},    {"database", false, true, true, true},
        {"overdb", true, true, true, true},    {"problem", true, true, true, true},
        {"magazine", true, false, false, true}, {"magviewer", true, false, false, true},
    };
    for (const Case& c : cases) {
        const std::string kind = c.kind;
        if (kind == "magviewer") Page("magazine");
        Layout& layout = Page(c.kind);
        if (kind == "magazine") {
            Page("magviewer");
            // Adding the viewer leaves the magazine next to last. Layouts count from 1, so with
            // two of them Count() - 1 is 1, and the dialog opens on the magazine rather than on
            // the viewer.
            lal = lActivePage = cLayouts->Count() - 1;
        }
        layout.Ini2().SetPgnHeader("on");
        // The settings are stored in other capitals, and the tags in another order, than OK writes
        // them: LAST comes back as last, and ECO,Result as result,eco.
        layout.Ini2().SetNamePattern("LAST");
        layout.Ini2().SetDbNamePattern("short");
        layout.Ini2().SetDbTags("ECO,Result");
        frmGameInfo dialog(nullptr);
        dialog.Load();
        dialog.show();
        EXPECT_EQ(c.names, Option(dialog, "optNamePattern", 4)->isEnabled()) << c.kind;
        EXPECT_EQ(c.names, Option(dialog, "optNamePattern", 4)->isChecked()) << c.kind;
        EXPECT_EQ(c.dropDown, Option(dialog, "optDbNamePattern", 2)->isEnabled()) << c.kind;
        EXPECT_EQ(c.dropDown, Check(dialog, "chkDbTags_1")->isEnabled()) << c.kind;
        EXPECT_EQ(c.dropDownFrame, dialog.findChild<QWidget*>("frDbNamePattern")->isEnabled()) << c.kind;
        EXPECT_EQ(c.infoMode, Check(dialog, "chkGameInfoMode")->isEnabled()) << c.kind;
        // Tags are marked from the setting even where their boxes are disabled, as on a normal
        // page; only the magazine pair leaves this one unmarked.
        const bool listed = std::string(c.kind) != "magazine" && std::string(c.kind) != "magviewer";
        EXPECT_EQ(listed, Check(dialog, "chkDbTags_2")->isChecked()) << c.kind;
        // Overwriting the settings after Load makes OK's writes visible. A normal page must end
        // with last, y and z: the enabled name choice is written from the dialog, while the
        // disabled drop-down groups leave y and z alone.
        layout.Ini2().SetNamePattern("x");
        layout.Ini2().SetDbNamePattern("y");
        layout.Ini2().SetDbTags("z");
        Ok(dialog);
        EXPECT_EQ(c.names ? "last" : "x", layout.Ini2().NamePattern()) << c.kind;
        EXPECT_EQ(c.dropDown ? "short" : "y", layout.Ini2().DbNamePattern()) << c.kind;
        EXPECT_EQ(c.dropDown ? "result,eco" : "z", layout.Ini2().DbTags()) << c.kind;
    }
}

// With game information off at Load, the name options start enabled. Clicks one and two switch it
// on and off, which disables them, and the third click brings back the flag box but not the names.
// OK then writes on for the header and leaves the stored short as it was, because a disabled group
// isn't written.
TEST_F(GameInfoTest, SwitchingGameInformationOffAndOnAgainKeepsTheNamesDisabled) {
    Layout& layout = Page("normal");
    layout.Ini2().SetPgnHeader("off");
    layout.Ini2().SetNamePattern("short");
    frmGameInfo dialog(nullptr);
    dialog.Load();
    dialog.show();
    EXPECT_TRUE(Option(dialog, "optNamePattern", 0)->isEnabled());
    EXPECT_FALSE(Option(dialog, "optNamePattern", 2)->isChecked());
    Check(dialog, "chkPgnHeader")->click();
    Check(dialog, "chkPgnHeader")->click();
    EXPECT_FALSE(Option(dialog, "optNamePattern", 0)->isEnabled());
    EXPECT_FALSE(Check(dialog, "chkFlags")->isEnabled());
    Check(dialog, "chkPgnHeader")->click();
    EXPECT_FALSE(Option(dialog, "optNamePattern", 0)->isEnabled());
    EXPECT_TRUE(Check(dialog, "chkFlags")->isEnabled());
    Ok(dialog);
    EXPECT_EQ("on", layout.Ini2().PgnHeader());
    EXPECT_EQ("short", layout.Ini2().NamePattern());
}

// The PGN folder comes first, sorted without regard to case: main before Sicilian, although a
// capital S is the lower byte. Then come the files of the second folder. MAIN.eco is dropped there
// as a duplicate of main.eco, notes.txt has another extension, and dotted.eco is a directory.
TEST_F(GameInfoTest, EcoFilesOfBothFoldersAreListedOnceSortedAndChecked) {
    Touch("pgn/Sicilian.ECO");
    Touch("pgn/main.eco");
    Touch("vantrel/MAIN.eco");
    Touch("vantrel/extra.eco");
    Touch("vantrel/notes.txt");
    std::filesystem::create_directories(dir / "pgn/dotted.eco");
    Layout& layout = Page();
    layout.Ini2().SetPgnHeader("on");
    layout.Ini1().SetGameInfoMode(1);
    layout.Ini3().SetEcoFileName("main.eco");
    layout.Ini2().SetToolTipOpening("on");
    frmGameInfo dialog(nullptr);
    dialog.Load();
    dialog.show();
    EXPECT_EQ("main.eco Sicilian.ECO extra.eco", EcoList(dialog));
    EXPECT_EQ("main.eco", Eco(dialog)->currentText().toStdString());
    EXPECT_TRUE(Check(dialog, "chkClassify")->isChecked());
    EXPECT_TRUE(Option(dialog, "optOpening", 1)->isChecked());
    Eco(dialog)->setCurrentIndex(2);
    Option(dialog, "optOpening", 0)->click();
    // The chosen file vanishes between Load and OK. OK looks at the disk again, so it reports the
    // file, stays open and leaves main.eco stored.
    std::filesystem::remove(dir / "vantrel/extra.eco");
    p.ExpectBox(MsgResult::OK, "No Such File");
    Ok(dialog);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ("main.eco", layout.Ini3().EcoFileName());
    Eco(dialog)->setCurrentIndex(1);
    Ok(dialog);
    EXPECT_EQ("Sicilian.ECO", layout.Ini3().EcoFileName());
    EXPECT_EQ("off", layout.Ini2().ToolTipOpening());

    // Unchecking Classify stores no file and leaves the tooltip choice.
    frmGameInfo again(nullptr);
    again.Load();
    again.show();
    Check(again, "chkClassify")->click();
    EXPECT_FALSE(Eco(again)->isEnabled());
    Ok(again);
    EXPECT_EQ("", layout.Ini3().EcoFileName());
    EXPECT_EQ("off", layout.Ini2().ToolTipOpening());
}

// A stored name found in neither folder selects no entry, hence index -1, but Classify stays
// checked and an untouched OK keeps the name without a message box. Someone who opens the dialog
// for another setting therefore doesn't lose it.
TEST_F(GameInfoTest, AStoredEcoFileInNeitherFolderIsNamedMissingAndKept) {
    Touch("pgn/main.eco");
    Layout& layout = Page();
    layout.Ini2().SetPgnHeader("on");
    layout.Ini3().SetEcoFileName("gone.eco");
    frmGameInfo dialog(nullptr);
    dialog.Load();
    dialog.show();
    EXPECT_EQ("gone.eco is missing", Control<QLabel>(dialog, "lblEcoFile")->text().toStdString());
    EXPECT_EQ(-1, Eco(dialog)->currentIndex());
    EXPECT_TRUE(Check(dialog, "chkClassify")->isChecked());
    Ok(dialog);
    EXPECT_EQ("gone.eco", layout.Ini3().EcoFileName());

    // No ECO file at all: the stored name is emptied at once, also when cancelled.
    std::filesystem::remove(dir / "pgn/main.eco");
    frmGameInfo none(nullptr);
    none.Load();
    none.show();
    EXPECT_EQ("No ECO files available", Control<QLabel>(none, "lblEcoFile")->text().toStdString());
    Control<QPushButton>(none, "cmdCancel")->click();
    EXPECT_EQ("", layout.Ini3().EcoFileName());
}

TEST_F(GameInfoTest, FlagFolderIsCheckedOnlyWithTheBoxAndStoredWithItsAddress) {
    const std::string flags = dir / "web/flags";
    std::filesystem::create_directories(flags);
    Layout& layout = Page();
    layout.Ini2().SetPgnHeader("on");
    layout.Ini2().SetFlags("on");
    // Mode 1 is what makes OK test the flag folder; with mode 0, at the end of this test, the text
    // nowhere is accepted.
    layout.Ini1().SetGameInfoMode(1);
    frmGameInfo dialog(nullptr);
    dialog.Load();
    dialog.show();
    auto* box = Control<QLineEdit>(dialog, "txtFlagUrl");
    EXPECT_TRUE(box->isEnabled());
    box->setText(QString::fromStdString(dir / "web/no.such"));
    p.ExpectBox(MsgResult::OK, "Invalid Directory");
    Ok(dialog);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ("", layout.PathFlags());
    // A picker that returns without choosing stands for a cancelled one, so the box must keep its
    // text.
    ReplaceFolderPicker([](QWidget*) {});
    Control<QToolButton>(dialog, "imgFlagBrowse")->click();
    EXPECT_EQ(dir / "web/no.such", box->text().toStdString());
    // The picker hands its result over in the shared sChosenPath. The choice is web/flags and the
    // web folder is web, so the stored address is the relative rest, flags.
    ReplaceFolderPicker([&](QWidget*) {
        EXPECT_EQ("Local Directory With Flags", sDialogMode);
        sChosenPath = flags;
    });
    Control<QToolButton>(dialog, "imgFlagBrowse")->click();
    Ok(dialog);
    EXPECT_EQ(flags, layout.PathFlags());
    EXPECT_EQ("flags", layout.Ini3().FlagUrl());
    EXPECT_EQ("on", layout.Ini2().Flags());

    // Without the box setting any text passes; the box then also moves the flag controls.
    frmGameInfo again(nullptr);
    again.Load();
    again.show();
    Check(again, "chkGameInfoMode")->click();
    EXPECT_FALSE(Check(again, "chkFlags")->isEnabled());
    Control<QLineEdit>(again, "txtFlagUrl")->setText("nowhere");
    Ok(again);
    EXPECT_EQ(0, layout.Ini1().GameInfoMode());
    EXPECT_EQ("nowhere", layout.PathFlags());
}

// The dialog is opened on the viewer (page 2) and then on the magazine (page 1). The last pass
// picks option 1, so firstlast on the viewer shows that OK on the magazine reached its partner.
// The test sets no ECO name on the viewer; main.eco gets there from the magazine.
TEST_F(GameInfoTest, MagazinePairIsWrittenOnBothPagesAndTheViewerUsesTheMagazinesEco) {
    Touch("pgn/main.eco");
    Layout& magazine = Page("magazine");
    Layout& viewer = Page("magviewer");
    magazine.Ini3().SetEcoFileName("main.eco");
    for (Layout* layout : {&magazine, &viewer}) layout->Ini2().SetPgnHeader("on");
    for (int page : {2, 1}) {
        lal = lActivePage = page;
        frmGameInfo dialog(nullptr);
        dialog.Load();
        dialog.show();
        EXPECT_EQ("main.eco", Eco(dialog)->currentText().toStdString()) << page;
        Option(dialog, "optNamePattern", page == 2 ? 3 : 1)->click();
        Ok(dialog);
        // Writing to the partner must not leave it active: both numbers have to be back at the
        // page the dialog was opened on.
        EXPECT_EQ(page, lal);
        EXPECT_EQ(page, lActivePage);
    }
    EXPECT_EQ("firstlast", magazine.Ini2().NamePattern());
    EXPECT_EQ("firstlast", viewer.Ini2().NamePattern());
    EXPECT_EQ("main.eco", viewer.Ini3().EcoFileName());

    // The partner missing: an error box, and the active page stays.
    cLayouts->Remove(2);
    // The remaining magazine is made the active page before the dialog is built, so OK starts from
    // a valid page and finds no partner behind it.
    lal = lActivePage = 1;
    frmGameInfo dialog(nullptr);
    dialog.Load();
    dialog.show();
    p.ExpectBox(MsgResult::OK, "Error");
    Ok(dialog);
    EXPECT_EQ(1, lal);
    EXPECT_EQ(1, lActivePage);
}

TEST_F(GameInfoTest, F1OpensTheSettingsPage) {
    Page("frames");
    frmGameInfo dialog(nullptr);
    dialog.Load();
    dialog.show();
    PressF1(Option(dialog, "optDbNamePattern", 3));
    PressF1(Check(dialog, "chkClassify"));
    // The extra parentheses keep the preprocessor from splitting the braced list at its comma into
    // further macro arguments.
    EXPECT_EQ((std::vector<std::string>{"/manual/ini/dbnamepattern.htm", "/manual/ini/ecofilename.htm"}), helpPages);
}

}  // namespace

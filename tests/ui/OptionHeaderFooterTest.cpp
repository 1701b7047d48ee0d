/*
 * Checks the dialog that names a page's header and footer text files. The tests fill a PGN folder,
 * load the dialog, set names by picking, typing or assigning them, and compare what OK stores with
 * what lies in the folder. For a game viewer the path goes further: the magazine's files are
 * copied into the program's Resource folder and their contents compared there. A refused name must
 * stop the whole OK, so that neither box's name is stored or copied.
 */
#include "OptionDialogTestSupport.h"

#include "HeldToPermissions.h"

#include "options/frmHeaderFooter.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

#include <sys/stat.h>

using namespace optiondialogs;

namespace {

class HeaderFooterTest : public OptionDialogTest {
protected:
    // A page whose PGN folder holds these files.
    Layout& Page(const std::vector<std::string>& files, const std::string& kind = "normal") {
        WebPage& page = NewProject(kind);
        pgn = dir / "pgn";
        AddSource(page, WritePgn(pgn, "games.pgn", Games(1)));
        // Each file holds its own name as content, so a copy can be told from stale text and from
        // the other file.
        for (const std::string& f : files) WritePgn(pgn, f, "<p>" + f + "</p>");
        return ActiveLayout();
    }
    QLineEdit* Box(frmHeaderFooter& d, int i) {
        return Control<QLineEdit>(d, ("txtHeadFoot_" + std::to_string(i)).c_str());
    }
    void Ok(frmHeaderFooter& d) { Control<QPushButton>(d, "cmdOK")->click(); }
    // Set by Page and empty before that, so paths and expected messages can be built from it only
    // after that call.
    std::string pgn;
};

TEST_F(HeaderFooterTest, NamesPickedOrTypedInAnyCaseAreStoredAsTheFolderListsThem) {
    Layout& layout = Page({"head.txt", "Foot.txt", "twelve12.txt", "thirteen1.txt", "notes.htm"});
    // This file isn't in the folder: Load shows the stored name without checking it.
    layout.Ini3().SetHeaderFile("old.txt");
    frmHeaderFooter dialog(nullptr);
    dialog.Load();
    dialog.show();
    EXPECT_EQ("old.txt", Text(Box(dialog, 0)));
    auto* list = Control<QListWidget>(dialog, "lboFiles");
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(4, list->count());   // the ".txt" files only

    Control<QToolButton>(dialog, "imgDir_0")->click();
    EXPECT_TRUE(list->isVisible());
    // thirteen1.txt has 13 characters and is refused, with the list left open for another choice;
    // twelve12.txt has 12 and is taken.
    p.ExpectBox(MsgResult::OK, "Long File Name");
    // The signal is emitted directly in place of a mouse click. Calling front() relies on the file
    // having been put into the folder above, since the result would otherwise be empty.
    emit list->itemClicked(list->findItems("thirteen1.txt", Qt::MatchExactly).front());
    EXPECT_EQ("Long file names aren't supported.", p.boxes.back().text);
    EXPECT_TRUE(list->isVisible());
    emit list->itemClicked(list->findItems("twelve12.txt", Qt::MatchExactly).front());
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ("twelve12.txt", Text(Box(dialog, 0)));

    // The colon and both kinds of slash are dropped while typing, so a path can't be entered, only
    // a bare name.
    Type(Box(dialog, 1), "c:/x\\FOOT.TXT");
    EXPECT_EQ("cxFOOT.TXT", Text(Box(dialog, 1)));
    Box(dialog, 1)->setText("FOOT.TXT");
    Ok(dialog);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ("twelve12.txt", layout.Ini3().HeaderFile());
    EXPECT_EQ("Foot.txt", layout.Ini3().FooterFile());

    // An emptied box removes its file; the other is checked and stored again.
    frmHeaderFooter again(nullptr);
    again.Load();
    Box(again, 0)->clear();
    Ok(again);
    EXPECT_EQ("", layout.Ini3().HeaderFile());
    EXPECT_EQ("Foot.txt", layout.Ini3().FooterFile());
}

TEST_F(HeaderFooterTest, ARefusedNameStoresNothingSoCancelCancels) {
    struct Case {
        const char* header;
        const char* footer;
        const char* title;
        std::string text;
    };
    Layout& layout = Page({"head.txt", "foot.txt", "readme", "thirteen1.txt"});
    // A fifo has a directory entry and a fitting extension, but opening one for reading can block
    // until a writer appears. OK therefore has to find out its kind before it opens it.
    ASSERT_EQ(::mkfifo((pgn + "/pipe.txt").c_str(), 0644), 0);
    // The table uses pgn, so it has to follow Page. The first three rows pair a good header with a
    // bad footer: both names must pass before either is stored. The files readme and games.pgn
    // exist but don't end in .txt, and are reported as if they were missing.
    const Case cases[] = {
        {"head.txt", "pipe.txt", "Not A Plain File",
         pgn + "/pipe.txt is a fifo, not a plain file: it is neither read nor written."},
        {"head.txt", "thirteen1.txt", "Long File Name", "Long file names aren't allowed."},
        {"head.txt", "missing.txt", "Error", "No such file " + pgn + "/missing.txt"},
        {"readme", "foot.txt", "Error", "No such file " + pgn + "/readme"},
        {"games.pgn", "", "Error", "No such file " + pgn + "/games.pgn"},
    };
    for (const Case& c : cases) {
        layout.Ini3().SetHeaderFile("");
        layout.Ini3().SetFooterFile("");
        frmHeaderFooter dialog(nullptr);
        dialog.Load();
        dialog.show();
        Box(dialog, 0)->setText(c.header);
        Box(dialog, 1)->setText(c.footer);
        p.ExpectBox(MsgResult::OK, c.title);
        Ok(dialog);
        EXPECT_EQ(c.text, p.boxes.back().text);
        EXPECT_EQ(MsgIcon::Critical, p.boxes.back().icon);
        EXPECT_TRUE(dialog.isVisible());
        Control<QPushButton>(dialog, "cmdCancel")->click();
        EXPECT_EQ("", layout.Ini3().HeaderFile()) << c.header;
        EXPECT_EQ("", layout.Ini3().FooterFile()) << c.footer;
    }
}

TEST_F(HeaderFooterTest, AFolderWithoutTextFilesLeavesOnlyReadingHelpAndCancel) {
    // The folder holds games.pgn alone, so there is nothing to choose. The stored name stays
    // readable in a locked box, and OK is no longer the default button.
    Layout& layout = Page({});
    layout.Ini3().SetHeaderFile("head.txt");
    frmHeaderFooter dialog(nullptr);
    dialog.Load();
    dialog.show();
    EXPECT_EQ("No *.txt files in pgn directory", Control<QLabel>(dialog, "lblNoFile")->text().toStdString());
    EXPECT_EQ("head.txt", Text(Box(dialog, 0)));
    EXPECT_FALSE(Box(dialog, 0)->isEnabled() || Box(dialog, 1)->isEnabled());
    EXPECT_FALSE(Control<QToolButton>(dialog, "imgDir_0")->isEnabled());
    EXPECT_FALSE(Control<QPushButton>(dialog, "cmdOK")->isEnabled());
    EXPECT_FALSE(Control<QPushButton>(dialog, "cmdOK")->isDefault());
}

TEST_F(HeaderFooterTest, AGameViewerCopiesItsMagazinesFilesIntoResourceOnEveryOk) {
    Page({"head.txt", "foot.txt"}, "magazine");
    // The viewer gets no source here; its names are looked up in the folder of the magazine added
    // before it.
    Layout& viewer = *NewProject("magviewer").Layout();
    const std::string resource = app.Path() + "/Resource/";
    // An older footer already lies in Resource, so the test also covers overwriting a copy.
    WriteBytes(resource + "foot.txt", "stale");
    for (int round = 0; round < 2; ++round) {
        frmHeaderFooter dialog(nullptr);
        dialog.Load();
        // Set in capitals, yet both the copy and the stored setting carry the folder's spelling,
        // head.txt.
        Box(dialog, 0)->setText("HEAD.txt");
        Box(dialog, 1)->setText("foot.txt");
        Ok(dialog);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ("<p>head.txt</p>", ReadBytes(resource + "head.txt"));
        EXPECT_EQ("<p>foot.txt</p>", ReadBytes(resource + "foot.txt"));
        EXPECT_EQ("head.txt", viewer.Ini3().HeaderFile());
        // Without the copy, the second round proves that OK copies again although the stored name
        // hasn't changed. It also leaves no head.txt behind that would spoil the refused case
        // below.
        std::filesystem::remove(resource + "head.txt");
    }
    // A refused footer copies nothing.
    frmHeaderFooter dialog(nullptr);
    dialog.Load();
    Box(dialog, 0)->setText("head.txt");
    Box(dialog, 1)->setText("nofoot.txt");
    p.ExpectBox(MsgResult::OK, "Error");
    Ok(dialog);
    EXPECT_FALSE(std::filesystem::exists(resource + "head.txt"));
}

// Held to the permission bits as an ordinary user is, a read-only header is
// copied into Resource over the copy there: that is the program's own file,
// read-only as the program keeps its files there, and replaced whatever its bits.
TEST_F(HeaderFooterTest, AGameViewerCopiesItsHeaderOverTheProgramsReadOnlyCopyInResource) {
    namespace fs = std::filesystem;
    Page({"head.txt"}, "magazine");
    NewProject("magviewer");
    const std::string source = pgn + "/head.txt", copy = app.Path() + "/Resource/head.txt";
    // The content is written before the bits change, because a write to the read-only copy could
    // be refused.
    WriteBytes(copy, "stale");
    fs::permissions(source, fs::perms(0444), fs::perm_options::replace);
    fs::permissions(copy, fs::perms(0444), fs::perm_options::replace);
    frmHeaderFooter dialog(nullptr);
    dialog.Load();
    Box(dialog, 0)->setText("head.txt");
    {
        // The restriction lasts as long as this object, so the braces confine it to the OK click;
        // preparation and comparison run without it.
        HeldToPermissions asAnyUser;
        Ok(dialog);
    }
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ("<p>head.txt</p>", ReadBytes(copy));
}

TEST_F(HeaderFooterTest, HelpFromTheButtonTheNameBoxesAndAnyOtherControl) {
    Page({"head.txt"});
    frmHeaderFooter dialog(nullptr);
    dialog.Load();
    dialog.show();
    Type(Box(dialog, 0), "head.txt");
    PressF1(Box(dialog, 0));
    PressF1(Box(dialog, 1));
    PressF1(Control<QPushButton>(dialog, "cmdCancel"));
    projectdialogs::MouseUp(Control<QToolButton>(dialog, "cmdHelp"), Qt::LeftButton);
    // The footer box leads to a page of its own; the header box, the Cancel button and the help
    // button lead to the header's page.
    EXPECT_EQ((std::vector<std::string>{"/manual/ini/headerfile.htm", "/manual/ini/footerfile.htm",
                                        "/manual/ini/headerfile.htm", "/manual/ini/headerfile.htm"}),
              helpPages);
    // Asking for help must neither change the typed name nor close the dialog.
    EXPECT_EQ("head.txt", Text(Box(dialog, 0)));
    EXPECT_TRUE(dialog.isVisible());
}

}  // namespace

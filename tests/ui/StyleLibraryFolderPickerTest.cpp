/*
 * Checks the folder picker on two levels: FolderPicker, which works out the start folder and
 * examines piece sets, and frmDirSearch, which shows them with a FolderList. The mode text decides
 * where the dialog starts and what OK does: it either leaves the folder in sChosenPath or stores
 * the pieces' path and size in the active style. Mode, style paths and the last used folder have
 * to be set before the dialog is built, because it reads them then. The tests work on small
 * folders and images made for the purpose, except for one that reads the shipped pieces.
 */
#include "StyleLibraryPickerFixture.h"
#include "stylelibrary/FolderList.h"
#include "common/Pickers.h"
#include "stylelibrary/frmDirSearch.h"
#include "KeyboardInput.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

class FolderPickerTest : public PickerTest {
protected:
    // A folder with the six white pieces of one size ("" for 29 pixels, "24", ...).
    std::string PieceSet(const std::string& relative, const std::string& suffix, int size) {
        // Calling this twice for one folder with different suffixes adds a second size beside the
        // first, as "pieces/both" needs.
        const std::string folder = Folder(relative);
        for (const char* piece : FolderPicker::kPieceNames) Gif(folder + "/" + piece + suffix + ".gif", size, size);
        return folder;
    }
    static std::string Text(QWidget& d, const char* label) { return Control<QLabel>(d, label)->text().toStdString(); }
    static QPushButton* Ok(QWidget& d) { return Control<QPushButton>(d, "cmdOK"); }
};

TEST_F(FolderPickerTest, PieceSetFitsTheBoardBySizeSuffix) {
    const std::string both = PieceSet("pieces/both", "", 29);
    PieceSet("pieces/both", "24", 24);
    const std::string small = PieceSet("pieces/small", "24", 24);
    const std::string none = Folder("pieces/none");
    Gif(none + "/WK.gif", 29, 29);   // names match exactly
    // With both sizes present the board decides: wk.gif for 29 and wk24.gif for 24. With only the
    // 24 set, the pieces are found for any of these boards, but they fit a board of 30 and not one
    // of 29.
    struct Case {
        std::string folder;
        int boardSize;
        bool found;
        std::string king;
        bool fits;
    } cases[] = {
        {both, 29, true, "wk.gif", true},      {both, 24, true, "wk24.gif", true},
        {small, 29, true, "wk24.gif", false},  {small, 30, true, "wk24.gif", true},
        {none, 29, false, "", false},
    };
    for (const Case& c : cases) {
        FolderPicker::PieceSet set = FolderPicker::Pieces(c.folder, c.boardSize);
        EXPECT_EQ(c.found, set.found) << c.folder << " " << c.boardSize;
        // Without a king there is no set, so the file names and the fit text are not looked at.
        if (!c.found) continue;
        // The king is the first entry, and the check on entry 5 below covers the last of the six
        // pieces.
        EXPECT_EQ(c.folder + "/" + c.king, set.files[0]) << c.boardSize;
        EXPECT_EQ(c.fits ? "These pieces fit the selected board."
                         : "The pieces in this folder do not fit the currently selected boardsize.",
                  set.fitText);
        EXPECT_FALSE(set.files[5].empty());
    }
}

TEST_F(FolderPickerTest, StartFolderByMode) {
    const std::string vantrel = Folder("vantrel");
    // The path names the program file, not its folder, so the expected start is the folder that
    // holds it.
    sPathVantrel = vantrel + "/vantrel";
    WriteBytes(sPathVantrel, "");
    const std::string css = Folder("web/html/css"), flags = Folder("flags"), manual = Folder("manual");
    Style().SetPathWebCss(css);
    Style().SetPathSymbols(Folder("symbols"));
    // This folder does not exist, so the flags mode has to fall back on the program's folder until
    // a real path is set further down.
    Style().SetPathFlags(app / "missing");
    sPathVanManual = manual;
    bManualOnline = false;
    // The CSS mode is written in lower case to show that case is ignored, and an unknown mode
    // starts in the HTML folder.
    struct Case {
        const char* mode;
        std::string start;
    } cases[] = {
        {"Local HTML Directory", html},         {"local css directory", css},
        {"Local Directory With Flags", vantrel}, {"Select Symbols Directory", app / "symbols"},
        {"Path To Vantrel Manual", manual},     {"Anything Else", html},
    };
    for (const Case& c : cases) EXPECT_EQ(c.start, FolderPicker(c.mode).StartFolder()) << c.mode;
    Style().SetPathFlags(flags);
    EXPECT_EQ(flags, FolderPicker("Local Directory With Flags").StartFolder());
    // With the manual online its local folder is no longer used, and the program's folder takes
    // its place.
    bManualOnline = true;
    EXPECT_EQ(vantrel, FolderPicker("Path To Vantrel Manual").StartFolder());
}

TEST_F(FolderPickerTest, OkAnswersTheFolderShownNotTheTextTyped) {
    const std::string sub = Folder("web/html/sub");
    sDialogMode = "Local HTML Directory";
    frmDirSearch dialog;
    EXPECT_EQ("Local HTML Directory", dialog.windowTitle().toStdString());
    auto* path = Control<QLineEdit>(dialog, "txtDir");
    EXPECT_EQ(html, path->text().toStdString());

    path->setText(QString::fromStdString(app / "no/such/folder"));
    // setText does not emit this signal, which normally follows Return or a loss of focus, so the
    // test emits it by hand.
    emit path->editingFinished();
    Ok(dialog)->click();
    // The typed folder does not exist, so the list stayed where it was, and OK answers with the
    // list's folder.
    EXPECT_EQ(html, sChosenPath);

    path->setText(QString::fromStdString(sub + "/"));   // an existing folder moves the list
    emit path->editingFinished();
    // The trailing slash is dropped, so the folder compares equal to the plain path.
    EXPECT_EQ(sub, Control<FolderList>(dialog, "lboDir")->Folder());
    Ok(dialog)->click();
    EXPECT_EQ(sub, sChosenPath);

    path->clear();
    emit path->editingFinished();
    // An empty box names no folder, so there is nothing for OK to answer.
    EXPECT_FALSE(Ok(dialog)->isEnabled());
}

TEST_F(FolderPickerTest, FolderListWalksUpAndDown) {
    Folder("web/html/a");
    sDialogMode = "Local Css Directory";   // no CSS folder yet: starts where the last picker was
    // This has to come before the dialog is built, as the start folder is chosen then.
    SetCurrentPickerFolder(html);
    frmDirSearch dialog;
    auto* list = Control<FolderList>(dialog, "lboDir");
    ASSERT_EQ(html, list->Folder());
    EXPECT_EQ(list->Row(html), list->currentRow());
    // The rows run from the root at 0 down through the parent folders to the current one, with its
    // subfolders directly below it.
    ASSERT_EQ(list->Row(html) + 1, list->Row(html + "/a"));
    EXPECT_EQ(0, list->Row("/"));
    list->Open(list->Row(html + "/a"));
    EXPECT_EQ(html + "/a", list->Folder());
    // Opening a parent's row goes straight up to it, here two levels from web/html/a to web.
    list->Open(list->Row(app / "web"));
    EXPECT_EQ(app / "web", list->Folder());
    // Walking through the list also moves the shared picker folder, which a later picker may start
    // from.
    EXPECT_EQ(app / "web", CurrentPickerFolder());
    Control<QPushButton>(dialog, "cmdCancel")->click();
    // Cancel leaves an empty answer, even though the list had moved.
    EXPECT_EQ("", sChosenPath);
}

// Letters typed in quick succession into the folder list: the same letter
// again moves on to the next folder that starts with it, round to the top;
// other letters spell the start of a name; a name no folder has leaves the
// list where it was. Letter case never matters.
TEST_F(FolderPickerTest, LettersTypedInQuickSuccessionFindTheFoldersTheySpell) {
    for (const char* name : {"Tools", "alpha", "tango", "tmp"}) Folder(std::string("web/html/") + name);
    sDialogMode = "Local HTML Directory";
    // However slowly the test runs, its letters count as typed at once.
    struct KeptInterval {
        // The old interval is read before it is changed below and put back by the destructor, so a
        // failed assertion that leaves the test early cannot pass the long interval on to other
        // tests.
        const int interval = QApplication::keyboardInputInterval();
        ~KeptInterval() { QApplication::setKeyboardInputInterval(interval); }
    } kept;
    QApplication::setKeyboardInputInterval(600000);
    // Tools comes before tango and tmp in the list, so "t", "tt" and "TTT" reach them in turn.
    // "Ta" first lands on Tools and then, as a spelled start, on tango. "tx" also lands on Tools
    // and stays there, because no folder begins with "tx".
    const struct Case {
        const char* typed;
        const char* reaches;   // a folder in the HTML folder, "" for the HTML folder itself
    } cases[] = {
        {"t", "Tools"}, {"tt", "tango"}, {"TTT", "tmp"}, {"tm", "tmp"}, {"Ta", "tango"},
        {"al", "alpha"}, {"tx", "Tools"}, {"x", ""},
    };
    for (const Case& c : cases) {
        // A new dialog for each case starts again at the HTML folder. With an interval this long,
        // letters from the case before could otherwise still count.
        frmDirSearch dialog;
        auto* list = Control<FolderList>(dialog, "lboDir");
        ASSERT_EQ(html, list->currentItem()->data(Qt::UserRole).toString().toStdString());
        TypeKeys(list, c.typed);
        const std::string reached = list->currentItem()->data(Qt::UserRole).toString().toStdString();
        EXPECT_EQ(*c.reaches ? html + "/" + c.reaches : html, reached) << c.typed;
    }
}

TEST_F(FolderPickerTest, PiecesAreCheckedAgainstBoardAndStoredWithTheirSize) {
    const std::string small = PieceSet("pieces/small", "24", 24);
    Style().SetPathpieces(small);
    // Setting the path may mark the style as changed, so the flag is cleared to make sure that a
    // later change comes from the dialog.
    Style().SetChanged(false);
    sDialogMode = "Select Pieces";
    {
        frmDirSearch dialog;
        EXPECT_EQ("Size: 24 x 24", Text(dialog, "Label1"));
        EXPECT_EQ("The pieces in this folder do not fit the currently selected boardsize.", Text(dialog, "Label2"));
        // Cancel on the mismatch question keeps the dialog open and the style untouched, so OK can
        // be pressed again in the same dialog.
        p.ExpectBox(MsgResult::Cancel, "Size Mismatch");
        Ok(dialog)->click();
        EXPECT_NE(QDialog::Accepted, dialog.result());
        EXPECT_FALSE(Style().Changed());
        p.ExpectBox(MsgResult::OK, "Size Mismatch");
        Ok(dialog)->click();
        EXPECT_EQ(QDialog::Accepted, dialog.result());
    }
    // Accepting the mismatch stores the size measured from the images, 24, and not the size of the
    // board.
    EXPECT_EQ(24, Style().Ini1().PcSize());
    EXPECT_EQ(small, Style().Pathpieces());

    // Pieces of the board's size are taken without a question.
    const std::string set29 = PieceSet("pieces/set29", "", 29);
    Style().SetPathpieces(set29);
    {
        frmDirSearch dialog;
        EXPECT_EQ("These pieces fit the selected board.", Text(dialog, "Label2"));
        Ok(dialog)->click();
    }
    EXPECT_EQ(29, Style().Ini1().PcSize());
    // The image address is relative to the HTML folder: two steps up from web/html reach the
    // application folder, and pieces/set29 leads down from there.
    EXPECT_EQ("../../pieces/set29", Style().Ini3().ImgUrl());

    // The folder the style already uses, at its size: nothing to store.
    Style().SetChanged(false);
    // The folder and the size of 29 both match what the style holds by now, so OK must not mark it
    // as changed.
    frmDirSearch same;
    Ok(same)->click();
    EXPECT_FALSE(Style().Changed());
}

TEST_F(FolderPickerTest, FolderWithoutKingHasNothingToChoose) {
    sDialogMode = "Select Pieces";
    Style().SetPathpieces(Folder("empty"));
    frmDirSearch dialog;
    EXPECT_FALSE(Ok(dialog)->isEnabled());
    EXPECT_EQ("", Text(dialog, "Label1"));
    // The dialog is not shown here, so isVisible would be false in any case. isVisibleTo tells
    // whether the picture itself was hidden.
    EXPECT_FALSE(Control<QLabel>(dialog, "picView_0")->isVisibleTo(&dialog));
}

TEST_F(FolderPickerTest, ShippedPiecesFitBothShippedBoards) {
    for (int board : {29, 24}) {
        Style().Ini1().SetBoardSize(board);
        // The piece size is set along with the board, so the style is consistent before each
        // round.
        Style().Ini1().SetPcSize(board);
        FolderPicker::PieceSet set = FolderPicker::Pieces(DataDir() + "/Images", board);
        EXPECT_EQ("These pieces fit the selected board.", set.fitText) << board;
        // The shipped folder holds both sizes side by side, and all the files of the chosen set
        // have to be there.
        for (const std::string& file : set.files) EXPECT_FALSE(file.empty()) << board;
        sDialogMode = "Select Pieces";
        Style().SetPathpieces(DataDir() + "/Images");
        frmDirSearch dialog;
        EXPECT_EQ("Size: " + std::to_string(board) + " x " + std::to_string(board), Text(dialog, "Label1"));
    }
}

TEST_F(FolderPickerTest, SeamReplacesTheDialog) {
    // The replacement builds its answer from sDialogMode, which proves that PickFolder set the
    // mode before calling it and returned sChosenPath afterwards.
    ReplaceFolderPicker([](QWidget*) { sChosenPath = "/picked/" + sDialogMode; });
    EXPECT_EQ("/picked/Select Symbols Directory", PickFolder("Select Symbols Directory"));
    // The replacement is not tied to this test, so an empty function is passed to take it out
    // again.
    ReplaceFolderPicker({});
}

/*
 * Drives the image picker dialog through its own widgets and checks where a choice ends up. A test
 * writes small pictures to disk, then Open sets the mode and the start folder, builds the dialog
 * and previews one file. Clicking cmdSelect stores the path in the current Style or in
 * sChosenPath, depending on the mode. Answers to message boxes are queued with p.ExpectBox before
 * the step that raises them, because the box comes up inside that step.
 */
#include "StyleLibraryPickerFixture.h"
#include "core/Files.h"
#include "common/Pickers.h"
#include "stylelibrary/frmBoardConpanel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <filesystem>
#include <functional>

namespace fs = std::filesystem;

// The result is half the side, and only certain sides near a known board count: 47, 48 and 49
// pass, 57 and 59 do not, though 58 does. A half goes to the even number, so 47 (23.5) and 49
// (24.5) both give 24. Zero means "not a board", which also covers unequal sides such as 48x40 and
// an empty picture.
TEST(ImagePickerRules, BoardSidesGiveSquareSizesOrNone) {
    struct Case {
        int width, height, square;
    } cases[] = {
        {38, 38, 19}, {47, 47, 24}, {48, 48, 24}, {49, 49, 24}, {58, 58, 29}, {70, 70, 35},
        {39, 39, 0},  {57, 57, 0},  {59, 59, 0},  {69, 69, 0},  {71, 71, 0},  {48, 40, 0}, {0, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ImagePicker::BoardSquareSize(c.width, c.height), c.square) << c.width << "x" << c.height;
}

class ImagePickerDialogTest : public PickerTest {
protected:
    // The pictures lie in the HTML folder, where the modes without a picture start.
    void SetUp() override {
        // The base set-up comes first, so that html is copied in the state it leaves.
        PickerTest::SetUp();
        images = html;
    }
    // Opens the picker in mode on folder and previews the file name.
    std::unique_ptr<frmBoardConpanel> Open(const std::string& mode, const std::string& name,
                                           const std::string& folder = std::string()) {
        // Mode and folder are shared state that the dialog reads while it is built, so both are
        // set before the constructor runs. The file list is already filled when it returns.
        sDialogMode = mode;
        SetCurrentPickerFolder(folder.empty() ? images : folder);
        auto dialog = std::make_unique<frmBoardConpanel>();
        auto* files = Control<QListWidget>(*dialog, "lboFiles");
        // Case counts here, because one test keeps fenimg.gif and FENIMG.GIF side by side and must
        // get the one it names.
        auto found = files->findItems(QString::fromStdString(name), Qt::MatchExactly | Qt::MatchCaseSensitive);
        // An ASSERT cannot be used in a function that returns a value. A missing file is therefore
        // recorded as a failure, and the dialog comes back without a preview.
        EXPECT_EQ(1, found.size()) << name;
        if (!found.isEmpty()) files->setCurrentItem(found.first());
        return dialog;
    }
    static QPushButton* SelectButton(QWidget& d) { return Control<QPushButton>(d, "cmdSelect"); }
    static std::string Label(QWidget& d) { return Control<QLabel>(d, "lblImage")->text().toStdString(); }
    // Counts the picView labels that hold a picture. A board fills all 16, any other picture fills
    // one, and an unreadable file leaves none.
    static int TilesShown(QWidget& d) {
        int shown = 0;
        for (int i = 0; i < 16; ++i)
            shown += !Control<QLabel>(d, ("picView_" + std::to_string(i)).c_str())->pixmap().isNull();
        return shown;
    }

    std::string images;
};

// The unknown mode "Pick Something" is served like the background modes, through sChosenPath, and
// the lower-case mailto row shows that the letter case of a mode does not matter.
TEST_F(ImagePickerDialogTest, EachModeStoresItsChoiceWhereItBelongs) {
    const std::string photo = Png(images + "/photo.png", 20, 30);
    struct Case {
        const char* mode;
        // A function rather than a value, since the setting can only be read after the click.
        std::function<std::string()> stored;
    } cases[] = {
        {"Select Control Panel", [] { return Style().PathConpanel() + "|" + Style().Ini3().ControlPanelName(); }},
        {"select mailto image", [] { return Style().PathMailtoImg(); }},
        {"Select Viewer Help Image", [] { return Style().PathHelpImg(); }},
        {"Select Page Background Image", [] { return sChosenPath; }},
        {"Select Element Background Image", [] { return sChosenPath; }},
        {"Pick Something", [] { return sChosenPath; }},
    };
    for (const Case& c : cases) {
        // Every row picks the same file, so a path left by the row before would let a mode pass
        // that stored nothing.
        sChosenPath.clear();
        auto dialog = Open(c.mode, "photo.png");
        EXPECT_EQ(c.mode, dialog->windowTitle().toStdString());
        EXPECT_EQ(1, TilesShown(*dialog)) << c.mode;
        // Must hold before going on: click() does nothing on a disabled button.
        ASSERT_TRUE(SelectButton(*dialog)->isEnabled()) << c.mode;
        SelectButton(*dialog)->click();
        EXPECT_EQ(QDialog::Accepted, dialog->result()) << c.mode;
        // The control panel mode stores two settings, the full path and the bare file name. The
        // row joins them with a bar so that one comparison covers both.
        const std::string expected = std::string(c.mode) == "Select Control Panel" ? photo + "|photo.png" : photo;
        EXPECT_EQ(expected, c.stored()) << c.mode;
    }
    EXPECT_TRUE(Style().Changed());
}

// The label shows the exact half of the side, 47 / 2 = 23.5, while the size stored on selection is
// the rounded one. A picture that is no board is still previewed, in a single tile, but cannot be
// selected.
TEST_F(ImagePickerDialogTest, BoardPreviewChecksTheSquareSize) {
    Gif(images + "/b47.gif", 47, 47);
    Gif(images + "/b49.gif", 49, 49);
    Gif(images + "/b59.gif", 59, 59);
    Png(images + "/wide.png", 48, 40);
    struct Case {
        const char* file;
        const char* label;
        bool board;
    } cases[] = {
        {"b47.gif", "Square size 23.5 x 23.5 pixels", true},
        {"b49.gif", "Square size 24.5 x 24.5 pixels", true},
        {"b59.gif", "Not a chess board image", false},
        {"wide.png", "Not a chess board image", false},
    };
    for (const Case& c : cases) {
        auto dialog = Open("Select Board", c.file);
        EXPECT_EQ(c.label, Label(*dialog)) << c.file;
        EXPECT_EQ(c.board ? 16 : 1, TilesShown(*dialog)) << c.file;
        EXPECT_EQ(c.board, SelectButton(*dialog)->isEnabled()) << c.file;
    }
}

// A 48 pixel board has squares of 24, which do not fit the pieces in use, so Select asks first.
// Cancel must leave both the size of 29 and the empty path alone and keep the dialog usable, as
// the second click on the same dialog shows.
TEST_F(ImagePickerDialogTest, BoardSelectAsksOnSizeMismatchAndSetsTheSizes) {
    const std::string board = Gif(images + "/board48.gif", 48, 48);
    {
        auto dialog = Open("Select Board", "board48.gif");
        p.ExpectBox(MsgResult::Cancel, "Size mismatch");
        SelectButton(*dialog)->click();
        EXPECT_NE(QDialog::Accepted, dialog->result());
        EXPECT_EQ(29, Style().Ini1().BoardSize());
        EXPECT_EQ("", Style().PathBoardImage());
        p.ExpectBox(MsgResult::OK, "Size mismatch");
        SelectButton(*dialog)->click();
        EXPECT_EQ(QDialog::Accepted, dialog->result());
    }
    EXPECT_EQ(24, Style().Ini1().BoardSize());
    EXPECT_EQ(board, Style().PathBoardImage());
    EXPECT_EQ("board48.gif", Style().Ini3().BoardImage());
    EXPECT_EQ("This board doesn't fit the currently selected pieces. You can either cancel and pick another or go "
              "on and remember to select suitable pieces.",
              p.boxes.back().text);

    // On a magazine page both sizes follow the board, each where it differs.
    Style().Ini2().SetHtmlType("magazine");
    // With pieces of 24 the board fits, so no box is queued for this click. The diagram size
    // already matches and only the board size of 29 has to change.
    Style().Ini1().SetPcSize(24);
    Style().Ini1().SetMagDiagramSize(24);
    Style().Ini1().SetBoardSize(29);
    auto dialog = Open("Select Board", "board48.gif");
    SelectButton(*dialog)->click();
    EXPECT_EQ(24, Style().Ini1().BoardSize());
    EXPECT_EQ(24, Style().Ini1().MagDiagramSize());
}

TEST_F(ImagePickerDialogTest, StartsOnTheStylesFileOrTheHtmlFolder) {
    const std::string board = Gif(Folder("boards") + "/b58.gif", 58, 58);
    Style().SetPathBoardImage(board);
    // The folder passed in is the root, yet b58.gif is found in the list: the path stored in the
    // style wins over the current picker folder.
    auto dialog = Open("Select Board", "b58.gif", "/");
    EXPECT_EQ("Square size 29 x 29 pixels", Label(*dialog));
    EXPECT_TRUE(SelectButton(*dialog)->isEnabled());

    Gif(html + "/mail.gif", 10, 10);
    sDialogMode = "Select Mailto Image";
    // Built directly, because Open would set a folder and select a file. With nothing selected
    // yet, Select has to be disabled.
    frmBoardConpanel mail;
    EXPECT_EQ(1, Control<QListWidget>(mail, "lboFiles")->count());
    EXPECT_FALSE(SelectButton(mail)->isEnabled());
    // The dialog is never shown, so isVisible() would be false for every control. isVisibleTo
    // tells whether the button would appear along with its dialog.
    EXPECT_FALSE(Control<QPushButton>(mail, "cmdSettings")->isVisibleTo(&mail));
}

TEST_F(ImagePickerDialogTest, ListsItsPatternsWhateverTheLetterCase) {
    // One byte is enough as content, since the list goes by the file names and no entry is
    // selected for preview.
    for (const char* name : {"a.gif", "b.JPG", "c.jpeg", "d.PNG", "e.bmp", "f.txt"}) WriteBytes(images + "/" + name, "x");
    struct Case {
        const char* mode;
        QStringList listed;
    } cases[] = {
        {"Select FEN Image", {"a.gif"}},
        {"Select Board", {"a.gif", "b.JPG", "c.jpeg", "d.PNG"}},
    };
    for (const Case& c : cases) {
        sDialogMode = c.mode;
        SetCurrentPickerFolder(images);
        frmBoardConpanel dialog;
        QStringList listed;
        auto* files = Control<QListWidget>(dialog, "lboFiles");
        for (int i = 0; i < files->count(); ++i) listed << files->item(i)->text();
        EXPECT_EQ(c.listed, listed) << c.mode;
    }
}

// A file that cannot be read as a picture leaves nothing to select, even
// after a good preview.
TEST_F(ImagePickerDialogTest, UnreadablePictureDisablesSelect) {
    Gif(images + "/good.gif", 10, 10);
    // The signature is that of a GIF but no picture follows, so the file is listed and fails only
    // when it is loaded.
    WriteBytes(images + "/broken.gif", "GIF89a not really");
    auto dialog = Open("Select Mailto Image", "good.gif");
    ASSERT_TRUE(SelectButton(*dialog)->isEnabled());
    // Queued before the selection changes, because the preview loads the file at once and reports
    // the error from there.
    p.ExpectBox(MsgResult::OK, "Error");
    auto* files = Control<QListWidget>(*dialog, "lboFiles");
    files->setCurrentItem(files->findItems("broken.gif", Qt::MatchExactly).first());
    ASSERT_EQ(1u, p.boxes.size());
    EXPECT_NE(std::string::npos, p.boxes[0].text.find("\r\nUnable to load image"));
    EXPECT_FALSE(SelectButton(*dialog)->isEnabled());
    // The tile filled by good.gif has to be emptied too, or the old picture would stand beside a
    // disabled button.
    EXPECT_EQ(0, TilesShown(*dialog));
}

// A FEN image is only used under the name fenimg.gif, so choosing another file means copying it
// within its folder. The style then gets the path of the copy, not that of the chosen file.
TEST_F(ImagePickerDialogTest, FenImageGetsItsNameByCopy) {
    const std::string original = Gif(images + "/diagram.gif", 12, 12);
    {   // Cancel keeps the picker open in its mode.
        auto dialog = Open("Select FEN Image", "diagram.gif");
        p.ExpectBox(MsgResult::Cancel, "Copy diagram.gif?");
        SelectButton(*dialog)->click();
        EXPECT_NE(QDialog::Accepted, dialog->result());
        // The mode has to outlast a refused question, as the open dialog still works by it. It is
        // emptied only once the dialog closes, which the end of this test checks.
        EXPECT_EQ("Select FEN Image", sDialogMode);
        EXPECT_FALSE(fs::exists(images + "/fenimg.gif"));
        EXPECT_EQ("The image must be named \"fenimg.gif\".Do you want Kordane to make a copy named \"fenimg.gif\"?",
                  p.boxes.back().text);
        // OK without a target copies it.
        p.ExpectBox(MsgResult::OK, "Copy diagram.gif?");
        SelectButton(*dialog)->click();
        EXPECT_EQ(QDialog::Accepted, dialog->result());
    }
    EXPECT_EQ(ReadBytes(original), ReadBytes(images + "/fenimg.gif"));
    EXPECT_EQ(images + "/fenimg.gif", Style().PathFenImg());

    // No to replacing keeps the old file and setting, and closes.
    Style().SetPathFenImg("");
    // A different size from the 12x12 copy, so that an unwanted overwrite would show in the bytes.
    Gif(images + "/other.gif", 14, 14);
    const std::string before = ReadBytes(images + "/fenimg.gif");
    auto dialog = Open("Select FEN Image", "other.gif");
    p.ExpectBox(MsgResult::OK, "Copy other.gif?");
    // The two questions come in this order within one click: first whether to copy, then whether
    // to replace the fenimg.gif already there.
    p.ExpectBox(MsgResult::No, "Replace old file?");
    SelectButton(*dialog)->click();
    EXPECT_EQ(QDialog::Accepted, dialog->result());
    EXPECT_EQ(before, ReadBytes(images + "/fenimg.gif"));
    EXPECT_EQ("", Style().PathFenImg());
    EXPECT_EQ("", sDialogMode);
}

// Needs a file system that tells upper from lower case, where these are two files. FENIMG.GIF does
// not count as the required name, so it goes through the copy and replace questions like any other
// file.
TEST_F(ImagePickerDialogTest, FenImageNamesMatchExactly) {
    Gif(images + "/fenimg.gif", 12, 12);
    Gif(images + "/FENIMG.GIF", 14, 14);
    {
        auto dialog = Open("Select FEN Image", "fenimg.gif");
        SelectButton(*dialog)->click();   // no question
        EXPECT_EQ(images + "/fenimg.gif", Style().PathFenImg());
    }
    auto dialog = Open("Select FEN Image", "FENIMG.GIF");
    p.ExpectBox(MsgResult::OK, "Copy FENIMG.GIF?");
    p.ExpectBox(MsgResult::Yes, "Replace old file?");
    SelectButton(*dialog)->click();
    EXPECT_EQ(ReadBytes(images + "/FENIMG.GIF"), ReadBytes(images + "/fenimg.gif"));
}

TEST_F(ImagePickerDialogTest, CancelAndEscLeaveTheCallersPath) {
    Png(images + "/bg.png", 8, 8);
    sChosenPath = "/old/bg.gif";
    auto dialog = Open("Select Page Background Image", "bg.png");
    Control<QPushButton>(*dialog, "cmdCancel")->click();
    EXPECT_EQ("/old/bg.gif", sChosenPath);
    auto again = Open("Select Page Background Image", "bg.png");
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Delivered straight to the dialog and handled before the call returns, so the dialog needs
    // neither focus nor to be on screen.
    QApplication::sendEvent(again.get(), &esc);
    EXPECT_EQ(QDialog::Rejected, again->result());
    EXPECT_EQ("/old/bg.gif", sChosenPath);
}

TEST_F(ImagePickerDialogTest, OnlyTheControlPanelModeOffersMoreSettings) {
    Png(images + "/panel.png", 90, 20);
    auto panel = Open("Select Control Panel", "panel.png");
    QPushButton* more = Control<QPushButton>(*panel, "cmdSettings");
    EXPECT_TRUE(more->isVisibleTo(panel.get()));
    EXPECT_EQ("More control panel settings", more->toolTip().toStdString());
}

// Select is checked but not clicked, so no question about the piece size can come up.
TEST_F(ImagePickerDialogTest, ShippedBoardsAreAccepted) {
    for (const char* name : {"board58.gif", "board48.gif"}) {
        auto dialog = Open("Select Board", name, DataDir() + "/Images");
        EXPECT_TRUE(SelectButton(*dialog)->isEnabled()) << name;
        EXPECT_EQ(16, TilesShown(*dialog)) << name;
    }
}

TEST_F(ImagePickerDialogTest, SeamReplacesTheDialog) {
    ReplaceImagePicker([](QWidget*) { sChosenPath = "/picked/" + sDialogMode; });
    EXPECT_EQ("/picked/Select Element Background Image", PickImage("Select Element Background Image"));
    // The replacement is shared by the whole program, so it is taken out again for the tests that
    // follow.
    ReplaceImagePicker({});
}

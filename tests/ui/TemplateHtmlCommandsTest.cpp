/*
 * Runs the template editor's HTML commands and checks the exact text and selection they leave. The
 * usual path is to add a magazine, open its editor, set text and selection, trigger a menu item,
 * toolbar button or key, then read the text back. Answers to prompts, file choosers, message boxes
 * and modal dialogs have to be set up before the call that needs them, because that call returns
 * only after they are used. The browsing tests build the link and image dialogs directly instead.
 * The image dialog shares sDialogMode and sChosenPath with code outside it, so the tests also
 * check when these are emptied.
 */
#include "TemplateEditorFixture.h"

#include "KeyboardInput.h"
#include "NotPlainFiles.h"
#include "main/ViewCommands.h"
#include "template/frmImage.h"
#include "template/frmLink.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <filesystem>
#include <sys/stat.h>

namespace fs = std::filesystem;

// A wrapping command leaves the same characters selected, so the start moves by the length of the
// opening tag: "a[x]" with the 16 characters of the font tag gives 17. Bold on text that is
// already bold nests a second pair and does not take the first away. The line break and the rule
// go in front of the selection and leave it as it was.
TEST_F(TemplateEditorTest, FormatAndInsertCommandsWrapTheSelectionAndKeepItSelected) {
    AddMagazine("t.htm", "");
    frmHtmText& editor = OpenEditor();
    // Positions count UTF-16 units, not UTF-8 bytes. In the last case the accented letter is one
    // unit and the tag three, so the selection starts at 4. That case also demands that a
    // non-breaking space stays one and does not come back as a plain blank.
    struct Case {
        const char* item;
        const char* text;   // the text before, with the selection in [ ]
        const char* after;
        int selStart;
        int selLength;
    } cases[] = {
        {"mnuFormatBold", "0123456789[]", "0123456789<B></B>", 13, 0},
        {"mnuFormatBold", "[ab]c", "<B>ab</B>c", 3, 2},
        {"mnuFormatBold", "<B>[ab]</B>c", "<B><B>ab</B></B>c", 6, 2},
        {"mnuFormatItalics", "[x]", "<I>x</I>", 3, 1},
        {"mnuFormatUnderline", "[x]", "<U>x</U>", 3, 1},
        {"mnuFormatFontPlus", "a[x]", "a<FONT SIZE=\"+1\">x</FONT>", 17, 1},
        {"mnuFormatFontMinus", "[x]", "<FONT SIZE=\"-1\">x</FONT>", 16, 1},
        {"mnuFormatHeader(1)", "[x]", "<H1>x</H1>", 4, 1},
        {"mnuFormatHeader(3)", "[word]", "<H3>word</H3>", 4, 4},
        {"mnuFormatHeader(6)", "[x]", "<H6>x</H6>", 4, 1},
        {"mnuFormatTypewriter", "[x]", "<TT>x</TT>", 4, 1},
        {"mnuFormatPreformat", "[a\nb]", "<PRE>a\nb</PRE>", 5, 3},
        {"mnuFormatAlign(1)", "[x]", "<DIV STYLE=\"text-align:center\">x</DIV>", 31, 1},
        {"mnuFormatAlign(2)", "[x]", "<DIV STYLE=\"text-align:right\">x</DIV>", 30, 1},
        {"mnuFormatAlign(3)", "[x]", "<DIV STYLE=\"text-align:justify\">x</DIV>", 32, 1},
        {"mnuInsertParagraph", "[x]", "<P>x</P>", 3, 1},
        {"mnuInsertDiv(1)", "a[bc]", "a<BR>bc", 5, 2},
        {"mnuInsertDiv(2)", "[x]", "<HR>x", 4, 1},
        {"mnuInsertDiv(3)", "ab[]", "ab&nbsp;", 8, 0},
        {"mnuFormatBold", "\u00E9[\u00A0]", "\u00E9<B>\u00A0</B>", 4, 1},
    };
    for (const Case& c : cases) {
        QString text = QString::fromUtf8(c.text);
        // The closing bracket's index is one too high once the opening bracket is gone, hence the
        // minus one: "a[bc]" has brackets at 1 and 4, which gives start 1, end 3 and length 2.
        const int start = int(text.indexOf('[')), end = int(text.indexOf(']')) - 1;
        text.remove('[').remove(']');
        editor.rtbText->SetPlainTextQuietly(text);
        // Offsets refer to the text without brackets, so the selection can be made only after that
        // text is in the editor.
        editor.rtbText->Select(start, end - start);
        editor.Item(c.item)->trigger();
        EXPECT_EQ(editor.rtbText->PlainText(), QString::fromUtf8(c.after)) << c.item << " " << c.text;
        EXPECT_EQ(editor.rtbText->SelStart(), c.selStart) << c.item << " " << c.text;
        EXPECT_EQ(editor.rtbText->SelLength(), c.selLength) << c.item << " " << c.text;
    }
    // The keys reach the focused editor.
    editor.rtbText->SetPlainTextQuietly("x");
    // The second key works on the selection the first one kept, so the heading lands inside the
    // bold pair and not around it.
    editor.rtbText->Select(0, 1);
    PressKey(editor.rtbText, Qt::Key_B, Qt::ControlModifier);
    PressKey(editor.rtbText, Qt::Key_F2, Qt::ControlModifier);
    EXPECT_EQ(editor.rtbText->PlainText(), "<B><H2>x</H2></B>");
}

TEST_F(TemplateEditorTest, AnAnchorTakesTheTypedNameAndACancelledNameChangesNothing) {
    AddMagazine("t.htm", "");
    frmHtmText& editor = OpenEditor();
    editor.rtbText->SetPlainTextQuietly("abc");
    editor.rtbText->Select(1, 1);
    // An empty answer stands for the cancelled prompt.
    p.QueueInput("");
    editor.Item("mnuInsertAnchor")->trigger();
    EXPECT_EQ(Text(editor), "abc");
    EXPECT_EQ(p.inputPrompts.back(), "Write the anchor name:");
    p.QueueInput("t \"q\"");
    editor.Item("mnuInsertAnchor")->trigger();
    EXPECT_EQ(Text(editor), "a<A NAME=\"t \"q\"\">b</A>c");
    // One character before the tag, 11 for the tag without its name, and 5 for the typed name put
    // the selected letter at 17.
    EXPECT_EQ(editor.rtbText->SelStart(), 1 + 11 + 5);
    EXPECT_EQ(editor.rtbText->SelLength(), 1);
}

TEST_F(TemplateEditorTest, TheLinkGoesIntoTheEditorThatAsked) {
    AddMagazine("a.htm", "");
    frmHtmText& asking = OpenEditor();
    AddMagazine("b.htm", "");
    frmHtmText& last = OpenEditor();
    // The editor opened last would otherwise be the current one; bringing the first to the front
    // shows that the tag follows the active editor and not the newest.
    Activate(asking);
    asking.rtbText->SetPlainTextQuietly("x[old]y");
    // The brackets are real text here, so the five selected characters are "[old]" and all of them
    // give way to the link.
    asking.rtbText->Select(1, 5);
    WhenModal([](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Insert Link");
        auto* link = qobject_cast<frmLink*>(dialog);
        EXPECT_EQ(link->txtLink->text(), "http://");
        link->txtLink->setText("games.htm");
        link->txtDescription->setText("Games");
        link->cmbDestination->setCurrentText("_blank");
        link->cmdOK->click();
    });
    asking.Item("mnuInsertLink")->trigger();
    EXPECT_EQ(Text(asking), "x<A HREF=\"games.htm\" TARGET=\"_blank\">Games</A>y");
    EXPECT_EQ(Text(last), "");

    // With the dialog's fields left as they come, OK still writes a link, and TARGET is left out
    // when no destination is chosen. This pass goes through the toolbar, which must reach the same
    // active editor.
    asking.rtbText->SetPlainTextQuietly("");
    WhenModal([](QWidget* dialog) { qobject_cast<frmLink*>(dialog)->cmdOK->click(); });
    window.View().tbToolBar_ButtonClick("Link");
    EXPECT_EQ(Text(asking), "<A HREF=\"http://\"></A>");
    // Closing the dialog counts as cancelling, so the text from the previous pass must stay.
    WhenModal([](QWidget* dialog) { dialog->close(); });
    asking.Item("mnuInsertLink")->trigger();
    EXPECT_EQ(Text(asking), "<A HREF=\"http://\"></A>");
}

TEST_F(TemplateEditorTest, BrowsingForALinkTargetGivesItsAddressRelativeToTheHtmlFolder) {
    AddMagazine("a.htm", "");
    // Addresses are worked out from this folder: a file below it loses the folder's path, and one
    // beside it starts with "../".
    cWebPages->Item(1).SetPathHtml(folder / "site");
    fs::create_directories(folder / "site/sub");
    fs::create_directories(folder / "my docs");
    WriteBytes(folder / "site/sub/p.htm", "");
    WriteBytes(folder / "my docs/q.htm", "");
    WriteBytes(folder / "site/a b.htm", "");
    frmLink link(nullptr);
    // An empty description is filled with the address, while a typed one is kept. A blank in a
    // folder name is accepted, but a blank in the file name leaves both fields alone.
    const struct {
        std::string chosen;
        const char* description;
        const char* address;
        const char* expectedDescription;
    } cases[] = {
        {folder / "site/sub/p.htm", "", "sub/p.htm", "sub/p.htm"},
        {folder / "my docs/q.htm", "Mine", "../my docs/q.htm", "Mine"},
        {folder / "site/a b.htm", "Mine", "http://", "Mine"},   // a blank in the name: nothing changes
    };
    for (const auto& c : cases) {
        link.txtDescription->setText(c.description);
        // Reset on each pass, so that an address left by the case before cannot pass for a refused
        // choice.
        link.txtLink->setText("http://");
        p.QueueOpenFile(c.chosen);
        link.cmdBrowse->click();
        EXPECT_EQ(link.txtLink->text().toStdString(), c.address) << c.chosen;
        EXPECT_EQ(link.txtDescription->text().toStdString(), c.expectedDescription) << c.chosen;
    }
    EXPECT_EQ(p.openRequests.back().title, "Select File");
}

TEST_F(TemplateEditorTest, TheImageTagReplacesTheSelectionOfTheAskingEditor) {
    AddMagazine("a.htm", "");
    frmHtmText& asking = OpenEditor();
    AddMagazine("b.htm", "");
    OpenEditor();
    Activate(asking);
    asking.rtbText->SetPlainTextQuietly("[sel]");
    asking.rtbText->Select(0, 5);
    // The handler runs while the trigger call is still inside the dialog; the checks after that
    // call see the finished tag.
    WhenModal([](QWidget* dialog) {
        auto* image = qobject_cast<frmImage*>(dialog);
        EXPECT_EQ(image->cmbAlign->currentText(), "Bottom");
        // Viewing needs a chosen picture, and a new dialog has none.
        EXPECT_FALSE(image->cmdView->isEnabled());
        image->txtPath->setText("images/board.gif");
        image->txtBorder->setText("0");
        image->txtWidth->setText("200");
        image->txtHeight->setText("150");
        image->txtMarginLeft->setText("5");
        image->cmbAlign->setCurrentText("Left");
        image->txtAlt->setText("Start position");
        image->cmdOK->click();
    });
    asking.Item("mnuInsertImage")->trigger();
    // The left margin becomes HSPACE, and no VSPACE appears because the top margin was left empty.
    // Left in the list is written as RIGHT.
    EXPECT_EQ(Text(asking), "<IMG SRC=\"images/board.gif\" BORDER=\"0\" WIDTH=\"200\" HEIGHT=\"150\" HSPACE=\"5\" "
                            "ALIGN=\"RIGHT\" ALT=\"Start position\">");
    EXPECT_EQ(sDialogMode, "");
    EXPECT_EQ(sChosenPath, "");

    // Three ways out that must insert nothing: OK without a path, Cancel, and closing the window.
    // The last two fill in a path first, so that a tag written by mistake would show up as x.gif.
    for (int way = 0; way < 3; ++way) {
        WhenModal([way](QWidget* dialog) {
            auto* image = qobject_cast<frmImage*>(dialog);
            if (way == 0) {
                image->cmdOK->click();   // no path: as Cancel
                return;
            }
            image->txtPath->setText("x.gif");
            if (way == 1) image->cmdCancel->click();
            else image->close();
        });
        asking.Item("mnuInsertImage")->trigger();
        EXPECT_EQ(sDialogMode, "") << way;
    }
    EXPECT_EQ(Text(asking).substr(0, 4), "<IMG");
    EXPECT_EQ(Text(asking).find("x.gif"), std::string::npos);
}

// Calls the tag and check rules without a dialog, so the field combinations can be tried directly.
TEST_F(TemplateEditorTest, ImageTagsAndTheirChecks) {
    ImageFields f;
    f.path = "the path";
    // Border and ALT are written even when empty, while width, height and margins are dropped.
    EXPECT_EQ(ImageRules::Tag(f), "<IMG SRC=\"the path\" BORDER=\"\" ALIGN=\"Bottom\" ALT=\"\">");
    // Left and Right change places in the tag and other entries pass through as they are; the
    // lower-case entry shows that case does not matter.
    const std::pair<const char*, const char*> aligns[] = {
        {"Left", "RIGHT"}, {"Right", "LEFT"}, {"Middle", "Middle"}, {"Top", "Top"}, {"left", "RIGHT"}};
    for (const auto& [list, written] : aligns) {
        f.align = list;
        EXPECT_NE(ImageRules::Tag(f).find(std::string("ALIGN=\"") + written + "\""), std::string::npos) << list;
    }
    f.marginTop = "7";
    EXPECT_NE(ImageRules::Tag(f).find(" VSPACE=\"7\" ALIGN="), std::string::npos);

    // The first box that holds no whole number is named; the dialog stays open.
    struct Check {
        std::string ImageFields::*box;
        const char* text;
        const char* title;
    } checks[] = {
        {&ImageFields::width, "Not a legal image width", "Width must be an integer"},
        {&ImageFields::height, "Not a legal image height", "Height must be an integer"},
        {&ImageFields::marginLeft, "Not a legal margin", "Margin must be an integer"},
        {&ImageFields::marginTop, "Not a legal margin", "Margin must be an integer"},
        {&ImageFields::border, "Not a legal border width", "Border must be an integer"},
    };
    for (const Check& c : checks) {
        ImageFields bad;
        bad.path = "a.gif";
        // A second bad field in each case proves that checking stops at the first failure: with
        // width also bad, only the width message may appear. In the border case this value is
        // overwritten by "1.5", which fails as well.
        bad.border = "x";   // fails last
        bad.*c.box = "1.5";
        sDialogMode = "Select Image";
        p.ExpectBox(MsgResult::OK, c.title);
        EXPECT_FALSE(ImageRules::Ok(bad));
        EXPECT_EQ(p.boxes.back().text, c.text);
        EXPECT_EQ(p.boxes.back().icon, MsgIcon::Exclamation);
        // A refused OK must leave the mode set, because the dialog is still in use.
        EXPECT_EQ(sDialogMode, "Select Image");
    }
    EXPECT_EQ(ImageRules::PreviewBox(100 * 15, 50 * 15).width, 1500);
    // A picture that fits keeps its size, as the 1500 above does. This one, 12000 by 9000, is cut
    // to 2345 by 1875, which is no longer four to three, so proportions are not kept.
    const ImageRules::Box big = ImageRules::PreviewBox(800 * 15, 600 * 15);
    EXPECT_EQ(big.width, 2345);
    EXPECT_EQ(big.height, 1875);
    EXPECT_TRUE(big.stretched);
}

TEST_F(TemplateEditorTest, BrowsingForAPicturePreviewsItAndWritesItsAddress) {
    AddMagazine("a.htm", "");
    cWebPages->Item(1).SetPathHtml(folder / "site");
    fs::create_directories(folder / "site/img");
    fs::create_directories(folder / "pics");
    QImage picture(100, 50, QImage::Format_RGB32);
    picture.fill(Qt::red);
    picture.save(QString::fromStdString(folder / "site/img/a.bmp"));
    picture.save(QString::fromStdString(folder / "pics/b.png"));
    frmImage image;
    // A marker value: the PNG must leave it alone, while the bitmap after it replaces it with the
    // real width.
    image.txtWidth->setText("9");
    // A PNG gets its address written, but only a help text in place of a preview, and its path is
    // not shared. It comes before the bitmap, so that sChosenPath is still empty when checked.
    image.Browsed(folder / "pics/b.png");
    EXPECT_EQ(image.txtPath->text(), "../pics/b.png");
    EXPECT_EQ(image.lblHelp->text(), ImageRules::PngText());
    EXPECT_EQ(image.txtWidth->text(), "9");
    EXPECT_EQ(sChosenPath, "");
    image.Browsed(folder / "site/img/a.bmp");
    EXPECT_EQ(image.txtPath->text(), "img/a.bmp");
    EXPECT_EQ(image.txtWidth->text(), "100");
    EXPECT_EQ(image.txtHeight->text(), "50");
    EXPECT_EQ(sChosenPath, folder / "site/img/a.bmp");
    EXPECT_TRUE(image.cmdView->isEnabled());
    // Leaving the dialog has to clear the shared path, or the next user of it would find this
    // picture.
    image.reject();
    EXPECT_EQ(sChosenPath, "");
}

// A picture the user names that is a fifo is told in one box and never
// opened: its reading would wait for a writer that never comes.
TEST_F(TemplateEditorTest, BrowsingForAPictureThatIsAFifoTellsItAndTakesNothing) {
    AddMagazine("a.htm", "");
    cWebPages->Item(1).SetPathHtml(folder / "site");
    fs::create_directories(folder / "pics");
    // Without a real fifo the rest would prove nothing, so a failure here ends the test.
    ASSERT_EQ(::mkfifo((folder / "pics/pipe.gif").c_str(), 0644), 0);
    frmImage image;
    image.txtPath->setText("kept.gif");
    p.ExpectBox(MsgResult::OK, "Not A Plain File");
    {
        // The inner block limits the deadline to the one call that would hang if the fifo were
        // opened.
        const Deadline deadline("browsing for a fifo picture", 30);
        image.Browsed(folder / "pics/pipe.gif");
    }
    // Ends the test when no box came, since back() on an empty list is undefined.
    ASSERT_EQ(p.boxes.size(), 1u);
    EXPECT_EQ(p.boxes.back().text,
              folder / "pics/pipe.gif" + " is a fifo, not a plain file: it is neither read nor written.");
    EXPECT_EQ(image.txtPath->text(), "kept.gif");
    EXPECT_EQ(sChosenPath, "");
    image.reject();
}

#include "TemplateEditorFixture.h"

#include "main/ViewCommands.h"
#include "platform/QtPlatform.h"
#include "project/PgnFiles.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QtCore/qtestsupport_core.h>
#include "HeldToPermissions.h"
#include "KeyboardInput.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

bool OwnerMayWrite(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && (st.st_mode & S_IWUSR) != 0;
}

bool ButtonShown(frmMain& window, int position) { return window.Button(position)->isVisible(); }

}  // namespace

TEST_F(TemplateEditorTest, LoadShowsTheTemplateAsTheEditorsOwnTextAndMarksNothing) {
    WebPage& page = AddMagazine("mag.htm", "<P>caf\xC3\xA9\xC2\xA0</P>\r\n");
    page.SetChanged(false);
    frmHtmText& editor = OpenEditor();
    EXPECT_EQ(oHtmTextForm, &editor);
    EXPECT_EQ(editor.Caption(), "mag.htm");
    EXPECT_EQ(editor.Tag(), "WebPage 1");
    EXPECT_EQ(Text(editor), "<P>caf\xC3\xA9\xC2\xA0</P>\n");
    EXPECT_EQ(page.Magazine().OrigText(), "");
    EXPECT_FALSE(page.Magazine().HtmChanged());
    EXPECT_FALSE(page.Changed());
    EXPECT_TRUE(bHtmTextActive);
    EXPECT_EQ(window.ActiveChild(), &editor);
    EXPECT_TRUE(editor.rtbText->font().fixedPitch() || editor.rtbText->font().pointSize() == 10);

    TypeKeys(editor.rtbText, "x");
    EXPECT_TRUE(page.Magazine().HtmChanged());
    EXPECT_FALSE(page.Magazine().HtmSaved());
    EXPECT_TRUE(page.Changed());
}

TEST_F(TemplateEditorTest, SaveWritesExactlyTheTextAndAnUneditedSaveKeepsTheBytes) {
    const std::string files[] = {"<HTML>\r\n<BODY>\r\n</BODY>\r\n", "<HTML>\n</HTML>",
                                 "\xEF\xBB\xBF<P>K\xC3\xB8" "benhavn&nbsp;\xC2\xA0</P>\n", "<P>caf\xE9\xA0</P>\r\n"};
    for (const std::string& bytes : files) AddMagazine("t.htm", bytes);
    for (int i = 1; i <= 4; ++i) {
        lal = lActivePage = i;
        frmHtmText& editor = OpenEditor();
        Magazine& mag = cWebPages->Item(i).Magazine();
        // The user's read-only template is not written, edited or not.
        const bool readOnly = i == 4;
        if (readOnly) {
            fs::permissions(mag.HtmlTemplate(), fs::perms::owner_write | fs::perms::group_write |
                                                    fs::perms::others_write, fs::perm_options::remove);
            p.ExpectBox(MsgResult::OK, "Error");
        }
        editor.mnuFilesSave_Click();
        EXPECT_EQ(ReadBytes(mag.HtmlTemplate()), files[i - 1]) << i;
        EXPECT_EQ(mag.HtmSaved(), !readOnly) << i;
        EXPECT_EQ(OwnerMayWrite(mag.HtmlTemplate()), !readOnly) << i;
    }
    // Typed text goes back in the file's own encoding and line ends.
    lal = lActivePage = 4;
    fs::permissions(cWebPages->Item(4).Magazine().HtmlTemplate(), fs::perms::owner_write, fs::perm_options::add);
    frmHtmText& editor = *dynamic_cast<frmHtmText*>(oHtmTextForm);
    Activate(editor);
    editor.rtbText->moveCursor(QTextCursor::End);
    TypeKeys(editor.rtbText, QStringLiteral("\u00E9"));
    PressKey(editor.rtbText, Qt::Key_Return);
    PressKey(editor.rtbText, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(ReadBytes(cWebPages->Item(4).Magazine().HtmlTemplate()), "<P>caf\xE9\xA0</P>\r\n\xE9\r\n");
    EXPECT_TRUE(cWebPages->Item(4).Magazine().HtmSaved());
}

// Templates opened one after another, each typed into and saved with the
// keys in the window that has the focus: the lines not touched keep their
// bytes and line ends; the new line takes the most frequent line end.
TEST_F(TemplateEditorTest, TypedEditsKeepTheBytesOfTheLinesNotTouched) {
    struct File {
        const char* name;
        std::string before;
        std::string after;
    } files[] = {
        {"mixed line ends", "<HTML>\r\n<BODY>\n<P>a\rb</P>\r\n</BODY>\n",
         "<HTML>\r\n<BODY>x\n<P>a\rb</P>\r\n</BODY>\nz\r\n"},
        {"Windows-1252", "<P>caf\xE9</P>\n<P>\xA0\x80</P>\r\n<P>\r</P>\n",
         "<P>caf\xE9</P>\n<P>\xA0\x80</P>x\r\n<P>\r</P>\nz\n"},
        {"two byte order marks", "\xEF\xBB\xBF\xEF\xBB\xBF<P>K\xC3\xB8</P>\r\n<P>\xC2\xA0</P>\n",
         "\xEF\xBB\xBF\xEF\xBB\xBF<P>K\xC3\xB8</P>\r\n<P>\xC2\xA0</P>x\nz\r\n"},
    };
    int n = 0;
    for (const File& file : files) {
        AddMagazine("t.htm", file.before);
        frmHtmText& editor = OpenEditor();
        QWidget* focus = QApplication::focusWidget();
        ASSERT_EQ(focus, editor.rtbText) << file.name;
        TypeInTwoPlacesSaveThenANewLine(focus);
        EXPECT_EQ(ReadBytes(cWebPages->Item(++n).Magazine().HtmlTemplate()), file.after) << file.name;
    }
}

// A character that Windows-1252 has no byte for, typed, pasted or inserted
// by a command (a crosstable event of a UTF-8 PGN file) into a Windows-1252
// template, and saved by the key, the button or the menu: it is written as
// an HTML character reference, and every other byte stays. The editor goes
// on showing the character, and a later save keeps the reference.
TEST_F(TemplateEditorTest, ACharacterWindows1252LacksIsWrittenAsACharacterReference) {
    const std::string before = "<HTML>\r\n<META charset=windows-1252>\r\n<P>Caf\xE9 \x80 5</P>\r\n";
    using Step = std::function<void(frmHtmText&, QWidget*)>;
    const Step typed = [](frmHtmText&, QWidget* focus) { TypeKeys(focus, QStringLiteral("\u0151")); };
    const Step pasted = [](frmHtmText&, QWidget* focus) { PasteWithKeys(focus, QStringLiteral("\u0141\u00F3d\u017A")); };
    // Two UTF-16 units in the text area, one character and one reference in the file.
    const Step pastedBeyondBmp = [](frmHtmText&, QWidget* focus) {
        PasteWithKeys(focus, QStringLiteral("\U0001F600 \U00020BB7"));
    };
    const Step crosstable = [](frmHtmText& editor, QWidget*) { editor.Item("mnuCrossInsert")->trigger(); };
    const Step byKey = [](frmHtmText&, QWidget* focus) { PressKey(focus, Qt::Key_S, Qt::ControlModifier); };
    const Step byButton = [](frmHtmText& editor, QWidget*) { editor.cmdSave->click(); };
    const Step byMenu = [](frmHtmText& editor, QWidget*) { editor.Item("mnuFilesSave")->trigger(); };
    const struct Road {
        const char* name;
        Step put;
        std::string shown;   // what the editor shows for it, in UTF-8
        Step save;
        std::string written;
    } roads[] = {
        {"typed, Ctrl+S", typed, "\xC5\x91", byKey, "&#337;"},
        {"pasted, Save button", pasted, "\xC5\x81\xC3\xB3" "d\xC5\xBA", byButton, "&#321;\xF3" "d&#378;"},
        {"beyond the Basic Multilingual Plane, pasted, Ctrl+S", pastedBeyondBmp, "\xF0\x9F\x98\x80 \xF0\xA0\xAE\xB7",
         byKey, "&#128512; &#134071;"},
        {"crosstable event, File > Save", crosstable, "<!-- vantrel cross \"\xC5\x90rs\xC3\xA9g\" -->\n", byMenu,
         "<!-- vantrel cross \"&#336;rs\xE9g\" -->\r\n"},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        WebPage& page = AddMagazine("t.htm", before);
        const std::string games = folder / (std::to_string(lActivePage) + "-games.pgn");
        WriteBytes(games, "[Event \"\xC5\x90rs\xC3\xA9g\"]\n[White \"W\"]\n[Black \"B\"]\n[Result \"1-0\"]\n\n1. e4 1-0\n");
        page.SetPgnFiles(std::make_unique<PgnFiles>());
        Pgn& source = page.PgnFiles()->Add("games.pgn");
        source.SetFilePath(games);
        source.MakeGameList();
        lActivePgn = 1;
        frmHtmText& editor = OpenEditor();
        QWidget* focus = QApplication::focusWidget();
        ASSERT_EQ(focus, editor.rtbText);
        PressKey(focus, Qt::Key_End, Qt::ControlModifier);
        road.put(editor, focus);
        road.save(editor, focus);
        const std::string path = page.Magazine().HtmlTemplate();
        EXPECT_EQ(ReadBytes(path), before + road.written);
        EXPECT_TRUE(page.Magazine().HtmSaved());
        EXPECT_EQ(Text(editor), "<HTML>\n<META charset=windows-1252>\n<P>Caf\xC3\xA9 \xE2\x82\xAC 5</P>\n" + road.shown);

        TypeKeys(focus, QStringLiteral("\u00E9"));
        road.save(editor, focus);
        EXPECT_EQ(ReadBytes(path), before + road.written + "\xE9");
    }
}

// A template of ASCII only (CR LF) keeps the encoding its own declaration
// names, whatever form the declaration takes: typed "ő" and "é" go as
// Windows-1252 where it declares Windows-1252 or a label a browser reads as
// it, and as UTF-8 where it declares UTF-8 or nothing. So does the text that
// File > Revert reads again.
TEST_F(TemplateEditorTest, TypedTextKeepsTheEncodingTheTemplateDeclares) {
    const std::string latin = "&#337;\xE9", utf8 = "\xC5\x91\xC3\xA9";
    const struct Form {
        std::string head;
        std::string written;
        std::string prolog = "";   // what stands before <HTML>
    } forms[] = {
        {"<meta charset=windows-1252>", latin},
        {"<META CHARSET=\"ISO-8859-1\">", latin},
        {"<meta charset='latin1' />", latin},
        {"<meta charset=\" us-ascii \">", latin},
        {"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">", latin},
        {"<META CONTENT='text/html;charset=iso-8859-1' HTTP-EQUIV=content-type>", latin},
        {"<meta name=\"viewport\" content=\"width=device-width\">\r\n<meta charset=cp1252>", latin},
        {"<meta charset=\"utf-8\">", utf8},
        {"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">", utf8},
        {"<meta charset=utf-8>\r\n<meta charset=windows-1252>", utf8},
        {"<title>No declaration</title>", utf8},
        {"<!-- <meta charset=windows-1252> -->", utf8},
        {"<meta name=\"description\" content=\"charset=windows-1252\">", utf8},
        {"<meta http-equiv=\"refresh\" content=\"5; charset=windows-1252\">", utf8},
        // An XHTML template's XML declaration, where no <meta> declares one.
        {"", latin, "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n"},
        {"<title>T</title>", latin, "<?xml version='1.0' encoding='windows-1252'?>\r\n"},
        {"<meta charset=utf-8>", utf8, "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n"},
        {"", utf8, "<?xml version=\"1.0\" encoding=\"utf-16\"?>\r\n"},
        {"", utf8, "\r\n<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n"},
    };
    for (bool revert : {false, true}) {
        for (const Form& form : forms) {
            SCOPED_TRACE(form.prolog + form.head + (revert ? ", reverted" : ""));
            const std::string before =
                form.prolog + "<HTML>\r\n<HEAD>\r\n" + form.head + "\r\n</HEAD>\r\n<BODY>\r\n</BODY>\r\n";
            WebPage& page = AddMagazine("t.htm", revert ? "<HTML>\r\n" : before);
            frmHtmText& editor = OpenEditor();
            if (revert) {
                WriteBytes(page.Magazine().HtmlTemplate(), before);
                editor.Item("mnuFileRevert")->trigger();
            }
            // On a display the window manager activates the window a while after it shows.
            ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == editor.rtbText; }, 5000));
            QWidget* focus = QApplication::focusWidget();
            PressKey(focus, Qt::Key_End, Qt::ControlModifier);
            TypeKeys(focus, QStringLiteral("\u0151\u00E9"));
            PressKey(focus, Qt::Key_S, Qt::ControlModifier);
            EXPECT_EQ(ReadBytes(page.Magazine().HtmlTemplate()), before + form.written);
            EXPECT_TRUE(page.Magazine().HtmSaved());
        }
    }
}

// The declaration line typed over in a template just opened, read again
// by File > Revert or put back by File > Restore, then "ő" typed at the end
// and saved with Ctrl+S: the whole file is written in the encoding the saved
// text declares, as a browser reads it (a byte order mark first, a label no
// browser knows passed over). A declaration that names neither encoding, or
// none, leaves the file as it was. A second save goes on the same way.
TEST_F(TemplateEditorTest, TheSavedBytesFollowTheDeclarationTypedIntoTheText) {
    const std::string utf8Body = "<P>caf\xC3\xA9</P>\r\n", latinBody = "<P>caf\xE9</P>\r\n";
    const std::string utf8Typed = "\xC5\x91", latinTyped = "&#337;";
    const std::string bom = "\xEF\xBB\xBF";
    const struct Row {
        const char* name;
        std::string before;   // the file: its declaration line, then its body
        std::string typed;    // the declaration line typed over the file's
        std::string after;    // the file once saved
    } rows[] = {
        {"utf-8 to windows-1252", "<meta charset=\"utf-8\">\r\n" + utf8Body, "<meta charset=\"windows-1252\">",
         "<meta charset=\"windows-1252\">\r\n" + latinBody + latinTyped},
        {"utf-8 of mixed line ends, with characters the code page lacks, to windows-1252",
         "<meta charset=utf-8>\r\n<P>\xC5\x90rs\xC3\xA9g</P>\n<P>\xE2\x82\xAC" "5 \xF0\x9F\x98\x80</P>\r\n",
         "<meta charset=windows-1252>",
         "<meta charset=windows-1252>\r\n<P>&#336;rs\xE9g</P>\n<P>\x80" "5 &#128512;</P>\r\n" + latinTyped},
        {"windows-1252 to utf-8", "<meta charset=windows-1252>\r\n" + latinBody, "<meta charset=utf-8>",
         "<meta charset=utf-8>\r\n" + utf8Body + utf8Typed},
        {"utf-8 to an iso-8859-1 Content-Type", "<meta charset=utf-8>\r\n" + utf8Body,
         "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=ISO-8859-1\">",
         "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=ISO-8859-1\">\r\n" + latinBody + latinTyped},
        {"latin1 to utf-8", "<meta charset=latin1>\r\n" + latinBody, "<meta charset=UTF-8>",
         "<meta charset=UTF-8>\r\n" + utf8Body + utf8Typed},
        {"an unknown label, then latin1", "<meta charset=utf-8>\r\n" + utf8Body,
         "<meta charset=utf-9><meta charset=latin1>",
         "<meta charset=utf-9><meta charset=latin1>\r\n" + latinBody + latinTyped},
        {"an unknown label, then utf-8", "<meta charset=windows-1252>\r\n" + latinBody,
         "<meta charset=bogus><meta charset=utf-8>",
         "<meta charset=bogus><meta charset=utf-8>\r\n" + utf8Body + utf8Typed},
        {"a byte order mark against windows-1252", bom + "<meta charset=utf-8>\r\n" + utf8Body,
         "<meta charset=windows-1252>", bom + "<meta charset=windows-1252>\r\n" + utf8Body + utf8Typed},
        {"no declaration, then windows-1252", "<title>T</title>\r\n" + utf8Body, "<meta charset=windows-1252>",
         "<meta charset=windows-1252>\r\n" + latinBody + latinTyped},
        {"windows-1252, then no declaration", "<meta charset=windows-1252>\r\n" + latinBody, "<title>T</title>",
         "<title>T</title>\r\n" + latinBody + latinTyped},
        {"utf-8 to iso-8859-2", "<meta charset=utf-8>\r\n" + utf8Body, "<meta charset=iso-8859-2>",
         "<meta charset=iso-8859-2>\r\n" + utf8Body + utf8Typed},
        {"an xml declaration of utf-8 to windows-1252", "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n" + utf8Body,
         "<?xml version=\"1.0\" encoding=\"windows-1252\"?>",
         "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n" + latinBody + latinTyped},
        {"an xml declaration of iso-8859-1 to utf-8", "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n" + latinBody,
         "<?xml version=\"1.0\" encoding=\"utf-8\"?>",
         "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n" + utf8Body + utf8Typed},
        {"no declaration, then an xml declaration of iso-8859-1", "<title>T</title>\r\n" + utf8Body,
         "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>",
         "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n" + latinBody + latinTyped},
        {"an xml declaration of iso-8859-1, then no declaration",
         "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n" + latinBody, "<?xml version=\"1.0\"?>",
         "<?xml version=\"1.0\"?>\r\n" + latinBody + latinTyped},
    };
    enum class Road { Opened, Reverted, Restored };
    for (Road road : {Road::Opened, Road::Reverted, Road::Restored}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.name) + (road == Road::Reverted ? ", reverted"
                                                  : road == Road::Restored ? ", restored" : ""));
            WebPage& page = AddMagazine("t.htm", road == Road::Reverted ? "<HTML>\r\n" : row.before);
            const std::string path = page.Magazine().HtmlTemplate();
            frmHtmText& editor = OpenEditor();
            // On a display the window manager activates the window a while after it shows.
            ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == editor.rtbText; }, 5000));
            QWidget* focus = QApplication::focusWidget();
            if (road == Road::Reverted) {
                WriteBytes(path, row.before);
                editor.Item("mnuFileRevert")->trigger();
            } else if (road == Road::Restored) {
                TypeKeys(focus, "<P>junk</P>");
                editor.Item("mnuFileRestore")->trigger();
            }
            PressKey(focus, Qt::Key_Home, Qt::ControlModifier);
            PressKey(focus, Qt::Key_End, Qt::ShiftModifier);
            TypeKeys(focus, QString::fromStdString(row.typed));
            PressKey(focus, Qt::Key_End, Qt::ControlModifier);
            TypeKeys(focus, QStringLiteral("\u0151"));
            PressKey(focus, Qt::Key_S, Qt::ControlModifier);
            EXPECT_EQ(ReadBytes(path), row.after);
            EXPECT_TRUE(page.Magazine().HtmSaved());

            TypeKeys(focus, "x");
            PressKey(focus, Qt::Key_S, Qt::ControlModifier);
            EXPECT_EQ(ReadBytes(path), row.after + "x");
        }
    }
}

// Line breaks added and removed in two places before one save: the lines
// between keep their own line ends.
TEST_F(TemplateEditorTest, LineBreaksTypedInTwoPlacesKeepTheLinesBetween) {
    WebPage& page = AddMagazine("t.htm", "<HTML>\r\n<BODY>\n<P>caf\xE9</P>\r<P>b</P>\r\n</BODY>\n");
    OpenEditor();
    QWidget* focus = QApplication::focusWidget();
    PressKey(focus, Qt::Key_Home, Qt::ControlModifier);
    PressKey(focus, Qt::Key_Down);
    PressKey(focus, Qt::Key_End);
    PressKey(focus, Qt::Key_Return);
    TypeKeys(focus, "<H1>T</H1>");
    PressKey(focus, Qt::Key_End, Qt::ControlModifier);
    PressKey(focus, Qt::Key_Up);
    PressKey(focus, Qt::Key_Backspace);
    PressKey(focus, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(ReadBytes(page.Magazine().HtmlTemplate()),
              "<HTML>\r\n<BODY>\r\n<H1>T</H1>\n<P>caf\xE9</P>\r<P>b</P></BODY>\n");
}

TEST_F(TemplateEditorTest, AFailedSaveLeavesTheTemplateChanged) {
    WebPage& page = AddMagazine("t.htm", "old");
    frmHtmText& editor = OpenEditor();
    TypeKeys(editor.rtbText, "new ");
    page.Magazine().SetHtmlTemplate(folder / "gone/t.htm");
    p.ExpectBox(MsgResult::OK, "Error");
    editor.mnuFilesSave_Click();
    EXPECT_TRUE(page.Magazine().HtmChanged());
    EXPECT_FALSE(page.Magazine().HtmSaved());
}

// Held to the permission bits as an ordinary user is: a template that the
// user may not write (read-only, or another user's) is not written by Ctrl+S
// after a letter typed; the box names it and says why, the file keeps its
// bytes, bits and owner, and the editor keeps the edit.
TEST_F(TemplateEditorTest, CtrlSLeavesATemplateTheUserMayNotWriteAndKeepsTheEdit) {
    const bool root = ::geteuid() == 0;
    const struct {
        const char* what;
        mode_t mode;
        bool othersFile;
    } cases[] = {{"read-only 444", 0444, false}, {"another user's 644", 0644, true}};
    for (const auto& c : cases) {
        if (c.othersFile && !root) continue;   // only root can make one
        SCOPED_TRACE(c.what);
        WebPage& page = AddMagazine("t.htm", "<P>old</P>\r\n");
        Magazine& mag = page.Magazine();
        const std::string path = mag.HtmlTemplate();
        if (c.othersFile) {
            ASSERT_EQ(::chown(path.c_str(), 4321, 4321), 0);
        }
        fs::permissions(path, fs::perms(c.mode), fs::perm_options::replace);
        frmHtmText& editor = OpenEditor();
        Activate(editor);
        editor.rtbText->moveCursor(QTextCursor::End);
        TypeKeys(editor.rtbText, "x");
        p.ExpectBox(MsgResult::OK, "Error");
        const size_t boxes = p.boxes.size();
        {
            HeldToPermissions asAnyUser;
            PressKey(editor.rtbText, Qt::Key_S, Qt::ControlModifier);
        }
        ASSERT_EQ(p.boxes.size(), boxes + 1);
        EXPECT_EQ(p.boxes.back().text, "Cannot write " + path + ": " + std::strerror(EACCES) +
                                           "\r\nUnexpected error in procedure SaveFile");
        EXPECT_EQ(Text(editor), "<P>old</P>\nx");
        EXPECT_TRUE(mag.HtmChanged());
        EXPECT_FALSE(mag.HtmSaved());
        EXPECT_EQ(ReadBytes(path), "<P>old</P>\r\n");
        EXPECT_EQ(fs::status(path).permissions(), fs::perms(c.mode));
        struct stat st {};
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, c.othersFile ? uid_t(4321) : ::geteuid());
    }
}

TEST_F(TemplateEditorTest, RevertReadsTheFileRestoreCopiesTheBackupAndAFailureKeepsTheText) {
    WebPage& page = AddMagazine("t.htm", "original\r\n");
    Magazine& mag = page.Magazine();
    frmHtmText& editor = OpenEditor();
    WriteBytes(mag.HtmlTemplate(), "saved\r\n");
    TypeKeys(editor.rtbText, "typed ");
    mag.SetHtmChanged(false);
    editor.Item("mnuFileRevert")->trigger();
    EXPECT_EQ(Text(editor), "saved\n");
    EXPECT_FALSE(mag.HtmChanged());
    editor.mnuFilesSave_Click();
    EXPECT_EQ(ReadBytes(mag.HtmlTemplate()), "saved\r\n");

    editor.Item("mnuFileRestore")->trigger();
    EXPECT_EQ(Text(editor), "original\n");
    EXPECT_EQ(ReadBytes(mag.HtmlTemplate()), "original\r\n");
    EXPECT_EQ(mag.OrigText(), "");
    EXPECT_FALSE(mag.HtmChanged());

    TypeKeys(editor.rtbText, "kept ");
    fs::remove(mag.HtmlTemplate());
    p.ExpectBox(MsgResult::OK, "Error");
    editor.Item("mnuFileRevert")->trigger();
    fs::remove(mag.OrigBackup());
    p.ExpectBox(MsgResult::OK, "Error");
    editor.Item("mnuFileRestore")->trigger();
    EXPECT_EQ(Text(editor), "kept original\n");
}

TEST_F(TemplateEditorTest, ActivatingEachOfTwoMagazinesMakesItsProjectActiveAndShowsTheToolbar) {
    AddMagazine("a.htm", "A");
    frmHtmText& first = OpenEditor();
    AddMagazine("b.htm", "B");
    frmHtmText& second = OpenEditor();
    EXPECT_EQ(oHtmTextForm, &second);
    for (frmHtmText* editor : {&first, &second, &first}) {
        Activate(*editor);
        const int own = editor == &first ? 1 : 2;
        EXPECT_EQ(lal, own);
        EXPECT_EQ(lActivePage, own);
        EXPECT_TRUE(bHtmTextActive);
        for (int b = 2; b <= 22; ++b) EXPECT_TRUE(ButtonShown(window, b)) << b;
        EXPECT_TRUE(window.Item("mnuFileSave")->shortcut().isEmpty());
    }
    // The toolbar's Save reaches the active editor's template.
    TypeKeys(first.rtbText, "1");
    window.View().tbToolBar_ButtonClick("Save");
    EXPECT_EQ(ReadBytes(cWebPages->Item(1).Magazine().HtmlTemplate()), "1A");
    EXPECT_EQ(ReadBytes(cWebPages->Item(2).Magazine().HtmlTemplate()), "B");

    // Another window taking over hides the editing buttons and gives the key back.
    auto* other = window.MdiArea()->addSubWindow(new QWidget);
    other->show();
    Activate(first);
    window.MdiArea()->setActiveSubWindow(other);
    Settle();
    EXPECT_FALSE(bHtmTextActive);
    EXPECT_TRUE(ButtonShown(window, 2));
    for (int b = 3; b <= 22; ++b) EXPECT_FALSE(ButtonShown(window, b)) << b;
    EXPECT_EQ(window.Item("mnuFileSave")->shortcut(), QKeySequence("Ctrl+S"));

    // The editor's Window menu lists the document windows and activates the one chosen.
    auto* menu = first.findChild<QMenu*>("mnuWindow");
    emit menu->aboutToShow();
    QAction* listed = nullptr;
    for (QAction* a : menu->actions())
        if (a->text().endsWith("b.htm")) listed = a;
    ASSERT_TRUE(listed);
    listed->trigger();
    EXPECT_EQ(window.ActiveChild(), &second);
}

TEST_F(TemplateEditorTest, ATagOfNoOpenProjectLeavesTheActiveProject) {
    AddMagazine("a.htm", "A");
    frmHtmText& editor = OpenEditor();
    AddMagazine("b.htm", "B");
    cWebPages->Item(1).SetKey("renamed");
    lal = lActivePage = 2;
    auto* other = window.MdiArea()->addSubWindow(new QWidget);
    other->show();
    window.MdiArea()->setActiveSubWindow(other);
    Settle();
    Activate(editor);
    EXPECT_EQ(lActivePage, 2);
    EXPECT_TRUE(ButtonShown(window, 4));
}

TEST_F(TemplateEditorTest, TheToolbarReachesTheEditorsProcedures) {
    AddMagazine("t.htm", "");
    frmHtmText& editor = OpenEditor();
    const std::pair<const char*, const char*> buttons[] = {
        {"Bold", "<B></B>"},       {"Italics", "<I></I>"},  {"Underline", "<U></U>"},
        {"Center", "<DIV STYLE=\"text-align:center\"></DIV>"}, {"Right", "<DIV STYLE=\"text-align:right\"></DIV>"},
        {"Justify", "<DIV STYLE=\"text-align:justify\"></DIV>"}, {"Paragraph", "<P></P>"}, {"Break", "<BR>"},
    };
    for (const auto& [key, text] : buttons) {
        editor.rtbText->SetPlainTextQuietly("");
        window.View().tbToolBar_ButtonClick(key);
        EXPECT_EQ(Text(editor), text) << key;
    }
    editor.rtbText->SetPlainTextQuietly("abc");
    editor.rtbText->Select(0, 2);
    window.View().tbToolBar_ButtonClick("Cut");
    EXPECT_EQ(QApplication::clipboard()->text(), "ab");
    window.View().tbToolBar_ButtonClick("Paste");
    window.View().tbToolBar_ButtonClick("Paste");
    EXPECT_EQ(Text(editor), "ababc");
    editor.rtbText->Select(1, 2);
    window.View().tbToolBar_ButtonClick("Copy");
    EXPECT_EQ(QApplication::clipboard()->text(), "ba");
    p.QueueInput("top");
    window.View().tbToolBar_ButtonClick("Anchor");
    EXPECT_EQ(Text(editor), "a<A NAME=\"top\">ba</A>bc");
}

TEST_F(TemplateEditorTest, TheCloseBoxIsRefusedAndTheProjectClosesItsOwnEditor) {
    AddMagazine("same.htm", "A");
    frmHtmText& first = OpenEditor();
    AddMagazine("same.htm", "B");
    QPointer<frmHtmText> second = &OpenEditor();
    EXPECT_FALSE(first.SubWindow()->close());
    EXPECT_TRUE(first.isVisible());

    // The second magazine's record ends: its own editor goes, not the first
    // one captioned with the same name.
    lal = lActivePage = 2;
    cWebPages->Remove(2);
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SyncWindows();
    EXPECT_TRUE(second.isNull());
    EXPECT_TRUE(first.isVisible());
    EXPECT_EQ(oHtmTextForm, nullptr);
}

TEST_F(TemplateEditorTest, UnsavedTextIsNotDroppedWithoutTheQuestion) {
    WebPage& page = AddMagazine("t.htm", "old");
    frmHtmText& editor = OpenEditor();
    EXPECT_TRUE(QuerySaveTemplates());   // nothing changed: no question

    TypeKeys(editor.rtbText, "new ");
    p.ExpectBox(MsgResult::Cancel, "Kordane");
    EXPECT_FALSE(QuerySaveTemplates("WebPage 1"));
    EXPECT_EQ(p.boxes.back().text, "Save changes to t.htm?");
    EXPECT_EQ(p.boxes.back().buttons, MsgButtons::YesNoCancel);

    // The program's close asks too, and Cancel keeps it running.
    p.ExpectBox(MsgResult::Cancel);
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(editor.isVisible());

    p.ExpectBox(MsgResult::Yes);
    EXPECT_TRUE(QuerySaveTemplates());
    EXPECT_EQ(ReadBytes(page.Magazine().HtmlTemplate()), "new old");

    TypeKeys(editor.rtbText, "more ");
    p.ExpectBox(MsgResult::No);
    EXPECT_TRUE(QuerySaveTemplates());
    EXPECT_EQ(ReadBytes(page.Magazine().HtmlTemplate()), "new old");
    EXPECT_TRUE(QuerySaveTemplates());   // dropped once: not asked again
}

TEST_F(TemplateEditorTest, FindSearchesTheAskingEditorAndLeavesItsHitSelected) {
    AddMagazine("a.htm", "Alpha beta");
    frmHtmText& first = OpenEditor();
    AddMagazine("b.htm", "gamma ALPHA");
    frmHtmText& second = OpenEditor();
    Activate(first);
    WhenModal([](QWidget* dialog) {
        dialog->findChild<QLineEdit*>("txtInput")->setText("alpha");
        dialog->findChild<QPushButton*>("cmdOK")->click();   // Find Next: wraps to the very start
        QTimer::singleShot(0, dialog, [dialog] { dialog->findChild<QPushButton*>("cmdCancel")->click(); });
    });
    first.Item("mnuEditFind")->trigger();
    EXPECT_EQ(first.rtbText->SelStart(), 0);
    EXPECT_EQ(first.rtbText->SelectedText(), "Alpha");
    EXPECT_EQ(second.rtbText->SelLength(), 0);
    EXPECT_EQ(sDialogMode, "");
    EXPECT_EQ(sDialogResult, "");
}

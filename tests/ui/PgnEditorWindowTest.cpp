#include "PgnEditorFixture.h"

#include "HeldToPermissions.h"
#include "KeyboardInput.h"
#include "common/PlainTextArea.h"
#include "main/MainDialogs.h"
#include "main/ViewCommands.h"
#include "pgneditor/frmPlayers.h"
#include "pgneditor/frmPgnEdit.h"
#include "platform/QtPlatform.h"
#include "project/Pgn.h"
#include "common/PgnTextServices.h"
#include "core/FileStamp.h"

#include <QAction>
#include <QClipboard>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTextDocument>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

class PgnEditorWindowTest : public PgnEditorTest {
protected:
    void SetUp() override {
        PgnEditorTest::SetUp();
        RegisterPgnEditor();
    }

    // Opens the editor of the active project from the View menu.
    frmPgnEdit& OpenEditor() {
        window.UpdateMenu();
        QAction* command = window.Item("mnuViewPgnEditor");
        EXPECT_TRUE(command->isEnabled());
        command->trigger();
        Settle();
        auto* editor = qobject_cast<frmPgnEdit*>(window.ActiveChild());
        EXPECT_NE(editor, nullptr);
        return *editor;
    }
    static std::string Text(frmPgnEdit& editor) { return FromQt(editor.rtbText->PlainText()); }
    // Adds text at the end, as typing does.
    static void Type(frmPgnEdit& editor, const QString& text) {
        editor.rtbText->moveCursor(QTextCursor::End);
        editor.rtbText->insertPlainText(text);
    }
    static bool StartsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }
    bool ButtonShown(int position) { return window.Button(position)->isVisible(); }
};

const std::string kSecondSource = "[Event \"B\"]\n[White \"X\"]\n[Black \"Y\"]\n[Result \"*\"]\n\n*\n";

TEST_F(PgnEditorWindowTest, OpensTheFirstSourceAndSavesItIntoTheProject) {
    WebPage& own = AddProject("normal", {{"club.pgn", ThreePlayerGames()}, {"b.pgn", kSecondSource}});
    lActivePgn = 2;
    own.SetChanged(false);
    frmPgnEdit& editor = OpenEditor();
    EXPECT_EQ(editor.windowTitle(), "club.pgn");
    EXPECT_EQ(Text(editor), ThreePlayerGames());
    EXPECT_EQ(editor.Rules().Tag(), own.Key());
    EXPECT_TRUE(own.PgnEditorOpen() && bPgnEditActive);
    EXPECT_FALSE(window.Item("mnuViewPgnEditor")->isEnabled());
    EXPECT_TRUE(editor.Item("mnuPlayersTags(1)")->isEnabled());   // two events
    EXPECT_FALSE(editor.Item("mnuColumn")->isVisible());
    EXPECT_FALSE(ButtonShown(2));
    for (int i = 3; i <= 8; ++i) EXPECT_TRUE(ButtonShown(i)) << i;
    EXPECT_EQ(ReadBytes(SourceOf(own, 1).PgnBackup()), ThreePlayerGames());

    // Saved while another project is active: the editor's own project is
    // marked, made active and indexed again.
    AddProject("normal", {{"other.pgn", kSecondSource}});
    Type(editor, "[Event \"New\"]\n[White \"Nakamura\"]\n[Black \"Anand\"]\n[Result \"*\"]\n\n*\n");
    editor.mnuFilesSave_Click();
    EXPECT_EQ(ReadBytes(SourceOf(own, 1).FilePath()), Text(editor));
    EXPECT_TRUE(own.Changed());
    EXPECT_EQ(lActivePage, 1);
    EXPECT_EQ(lal, 1);
    EXPECT_EQ(SourceOf(own, 1).EventList(), (TagValues{"Club", "Open", "New"}));
    EXPECT_NE(SourceOf(own, 1).Players().Find("Nakamura"), nullptr);
    EXPECT_EQ(ReadBytes(SourceOf(own, 2).FilePath()), kSecondSource);
    EXPECT_FALSE(editor.Modified());
}

TEST_F(PgnEditorWindowTest, AMagazineShowsTheColumnBreakAndItsButtonOnlyWhileActive) {
    AddProject("magazine", {{"mag.pgn", kSecondSource}});
    frmPgnEdit& editor = OpenEditor();
    EXPECT_TRUE(editor.Item("mnuColumn")->isVisible());
    EXPECT_FALSE(editor.Item("mnuPlayersTags(1)")->isEnabled());   // one event
    EXPECT_TRUE(ButtonShown(2));
    window.MdiArea()->setActiveSubWindow(nullptr);
    Settle();
    EXPECT_FALSE(bPgnEditActive);
    for (int i = 2; i <= 22; ++i) EXPECT_FALSE(ButtonShown(i)) << i;
    window.MdiArea()->setActiveSubWindow(editor.SubWindow());
    Settle();
    EXPECT_TRUE(ButtonShown(2) && ButtonShown(8) && bPgnEditActive);
    editor.Item("mnuColumn")->trigger();
    EXPECT_EQ(Text(editor).substr(0, 21), "{[%vantrel colbreak]}");
}

TEST_F(PgnEditorWindowTest, UneditedSavesKeepTheBytesOfEachEncodingAndLineEnd) {
    const std::string files[] = {"[White \"A\"]\r\n[Black \"B\"]\r\n\r\n1-0\r\n", "[White \"A\"]\n\n1-0",
                                 "[White \"M\xC3\xB8ller\"]\n\n*\n", "[White \"M\xF8ller\"]\r\n\r\n*\r\n"};
    for (const std::string& bytes : files) {
        WebPage& page = AddProject("normal", {{"g.pgn", bytes}});
        frmPgnEdit& editor = OpenEditor();
        editor.mnuFilesSave_Click();
        EXPECT_EQ(ReadBytes(SourceOf(page, 1).FilePath()), bytes);
    }
    // An inserted line takes the file's own line end.
    frmPgnEdit& editor = *qobject_cast<frmPgnEdit*>(window.ActiveChild());
    editor.rtbText->moveCursor(QTextCursor::Start);
    editor.dialogs.showInput = [] { sInputText = "Mate in 2"; };
    editor.Item("mnuGameCaption")->trigger();
    editor.mnuFilesSave_Click();
    EXPECT_EQ(ReadBytes(SourceOf(cWebPages->Item(4), 1).FilePath()),
              "[Caption \"Mate in 2\"]\r\n[White \"M\xF8ller\"]\r\n\r\n*\r\n");
}

// Files opened one after another, each typed into and saved with the keys
// in the window that has the focus: the lines not touched keep their bytes
// and line ends; the new line takes the file's most frequent line end.
TEST_F(PgnEditorWindowTest, TypedEditsKeepTheBytesOfTheLinesNotTouched) {
    struct File {
        const char* name;
        std::string before;
        std::string after;
    } files[] = {
        {"mixed line ends", "[Event \"A\"]\r\n[White \"B\"]\n[Black \"C\"]\r\n\r\n1. e4 {x\ry} 1-0\n",
         "[Event \"A\"]\r\n[White \"B\"]x\n[Black \"C\"]\r\n\r\n1. e4 {x\ry} 1-0\nz\r\n"},
        {"Windows-1252", "[White \"M\xF8ller\"]\r\n[Black \"\xC9mile\"]\n\r\n1. d4 1-0\r",
         "[White \"M\xF8ller\"]\r\n[Black \"\xC9mile\"]x\n\r\n1. d4 1-0\rz\r\n"},
        {"two byte order marks", "\xEF\xBB\xBF\xEF\xBB\xBF[Event \"C\xC3\xB8\"]\n[Site \"D\"]\r\n\n*\n",
         "\xEF\xBB\xBF\xEF\xBB\xBF[Event \"C\xC3\xB8\"]\n[Site \"D\"]x\r\n\n*\nz\n"},
    };
    for (const File& file : files) {
        WebPage& page = AddProject("normal", {{"g.pgn", file.before}});
        frmPgnEdit& editor = OpenEditor();
        QWidget* focus = QApplication::focusWidget();
        ASSERT_EQ(focus, editor.rtbText) << file.name;
        TypeInTwoPlacesSaveThenANewLine(focus);
        EXPECT_EQ(ReadBytes(SourceOf(page, 1).FilePath()), file.after) << file.name;
    }
}

// A Windows-1252 file with mixed line ends, edited in several places with
// the keys (a line added, two lines joined) and by the player tags update,
// then saved with Ctrl+S: every byte outside the edits stays; the new line
// breaks take the most frequent line end (CR LF).
TEST_F(PgnEditorWindowTest, EditsInSeveralPlacesAndTheTagsUpdateKeepEveryOtherByte) {
    const std::string before =
            "[Event \"Club\"]\r\n[White \"M\xF8ller\"]\r\n[Black \"Anand\"]\n[Result \"1-0\"]\r\n\r\n"
            "1. e4 {\x80 good} e5\r2. Nf3 1-0\r\n\r\n"
            "[Event \"Club\"]\n[White \"Anand\"]\r\n[Black \"M\xF8ller\"]\r\n[Result \"0-1\"]\n\n1. d4 d5 0-1\r\n";
    WebPage& page = AddProject("normal", {{"club.pgn", before}});
    frmPgnEdit& editor = OpenEditor();
    QWidget* focus = QApplication::focusWidget();
    ASSERT_EQ(focus, editor.rtbText);
    auto press = [&](int key, int times = 1, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        for (int i = 0; i < times; ++i) PressKey(focus, key, modifiers);
    };
    press(Qt::Key_Home, 1, Qt::ControlModifier);
    press(Qt::Key_Down, 6);
    press(Qt::Key_Backspace);   // joins the first game's move lines
    TypeKeys(focus, " ");
    press(Qt::Key_Home, 1, Qt::ControlModifier);
    press(Qt::Key_Down, 2);
    press(Qt::Key_End);
    press(Qt::Key_Return);   // a line behind the Black tag
    TypeKeys(focus, "[Round \"1\"]");
    SourceOf(page, 1).MakePlayerList();
    Player* anand = SourceOf(page, 1).Players().Find("Anand");
    ASSERT_NE(anand, nullptr);
    anand->SetElo("2750");
    editor.Item("mnuPlayersTags(0)")->trigger();
    press(Qt::Key_S, 1, Qt::ControlModifier);
    EXPECT_EQ(ReadBytes(SourceOf(page, 1).FilePath()),
              "[Event \"Club\"]\r\n[White \"M\xF8ller\"]\r\n[Black \"Anand\"]\r\n[Round \"1\"]\n"
              "[Result \"1-0\"]\r\n[BlackElo \"2750\"]\r\n\r\n1. e4 {\x80 good} e5 2. Nf3 1-0\r\n\r\n"
              "[Event \"Club\"]\n[White \"Anand\"]\r\n[Black \"M\xF8ller\"]\r\n[Result \"0-1\"]\n"
              "[WhiteElo \"2750\"]\r\n\n1. d4 d5 0-1\r\n");
    EXPECT_FALSE(editor.Modified());
}

// A file whose lines end in a bare CR only gets the same tags as its LF form,
// each new line ended by a CR as the others are; an escape line among the
// tags is passed over in both.
TEST_F(PgnEditorWindowTest, TheTagsUpdateOfAFileWithBareCrLineEndsAddsTheTagsKeepingItsLineEnds) {
    const std::string lf = "[Event \"Club\"]\n[White \"M\xF8ller\"]\n% a note\n[Black \"Anand\"]\n[Result \"1-0\"]\n\n"
                           "1. e4 e5 1-0\n\n"
                           "[Event \"Club\"]\n[White \"Anand\"]\n[Black \"M\xF8ller\"]\n[Result \"0-1\"]\n\n1. d4 d5 0-1\n";
    const std::string updatedLf =
            "[Event \"Club\"]\n[White \"M\xF8ller\"]\n% a note\n[Black \"Anand\"]\n[Result \"1-0\"]\n[BlackElo \"2750\"]\n\n"
            "1. e4 e5 1-0\n\n"
            "[Event \"Club\"]\n[White \"Anand\"]\n[Black \"M\xF8ller\"]\n[Result \"0-1\"]\n[WhiteElo \"2750\"]\n\n"
            "1. d4 d5 0-1\n";
    auto crOnly = [](std::string text) {
        std::replace(text.begin(), text.end(), '\n', '\r');
        return text;
    };
    for (const std::string& before : {lf, crOnly(lf)}) {
        SCOPED_TRACE(before == lf ? "LF" : "CR");
        WebPage& page = AddProject("normal", {{"club.pgn", before}});
        frmPgnEdit& editor = OpenEditor();
        SourceOf(page, 1).MakePlayerList();
        Player* anand = SourceOf(page, 1).Players().Find("Anand");
        ASSERT_NE(anand, nullptr);
        anand->SetElo("2750");
        editor.Item("mnuPlayersTags(0)")->trigger();
        PressKey(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(ReadBytes(SourceOf(page, 1).FilePath()), before == lf ? updatedLf : crOnly(updatedLf));
        EXPECT_FALSE(editor.Modified());
    }
}

// A character that Windows-1252 has no byte for, typed, pasted or put in by
// a markup command into a Windows-1252 file, and saved by the key, the
// button, the menu or the question at closing: the save asks first. No
// writes nothing and leaves the text and the window as they are, so that a
// later save still has all of it; Yes writes the whole text as UTF-8, line
// ends kept.
TEST_F(PgnEditorWindowTest, ACharacterWindows1252LacksIsSavedAsUtf8OnlyWhenTheUserSaysSo) {
    const std::string before = "[Event \"Caf\xE9\"]\r\n[White \"M\xF8ller\"]\r\n\r\n1. e4 1-0\r\n";
    const std::string beforeUtf8 = "[Event \"Caf\xC3\xA9\"]\r\n[White \"M\xC3\xB8ller\"]\r\n\r\n1. e4 1-0\r\n";
    using Step = std::function<void(frmPgnEdit&, QWidget*)>;
    const Step typed = [](frmPgnEdit&, QWidget* focus) { TypeKeys(focus, QStringLiteral("\u0151")); };
    const Step pasted = [](frmPgnEdit&, QWidget* focus) { PasteWithKeys(focus, QStringLiteral("\u0141\u00F3d\u017A")); };
    const Step caption = [](frmPgnEdit& editor, QWidget*) {
        editor.dialogs.showInput = [] { sInputText = "\xC5\x81\xC3\xB3" "d\xC5\xBA"; };
        editor.Item("mnuGameCaption")->trigger();
    };
    const Step byKey = [](frmPgnEdit&, QWidget* focus) { PressKey(focus, Qt::Key_S, Qt::ControlModifier); };
    const Step byButton = [](frmPgnEdit& editor, QWidget*) { editor.cmdOK->click(); };
    const Step byMenu = [](frmPgnEdit& editor, QWidget*) { editor.Item("mnuFilesSave")->trigger(); };
    const Step byClosing = [](frmPgnEdit& editor, QWidget*) {
        editor.Item("mnuFileClose")->trigger();
        Settle();
    };
    struct Road {
        const char* name;
        Step put;
        std::string added;   // in UTF-8
        Step save;
        bool closing;
    } roads[] = {
        {"typed, Ctrl+S", typed, "\xC5\x91", byKey, false},
        {"pasted, Save button", pasted, "\xC5\x81\xC3\xB3" "d\xC5\xBA", byButton, false},
        {"caption markup, File > Save Pgn", caption, "[Caption \"\xC5\x81\xC3\xB3" "d\xC5\xBA\"]\r\n", byMenu, false},
        {"typed, closing the editor", typed, "\xC5\x91", byClosing, true},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        WebPage& page = AddProject("normal", {{"g.pgn", before}});
        const std::string path = SourceOf(page, 1).FilePath();
        frmPgnEdit& editor = OpenEditor();
        QPointer<frmPgnEdit> alive(&editor);
        QWidget* focus = QApplication::focusWidget();
        ASSERT_EQ(focus, editor.rtbText);
        PressKey(focus, Qt::Key_End, Qt::ControlModifier);
        road.put(editor, focus);
        std::string shown = beforeUtf8 + road.added;
        std::erase(shown, '\r');
        ASSERT_EQ(Text(editor), shown);
        page.SetChanged(false);

        for (const MsgResult answer : {MsgResult::No, MsgResult::Yes}) {
            p.boxes.clear();
            if (road.closing) p.ExpectBox(MsgResult::Yes, "Kordane");   // Save changes to g.pgn?
            p.ExpectBox(answer, "Kordane");
            road.save(editor, focus);
            ASSERT_FALSE(p.boxes.empty());
            EXPECT_EQ(p.boxes.back().text, "g.pgn cannot be written in Windows-1252; save the file as UTF-8?");
            EXPECT_EQ(p.boxes.back().buttons, MsgButtons::YesNo);
            if (answer == MsgResult::No) {
                EXPECT_EQ(ReadBytes(path), before);
                ASSERT_TRUE(alive);
                EXPECT_EQ(Text(editor), shown);
                EXPECT_TRUE(editor.Modified());
                EXPECT_FALSE(page.Changed());
            } else {
                EXPECT_EQ(ReadBytes(path), beforeUtf8 + road.added);
                EXPECT_EQ(bool(alive), !road.closing);
            }
        }
    }
}

// Saved on each road a user has, after edits of each kind and with nothing
// changed: the project's game index and player list are those a fresh read
// of the file gives (the players that the list held before stay).
TEST_F(PgnEditorWindowTest, AfterEachSaveTheIndexAndPlayersAreThoseOfAFreshRead) {
    const std::string games =
            "[Event \"Club\"]\r\n[White \"Carlsen\"]\r\n[Black \"Anand\"]\r\n[Result \"1-0\"]\r\n\r\n1. e4 e5 1-0\r\n\r\n"
            "[White \"Anand\"]\n[Black \"Caruana\"]\n\n1. d4 {a [long] game} d5 0-1\n\n"
            "[Event \"?\"]\n[White \"Ding\"]\n[Black \"Carlsen\"]\n\n1. c4 *\n\n"
            "[Event \"Open\"]\r\n[White \"Gukesh\"]\r\n[Black \"Ding\"]\r\n\r\n1. Nf3 1/2-1/2\r\n";
    WebPage& page = AddProject("normal", {{"club.pgn", games}});
    frmPgnEdit& editor = OpenEditor();
    Pgn& source = SourceOf(page, 1);
    QWidget* focus = QApplication::focusWidget();
    ASSERT_EQ(focus, editor.rtbText);
    auto caretAt = [&](const char* text) { editor.rtbText->Select(int(Text(editor).find(text)), 0); };
    auto selectFromTo = [&](const char* from, const char* to) {
        const std::string text = Text(editor);
        const size_t start = text.find(from);
        editor.rtbText->Select(int(start), int(text.find(to, start) - start));
    };
    const struct Road {
        const char* name;
        std::function<void()> edit;
        std::function<void()> save;
    } roads[] = {
        {"a name typed into, saved from the File menu", [&] { caretAt("aruana"); TypeKeys(focus, "x"); },
         [&] { editor.Item("mnuFilesSave")->trigger(); }},
        {"a game's movetext cut: two games become one, saved with the Save button",
         [&] { selectFromTo("1. d4", "[Event \"?"); editor.mnuEditEvent_Click(0); }, [&] { editor.cmdOK->click(); }},
        {"the cut text pasted before the first game, saved with Ctrl+S",
         [&] { caretAt("[Event \"Club"); editor.mnuEditEvent_Click(2); },
         [&] { PressKey(focus, Qt::Key_S, Qt::ControlModifier); }},
        {"a brace comment opened in the first game, saved from the toolbar",
         [&] { caretAt("e5 1-0"); TypeKeys(focus, "{"); }, [&] { window.View().tbToolBar_ButtonClick("Save"); }},
        {"that comment closed in the last game", [&] { caretAt("1/2-1/2\n"); TypeKeys(focus, "}"); },
         [&] { editor.mnuFilesSave_Click(); }},
        {"nothing changed while another program rewrote the file",
         [&] { WriteBytes(source.FilePath(), "[White \"Nepo\"]\n\n1. e4 1-0\n"); },
         [&] { editor.mnuFilesSave_Click(); }},
        {"nothing changed while a player was taken off the list", [&] { source.Players().Remove("Anand"); },
         [&] { editor.mnuFilesSave_Click(); }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        for (int i = 0; i < 4; ++i) p.ExpectBox(MsgResult::OK);   // the open comment's boxes
        road.edit();
        road.save();
        std::string saved = ReadBytes(source.FilePath());
        std::erase(saved, '\r');
        EXPECT_EQ(saved, Text(editor));
        Pgn fresh;
        fresh.SetFilePath(source.FilePath());
        fresh.MakePlayerList();
        p.ClearQueues();
        EXPECT_EQ(source.FromPos(), fresh.FromPos());
        EXPECT_EQ(source.ToPos(), fresh.ToPos());
        EXPECT_EQ(source.GameNumbers(), fresh.GameNumbers());
        EXPECT_EQ(source.WhitePlayers(), fresh.WhitePlayers());
        EXPECT_EQ(source.BlackPlayers(), fresh.BlackPlayers());
        EXPECT_EQ(source.Results(), fresh.Results());
        EXPECT_EQ(source.GameEvents(), fresh.GameEvents());
        EXPECT_EQ(source.EventList(), fresh.EventList());
        for (const Player& player : fresh.Players()) EXPECT_NE(source.Players().Find(player.Key()), nullptr);
    }
    // The comment runs from the first game to the last: one game is left.
    EXPECT_EQ(source.GameNumbers().size(), 1u);
    EXPECT_NE(source.Players().Find("Anand"), nullptr);
}

// File > Save, chosen with the keys after a letter typed, keeps what the
// PGN file was: its permission bits, so a private file stays private, small
// or large. Through a
// link the file it leads to is written and the link stays; a second Save
// with nothing changed sees through the link that the file is as saved and
// writes nothing.
TEST_F(PgnEditorWindowTest, FileSaveKeepsTheFilesPermissionsAndWritesThroughALink) {
    const std::string game = "[Event \"Club\"]\r\n[White \"M\xF8ller\"]\r\n[Black \"Anand\"]\r\n[Result \"1-0\"]\r\n"
                             "\r\n1. e4 e5 1-0\r\n\r\n";
    // Large: a game whose annotation runs over 9 MB of lines.
    std::string large = game + "[Event \"Club\"]\r\n[White \"Anand\"]\r\n[Black \"M\xF8ller\"]\r\n\r\n1. d4 {";
    while (large.size() < (size_t(9) << 20)) large += "A long note on the opening, line by line.\r\n";
    large += "} d5 0-1\r\n";
    enum class Link { None, Relative, Absolute };
    const struct {
        const char* what;
        bool large;
        mode_t before;
        Link link;
        const char* after;
    } cases[] = {
        {"small 600", false, 0600, Link::None, "600"},
        {"large 640", true, 0640, Link::None, "640"},
        {"small 755", false, 0755, Link::None, "755"},
        {"small 644", false, 0644, Link::None, "644"},
        {"small 600 through a relative link", false, 0600, Link::Relative, "600"},
        {"large 640 through an absolute link", true, 0640, Link::Absolute, "640"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string& bytes = c.large ? large : game;
        WebPage& page = AddProject("normal", {{"club.pgn", bytes}});
        const fs::path path = SourceOf(page, 1).FilePath();
        fs::path real = path;
        std::string linkText;
        if (c.link != Link::None) {
            // The games lie in a folder beside the project's.
            const std::string games = "games" + path.parent_path().filename().string();
            real = folder / (games + "/real.pgn");
            fs::create_directories(real.parent_path());
            fs::rename(path, real);
            linkText = c.link == Link::Absolute ? real.string() : "../" + games + "/real.pgn";
            fs::create_symlink(linkText, path);
        }
        fs::permissions(real, fs::perms(c.before), fs::perm_options::replace);

        frmPgnEdit& editor = OpenEditor();
        QWidget* focus = QApplication::focusWidget();
        ASSERT_EQ(focus, editor.rtbText);
        PressKey(focus, Qt::Key_End, Qt::ControlModifier);
        TypeKeys(focus, "z");
        PressKey(focus, Qt::Key_F, Qt::AltModifier);
        Settle();
        QWidget* menu = QApplication::activePopupWidget();
        ASSERT_NE(menu, nullptr);
        PressKey(menu, Qt::Key_Return);   // Save Pgn, the first item
        Settle();
        ASSERT_FALSE(editor.Modified());

        EXPECT_TRUE(ReadBytes(real) == bytes + "z");
        char mode[8];
        std::snprintf(mode, sizeof mode, "%o", unsigned(fs::status(real).permissions()));
        EXPECT_STREQ(mode, c.after);
        if (c.link != Link::None) {
            EXPECT_TRUE(fs::is_symlink(path));
            std::error_code ec;
            EXPECT_EQ(fs::read_symlink(path, ec).string(), linkText);
        }
        const FileStamp saved = StampOf(real);
        PressKey(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        EXPECT_TRUE(SameVersion(StampOf(real), saved)) << "saved again with nothing changed";
        EXPECT_EQ(SourceOf(page, 1).EventList(), TagValues{"Club"});
    }
}

// Held to the permission bits as an ordinary user is: a PGN file that the
// user may not write (read-only, also through a link, or another user's) is
// not written by Ctrl+S after a letter typed. The box names the file and says
// why, the file keeps its bytes, bits and owner, and the editor keeps the edit.
TEST_F(PgnEditorWindowTest, CtrlSLeavesAFileTheUserMayNotWriteAndKeepsTheEdit) {
    const bool root = ::geteuid() == 0;
    const struct {
        const char* what;
        mode_t mode;
        bool link, othersFile;
    } cases[] = {
        {"read-only 444", 0444, false, false},
        {"read-only 440 through a link", 0440, true, false},
        {"another user's 644", 0644, false, true},
    };
    for (const auto& c : cases) {
        if (c.othersFile && !root) continue;   // only root can make one
        SCOPED_TRACE(c.what);
        WebPage& page = AddProject("normal", {{"club.pgn", kSecondSource}});
        const fs::path path = SourceOf(page, 1).FilePath();
        fs::path real = path;
        std::string shown = path.string();
        if (c.link) {
            real = path.parent_path() / "real.pgn";
            fs::rename(path, real);
            fs::create_symlink("real.pgn", path);
            shown += " (a link to " + real.string() + ")";
        }
        if (c.othersFile) {
            ASSERT_EQ(::chown(real.c_str(), 4321, 4321), 0);
        }
        fs::permissions(real, fs::perms(c.mode), fs::perm_options::replace);

        frmPgnEdit& editor = OpenEditor();
        QWidget* focus = QApplication::focusWidget();
        ASSERT_EQ(focus, editor.rtbText);
        PressKey(focus, Qt::Key_End, Qt::ControlModifier);
        TypeKeys(focus, "z");
        p.ExpectBox(MsgResult::OK, "Error");
        const size_t boxes = p.boxes.size();
        {
            HeldToPermissions asAnyUser;
            PressKey(focus, Qt::Key_S, Qt::ControlModifier);
        }
        Settle();
        ASSERT_EQ(p.boxes.size(), boxes + 1);
        EXPECT_EQ(p.boxes.back().text, "Cannot write " + shown + ": " + std::strerror(EACCES) +
                                           "\r\nUnexpected error in procedure SaveFile");
        EXPECT_TRUE(editor.Modified());
        EXPECT_EQ(Text(editor), kSecondSource + "z");
        EXPECT_EQ(ReadBytes(real), kSecondSource);
        EXPECT_EQ(fs::status(real).permissions(), fs::perms(c.mode));
        struct stat st {};
        ASSERT_EQ(::stat(real.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, c.othersFile ? uid_t(4321) : ::geteuid());
    }
}

// Held to the permission bits as an ordinary user is, the editor opens,
// closes and opens again on a read-only PGN file, or over a backup left
// read-only: the backup is the program's own file, taken anew at each opening
// whatever bits the last one left, and the editor opens whole and once.
TEST_F(PgnEditorWindowTest, TheEditorOpensAgainOnAReadOnlyFileAndTakesItsBackupAnew) {
    const struct {
        const char* what;
        mode_t fileMode;
        bool backupReadOnly;   // made so while the editor is closed
    } cases[] = {
        {"read-only PGN file", 0444, false},
        {"writable PGN file, read-only backup", 0644, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WebPage& page = AddProject("normal", {{"club.pgn", ThreePlayerGames()}});
        const std::string path = SourceOf(page, 1).FilePath();
        fs::permissions(path, fs::perms(c.fileMode), fs::perm_options::replace);
        {
            HeldToPermissions asAnyUser;
            frmPgnEdit& first = OpenEditor();
            EXPECT_EQ(ReadBytes(SourceOf(page, 1).PgnBackup()), ThreePlayerGames());
            first.Item("mnuFileClose")->trigger();
            Settle();
        }
        const std::string backup = SourceOf(page, 1).PgnBackup();
        // Changed elsewhere meanwhile, by someone who may write it, and left as read-only as it was.
        fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);
        WriteBytes(path, kSecondSource);
        fs::permissions(path, fs::perms(c.fileMode), fs::perm_options::replace);
        if (c.backupReadOnly) fs::permissions(backup, fs::perms(0444), fs::perm_options::replace);

        HeldToPermissions asAnyUser;
        frmPgnEdit& again = OpenEditor();
        EXPECT_TRUE(p.boxes.empty()) << (p.boxes.empty() ? "" : p.boxes.back().text);
        EXPECT_EQ(Text(again), kSecondSource);
        EXPECT_EQ(SourceOf(page, 1).PgnBackup(), backup);
        EXPECT_EQ(ReadBytes(backup), kSecondSource);
        EXPECT_EQ(fs::status(backup).permissions() & fs::perms::owner_write, fs::perms::owner_write);
        EXPECT_EQ(fs::status(path).permissions(), fs::perms(c.fileMode));
        EXPECT_EQ(window.MdiArea()->subWindowList().size(), 1);
        EXPECT_FALSE(again.Item("mnuColumn")->isVisible());
        for (int i = 3; i <= 8; ++i) EXPECT_TRUE(ButtonShown(i)) << i;
        window.UpdateMenu();
        EXPECT_FALSE(window.Item("mnuViewPgnEditor")->isEnabled());
        again.Item("mnuFileClose")->trigger();
        Settle();
    }
}

// An editor that cannot take its backup does not open: one box says why, no
// window is left, the main window's menus and buttons stay as they were and
// View > Pgn Editor stays offered; once the cause is gone the editor opens.
TEST_F(PgnEditorWindowTest, AnEditorThatCannotTakeItsBackupLeavesNoWindowAndOpensOnceTheCauseIsGone) {
    const std::string backups = app.Path() + "/Backup";
    const struct {
        const char* what;
        const char* name;
        bool folderUnwritable;   // else a folder holds the backup's name
        std::string reason;
    } cases[] = {
        {"Backup folder not writable", "a.pgn", true, std::string("Cannot write ") + "%: " + std::strerror(EACCES)},
        {"a folder in the backup's place", "b.pgn", false, std::string("Cannot replace ") + "%: " + std::strerror(EISDIR)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WebPage& page = AddProject("normal", {{c.name, ThreePlayerGames()}});
        const std::string backup = backups + "/" + c.name;
        if (c.folderUnwritable) {
            fs::permissions(backups, fs::perms(0555), fs::perm_options::replace);
        } else {
            fs::create_directory(backup);
            SourceOf(page, 1).SetPgnBackup(backup);   // the backup an earlier opening took
        }
        const std::string backupBefore = SourceOf(page, 1).PgnBackup();
        window.UpdateMenu();
        // Every action of the main window and of the windows inside it, as the user finds it.
        const auto offered = [this] {
            std::vector<std::string> actions;
            for (QAction* a : window.findChildren<QAction*>())
                actions.push_back(FromQt(a->objectName() + " " + a->text()) + (a->isEnabled() ? " on" : " off") +
                                  (a->isVisible() ? " shown" : " hidden"));
            return actions;
        };
        const std::vector<std::string> before = offered();

        p.ExpectBox(MsgResult::OK, "Error");
        {
            HeldToPermissions asAnyUser;
            window.Item("mnuViewPgnEditor")->trigger();
            Settle();
        }
        ASSERT_EQ(p.boxes.size(), 1u);
        std::string reason = c.reason;
        reason.replace(reason.find('%'), 1, backup);
        EXPECT_EQ(p.boxes.back().text, reason + "\r\nLoading frmPgnEdit");
        EXPECT_TRUE(window.MdiArea()->subWindowList().empty());
        const QWidgetList widgets = QApplication::allWidgets();
        EXPECT_TRUE(std::none_of(widgets.begin(), widgets.end(), [](QWidget* w) { return w->inherits("frmPgnEdit"); }));
        EXPECT_FALSE(page.PgnEditorOpen() || bPgnEditActive);
        EXPECT_EQ(SourceOf(page, 1).PgnBackup(), backupBefore);
        EXPECT_EQ(offered(), before);
        window.UpdateMenu();
        EXPECT_EQ(offered(), before);
        EXPECT_TRUE(window.Item("mnuViewPgnEditor")->isEnabled());

        if (c.folderUnwritable)
            fs::permissions(backups, fs::perms(0755), fs::perm_options::replace);
        else
            fs::remove(backup);
        HeldToPermissions asAnyUser;
        frmPgnEdit& editor = OpenEditor();
        EXPECT_EQ(p.boxes.size(), 1u);
        EXPECT_EQ(Text(editor), ThreePlayerGames());
        EXPECT_EQ(SourceOf(page, 1).PgnBackup(), backup);
        EXPECT_EQ(ReadBytes(backup), ThreePlayerGames());
        EXPECT_TRUE(page.PgnEditorOpen());
        editor.Item("mnuFileClose")->trigger();
        Settle();
        p.boxes.clear();
    }
}

// A request for the editor of a project whose editor is open (View > Pgn
// Editor's own road, as when it comes before the menu was updated) that
// cannot take its backup leaves the open editor as it was: the project still
// has its editor open and View > Pgn Editor stays off until that one closes.
TEST_F(PgnEditorWindowTest, AFailedSecondOpeningLeavesTheOpenEditorsMark) {
    WebPage& page = AddProject("normal", {{"a.pgn", ThreePlayerGames()}});
    frmPgnEdit& open = OpenEditor();
    ASSERT_TRUE(page.PgnEditorOpen());
    const std::string backups = app.Path() + "/Backup";
    fs::permissions(backups, fs::perms(0555), fs::perm_options::replace);
    p.ExpectBox(MsgResult::OK, "Error");
    {
        HeldToPermissions asAnyUser;
        ShowMainDialog("frmPgnEdit", &window);
        Settle();
    }
    fs::permissions(backups, fs::perms(0755), fs::perm_options::replace);
    EXPECT_EQ(p.boxes.size(), 1u);
    EXPECT_EQ(window.MdiArea()->subWindowList().size(), 1);
    EXPECT_TRUE(page.PgnEditorOpen()) << "the failed editor cleared the open one's mark";
    window.UpdateMenu();
    EXPECT_FALSE(window.Item("mnuViewPgnEditor")->isEnabled());

    open.Item("mnuFileClose")->trigger();
    Settle();
    EXPECT_FALSE(page.PgnEditorOpen());
    window.UpdateMenu();
    EXPECT_TRUE(window.Item("mnuViewPgnEditor")->isEnabled());
}

TEST_F(PgnEditorWindowTest, RevertDropsEditsAndRestoreBringsBackTheFileAsItWasOpened) {
    // Two projects whose files share a name keep their own backups.
    WebPage& first = AddProject("normal", {{"g.pgn", "[Event \"one\"]\n"}});
    frmPgnEdit& one = OpenEditor();
    WebPage& second = AddProject("normal", {{"g.pgn", "[Event \"two\"]\n"}});
    frmPgnEdit& two = OpenEditor();
    EXPECT_NE(SourceOf(first, 1).PgnBackup(), SourceOf(second, 1).PgnBackup());

    Type(two, "x");
    two.mnuFilesSave_Click();
    Type(two, "y");
    two.mnuFilesSave_Click();
    Type(two, "z");
    two.mnuFileRevert_Click();
    EXPECT_EQ(Text(two), "[Event \"two\"]\nxy");
    EXPECT_TRUE(p.boxes.empty());
    second.SetChanged(false);
    two.mnuFileRestore_Click();
    EXPECT_EQ(Text(two), "[Event \"two\"]\n");
    EXPECT_EQ(ReadBytes(SourceOf(second, 1).FilePath()), "[Event \"two\"]\n");
    EXPECT_TRUE(second.Changed());
    one.mnuFileRestore_Click();
    EXPECT_EQ(ReadBytes(SourceOf(first, 1).FilePath()), "[Event \"one\"]\n");
}

TEST_F(PgnEditorWindowTest, UnsavedEditsAreAskedAboutBeforeTheEditorOrItsProjectCloses) {
    WebPage& page = AddProject("normal", {{"club.pgn", ThreePlayerGames()}});
    const std::string path = SourceOf(page, 1).FilePath();
    frmPgnEdit& editor = OpenEditor();
    QPointer<frmPgnEdit> alive(&editor);
    Type(editor, "edit");

    p.ExpectBox(MsgResult::Cancel, "Kordane");
    editor.Item("mnuFileClose")->trigger();
    Settle();
    ASSERT_TRUE(alive);
    EXPECT_EQ(p.boxes.back().text, "Save changes to club.pgn?");
    p.ExpectBox(MsgResult::Cancel, "Kordane");
    EXPECT_FALSE(pgnTextServices().unloadPgnEditor(page.Key()));
    p.ExpectBox(MsgResult::Cancel, "Kordane");
    EXPECT_FALSE(QuerySavePgnEditors());
    ASSERT_TRUE(alive);
    EXPECT_TRUE(page.PgnEditorOpen());

    // A save that fails keeps the editor open with its text unsaved.
    fs::rename(fs::path(path).parent_path(), fs::path(path).parent_path().string() + "-gone");
    page.SetChanged(false);
    p.ExpectBox(MsgResult::Yes, "Kordane");
    p.ExpectBox(MsgResult::OK);   // the save's own error box
    editor.Item("mnuFileClose")->trigger();
    Settle();
    ASSERT_TRUE(alive);
    EXPECT_TRUE(editor.Modified());
    EXPECT_FALSE(page.Changed());
    fs::rename(fs::path(path).parent_path().string() + "-gone", fs::path(path).parent_path());

    p.ExpectBox(MsgResult::Yes, "Kordane");
    EXPECT_TRUE(pgnTextServices().unloadPgnEditor(page.Key()));
    Settle();
    EXPECT_FALSE(alive);
    EXPECT_EQ(ReadBytes(path), ThreePlayerGames() + "edit");
    EXPECT_FALSE(page.PgnEditorOpen() || bPgnEditActive);
    window.UpdateMenu();
    EXPECT_TRUE(window.Item("mnuViewPgnEditor")->isEnabled());

    frmPgnEdit& again = OpenEditor();
    QPointer<frmPgnEdit> next(&again);
    Type(again, "dropped");
    p.ExpectBox(MsgResult::No, "Kordane");
    again.Item("mnuFileClose")->trigger();
    Settle();
    EXPECT_FALSE(next);
    EXPECT_EQ(ReadBytes(path), ThreePlayerGames() + "edit");
}

TEST_F(PgnEditorWindowTest, ClosingTheProgramAsksAboutUnsavedEditsOnceAndCancelKeepsItOpen) {
    WebPage& page = AddProject("normal", {{"club.pgn", ThreePlayerGames()}});
    frmPgnEdit& editor = OpenEditor();
    QPointer<frmPgnEdit> alive(&editor);
    Type(editor, "edit");
    RegisterPgnEditor();   // registered again, the question is still asked once

    p.ExpectBox(MsgResult::Cancel, "Kordane");
    const size_t before = p.boxes.size();
    EXPECT_FALSE(window.close());
    Settle();
    ASSERT_TRUE(alive);
    ASSERT_EQ(p.boxes.size(), before + 1);
    EXPECT_EQ(p.boxes.back().text, "Save changes to club.pgn?");
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(editor.Modified());
    EXPECT_EQ(ReadBytes(SourceOf(page, 1).FilePath()), ThreePlayerGames());
}

TEST_F(PgnEditorWindowTest, KeysSaveAndCloseTheActiveEditorWhileTheMainWindowGivesWay) {
    WebPage& page = AddProject("normal", {{"club.pgn", ThreePlayerGames()}});
    frmPgnEdit& editor = OpenEditor();
    QPointer<frmPgnEdit> alive(&editor);
    EXPECT_TRUE(window.Item("mnuFileSave")->shortcut().isEmpty());
    Type(editor, "x");
    PressKey(editor.rtbText, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(ReadBytes(SourceOf(page, 1).FilePath()), ThreePlayerGames() + "x");
    PressKey(editor.rtbText, Qt::Key_Q, Qt::ControlModifier);
    Settle();
    EXPECT_FALSE(alive);
    EXPECT_EQ(window.Item("mnuFileSave")->shortcut(), QKeySequence("Ctrl+S"));
    EXPECT_EQ(window.Item("mnuFileExit")->shortcut(), QKeySequence("Ctrl+Q"));
}

TEST_F(PgnEditorWindowTest, MarkupAndPlayerTagsGoIntoTheTextAtTheCaret) {
    WebPage& page = AddProject("normal", {{"club.pgn", ThreePlayerGames()}});
    frmPgnEdit& editor = OpenEditor();

    // Without player information the update asks for it first.
    SourceOf(page, 1).Players().Clear();
    p.ExpectBox(MsgResult::OK, "No Player Information");
    editor.Item("mnuPlayersTags(0)")->trigger();
    EXPECT_EQ(Text(editor), ThreePlayerGames());
    SourceOf(page, 1).MakePlayerList();
    SourceOf(page, 1).Players().Find("Anand")->SetElo("2750");
    editor.showEventChooser = [] { sDialogResult = "Club"; };
    editor.Item("mnuPlayersTags(1)")->trigger();
    EXPECT_NE(Text(editor).find("[Result \"1-0\"]\n[BlackElo \"2750\"]\n\n1. e4"), std::string::npos);
    EXPECT_EQ(Text(editor).find("[WhiteElo"), std::string::npos);   // the other event's game
    EXPECT_TRUE(editor.Modified());

    editor.rtbText->moveCursor(QTextCursor::Start);
    editor.dialogs.showInput = [] {
        sInputText = "Lee";
        sInputPrompt = "Norway";
    };
    editor.Item("mnuAnnoInsertTag")->trigger();
    EXPECT_TRUE(StartsWith(Text(editor), "[Annotator \"Lee\"]\n[AnnoCountry \"Norway\"]\n[Event \"Club\"]"));

    // A selection is replaced; a cancelled set-up leaves it in place.
    editor.rtbText->Select(0, 17);
    editor.dialogs.showDiagram = [] { sDialogResult = ""; };
    editor.Item("mnuStartPosSetup")->trigger();
    EXPECT_EQ(FromQt(editor.rtbText->SelectedText()), "[Annotator \"Lee\"]");
    editor.dialogs.showDiagram = [] { sDialogResult = sDialogMode == "fen" ? "[SetUp \"1\"]\n" : ""; };
    editor.Item("mnuStartPosSetup")->trigger();
    EXPECT_TRUE(StartsWith(Text(editor), "[SetUp \"1\"]\n\n[AnnoCountry"));
}

// The update puts back only what it changes: each change reaches the
// document as an edit of its own, as a user's would, and the text between
// games far apart, characters beyond 16 bits included, stays as it was.
TEST_F(PgnEditorWindowTest, TheTagsUpdateChangesOnlyTheStretchesItWritesInto) {
    auto game = [](const std::string& white, const std::string& black, const std::string& extra,
                   const std::string& moves) {
        return "[White \"" + white + "\"]\r\n[Black \"" + black + "\"]\r\n[Result \"1-0\"]\r\n" + extra +
               "\r\n" + moves + " 1-0\r\n\r\n";
    };
    auto lf = [](std::string text) {
        text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
        return text;
    };
    std::string between;
    for (int i = 0; i < 300; ++i)
        between += game("Ng " + std::to_string(i), "Ox", "", "1. e4 {\xF0\x9D\x84\x9E \xE2\x99\x94 \xC3\xA5 \xF0\x9F\x98\x80}");
    const std::string first = game("\xC3\x85sa", "Ox", "", "1. d4");
    const std::string last = game("Ng 7", "Bo", "[BlackElo \"2000\"]\r\n", "1. c4");
    WebPage& page = AddProject("normal", {{"far.pgn", first + between + last}});
    frmPgnEdit& editor = OpenEditor();
    Pgn& source = SourceOf(page, 1);
    source.MakePlayerList();
    source.Players().Find("\xC3\x85sa")->SetCountryCode("SWE");
    source.Players().Find("Bo")->SetTitle("FM");
    source.Players().Find("Bo")->SetElo("2100");

    std::vector<std::array<int, 3>> changes;   // from, removed, added
    QObject watcher;
    QObject::connect(editor.rtbText->document(), &QTextDocument::contentsChange, &watcher,
                     [&changes](int from, int removed, int added) { changes.push_back({from, removed, added}); });
    p.ExpectBox(MsgResult::Yes, "Replace?");
    editor.Item("mnuPlayersTags(0)")->trigger();

    std::string expected = lf(first + between + last);
    const std::string resultLine = "[Result \"1-0\"]\n";
    expected.replace(expected.rfind("2000"), 4, "2100");
    expected.insert(expected.rfind(resultLine) + resultLine.size(), "[BlackTitle \"FM\"]\n");
    expected.insert(expected.find(resultLine) + resultLine.size(), "[WhiteCountry \"SWE\"]\n");
    EXPECT_EQ(Text(editor), expected);
    // Each change as removed and added characters, whatever the order of their reports.
    std::vector<std::pair<int, int>> sizes;
    for (const auto& change : changes) sizes.emplace_back(change[1], change[2]);
    std::sort(sizes.begin(), sizes.end());
    EXPECT_EQ(sizes, (std::vector<std::pair<int, int>>{{0, 18}, {0, 21}, {4, 4}}));
    EXPECT_TRUE(editor.Modified());
}

// An update with nothing to write leaves the document as it was, its undo
// history and its unmodified state too.
TEST_F(PgnEditorWindowTest, ATagsUpdateThatChangesNothingLeavesTheDocumentAlone) {
    const std::string text = "[White \"Ann\"]\n[Black \"Bo\"]\n[Result \"*\"]\n[WhiteElo \"2400\"]\n\n*\n";
    WebPage& page = AddProject("normal", {{"same.pgn", text}});
    frmPgnEdit& editor = OpenEditor();
    SourceOf(page, 1).MakePlayerList();
    SourceOf(page, 1).Players().Find("Ann")->SetElo("2400");
    QTextDocument* document = editor.rtbText->document();
    for (const bool typed : {false, true}) {
        SCOPED_TRACE(typed ? "after typing" : "as opened");
        if (typed) Type(editor, "x");
        const int revision = document->revision();
        const int undoSteps = document->availableUndoSteps();
        const bool modified = editor.Modified();
        editor.Item("mnuPlayersTags(0)")->trigger();
        EXPECT_EQ(document->revision(), revision);
        EXPECT_EQ(document->availableUndoSteps(), undoSteps);
        EXPECT_EQ(editor.Modified(), modified);
    }
    document->undo();
    EXPECT_EQ(Text(editor), text);
    EXPECT_TRUE(p.boxes.empty());
}

// Two games of Anand's, Windows-1252 with mixed line ends; his Elo differs
// in the first and is missing in the second.
const std::string kAnandsGames =
        "[Event \"Club\"]\r\n[White \"M\xF8ller\"]\r\n[Black \"Anand\"]\n[Result \"1-0\"]\r\n"
        "[BlackElo \"2700\"]\r\n\r\n1. e4 {\x80 good} e5\r2. Nf3 1-0\r\n\r\n"
        "[Event \"Club\"]\n[White \"Anand\"]\r\n[Black \"M\xF8ller\"]\r\n[Result \"0-1\"]\n\n1. d4 d5 0-1\r\n";

// The bytes of those games once the tags update has given Anand 2750.
std::string WithAnandAt2750(std::string bytes) {
    bytes.replace(bytes.find("2700"), 4, "2750");
    bytes.insert(bytes.rfind("[Result \"0-1\"]\n") + 15, "[WhiteElo \"2750\"]\r\n");
    return bytes;
}

// Typing, then the tags update, which adds tags in two games and replaces a
// value: one Ctrl+Z takes back the whole update, the next the typing, and
// redo brings them back. Each save between writes the file's own bytes
// around what the text holds then (Windows-1252, mixed line ends).
TEST_F(PgnEditorWindowTest, UndoTakesBackTheTagsUpdateWholeAndTheTypingBeforeIt) {
    const std::string opened = kAnandsGames;
    std::string typed = opened;
    typed.insert(typed.find("\n[Result"), "x");
    const std::string updated = WithAnandAt2750(typed);
    WebPage& page = AddProject("normal", {{"club.pgn", opened}});
    frmPgnEdit& editor = OpenEditor();
    QWidget* focus = QApplication::focusWidget();
    ASSERT_EQ(focus, editor.rtbText);
    const std::string openedText = Text(editor);
    PressKey(focus, Qt::Key_Home, Qt::ControlModifier);
    PressKey(focus, Qt::Key_Down);
    PressKey(focus, Qt::Key_Down);
    PressKey(focus, Qt::Key_End);
    TypeKeys(focus, "x");
    const std::string typedText = Text(editor);
    SourceOf(page, 1).MakePlayerList();
    SourceOf(page, 1).Players().Find("Anand")->SetElo("2750");
    p.ExpectBox(MsgResult::Yes, "Replace?");
    editor.Item("mnuPlayersTags(0)")->trigger();
    const std::string updatedText = Text(editor);
    ASSERT_NE(updatedText, typedText);

    const struct {
        const char* step;
        int key;
        Qt::KeyboardModifiers modifiers;
        const std::string& text;
        const std::string& bytes;   // saved
    } steps[] = {
            {"undo the update", Qt::Key_Z, Qt::ControlModifier, typedText, typed},
            {"redo it", Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, updatedText, updated},
            {"undo it again", Qt::Key_Z, Qt::ControlModifier, typedText, typed},
            {"undo the typing", Qt::Key_Z, Qt::ControlModifier, openedText, opened},
    };
    for (const auto& s : steps) {
        PressKey(focus, s.key, s.modifiers);
        EXPECT_EQ(Text(editor), s.text) << s.step;
        PressKey(focus, Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(ReadBytes(SourceOf(page, 1).FilePath()), s.bytes) << s.step;
    }
}

// One Ctrl+Z takes back the whole tags update whether or not the file was
// saved since: the save leaves the undo history as it was, and the next save
// writes the file as it was opened, byte for byte.
TEST_F(PgnEditorWindowTest, OneUndoTakesBackTheTagsUpdateAlsoAfterASave) {
    const std::string opened = kAnandsGames;
    const std::string updated = WithAnandAt2750(opened);
    WebPage& page = AddProject("normal", {{"club.pgn", opened}});
    frmPgnEdit& editor = OpenEditor();
    QWidget* focus = QApplication::focusWidget();
    ASSERT_EQ(focus, editor.rtbText);
    const std::string openedText = Text(editor);
    const std::string path = SourceOf(page, 1).FilePath();
    for (const bool saveBetween : {false, true}) {
        SCOPED_TRACE(saveBetween ? "saved between" : "not saved between");
        SourceOf(page, 1).MakePlayerList();
        SourceOf(page, 1).Players().Find("Anand")->SetElo("2750");
        p.ExpectBox(MsgResult::Yes, "Replace?");
        editor.Item("mnuPlayersTags(0)")->trigger();
        ASSERT_NE(Text(editor), openedText);
        if (saveBetween) {
            PressKey(focus, Qt::Key_S, Qt::ControlModifier);
            ASSERT_EQ(ReadBytes(path), updated);
        }
        PressKey(focus, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Text(editor), openedText);
        PressKey(focus, Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(ReadBytes(path), opened);
    }
}

// A season of club games as the tags update meets it in a large file: lines
// that many games hold alike (event, site, ratings, the same opening),
// Windows-1252, line ends CR LF and, every third run of four games, LF. Each
// of 400 players plays White in some games and Black in others. The games of
// the players updated(player) says have a title "GM" added behind the Result
// line (with CR LF, the file's most frequent line end) or, without titles,
// the rating "985" in place of "2400".
std::string SeasonGames(const std::function<bool(int)>& updated = [](int) { return false; }, bool titles = false) {
    std::string text;
    for (int game = 0; game < 1500; ++game) {
        const std::string eol = game / 4 % 3 == 2 ? "\n" : "\r\n";
        const int white = game % 400, black = (game * 7 + 3) % 400;
        auto line = [&](const std::string& content) { text += content + eol; };
        line("[Event \"Club\"]");
        line("[Site \"Tr\xF8ndelag\"]");
        line("[White \"Player " + std::to_string(white) + "\"]");
        line("[Black \"Player " + std::to_string(black) + "\"]");
        line("[Result \"1-0\"]");
        if (titles && updated(white)) text += "[WhiteTitle \"GM\"]\r\n";
        if (titles && updated(black)) text += "[BlackTitle \"GM\"]\r\n";
        line(std::string("[WhiteElo \"") + (!titles && updated(white) ? "985" : "2400") + "\"]");
        line(std::string("[BlackElo \"") + (!titles && updated(black) ? "985" : "2400") + "\"]");
        line("");
        line("1. e4 e5 2. Nf3 {\x80 good} 1-0");
        line("");
    }
    return text;
}

// Empty when the bytes are those wanted, else where they first differ, briefly.
std::string Difference(const std::string& bytes, const std::string& wanted) {
    const auto [at, _] = std::mismatch(bytes.begin(), bytes.end(), wanted.begin(), wanted.end());
    if (at == bytes.end() && bytes.size() == wanted.size()) return "";
    const size_t from = size_t(at - bytes.begin());
    return "from byte " + std::to_string(from) + ": \"" + bytes.substr(from, 40) + "\" instead of \"" +
           wanted.substr(from, 40) + "\"";
}

// The tags update over a few, many or all games of a large file, adding
// lines or replacing values: one Ctrl+Z takes it back whether or not the file
// was saved since, Ctrl+Shift+Z brings it back, and each save writes every
// line the text holds with its own bytes, line end and all.
TEST_F(PgnEditorWindowTest, UndoAndRedoOfTheTagsUpdateKeepEveryLinesBytesAlsoAfterASave) {
    const struct {
        const char* shape;
        std::function<bool(int)> updated;   // the players updated
        bool titles;   // a title added, else the rating replaced
    } shapes[] = {
            {"one player's title added", [](int player) { return player == 17; }, true},
            {"one player's rating replaced", [](int player) { return player == 17; }, false},
            {"every tenth player's title added", [](int player) { return player % 10 == 0; }, true},
            {"every tenth player's rating replaced", [](int player) { return player % 10 == 0; }, false},
            {"every player's title added", [](int) { return true; }, true},
            {"every player's rating replaced", [](int) { return true; }, false},
    };
    const std::string opened = SeasonGames();
    for (const auto& shape : shapes) {
        SCOPED_TRACE(shape.shape);
        const std::string updated = SeasonGames(shape.updated, shape.titles);
        WebPage& page = AddProject("normal", {{"season.pgn", opened}});
        frmPgnEdit& editor = OpenEditor();
        QWidget* focus = QApplication::focusWidget();
        ASSERT_EQ(focus, editor.rtbText);
        const std::string path = SourceOf(page, 1).FilePath();
        SourceOf(page, 1).MakePlayerList();
        for (int player = 0; player < 400; ++player) {
            if (!shape.updated(player)) continue;
            Player& values = *SourceOf(page, 1).Players().Find("Player " + std::to_string(player));
            shape.titles ? values.SetTitle("GM") : values.SetElo("985");
        }
        auto update = [&] {
            if (!shape.titles) p.ExpectBox(MsgResult::Yes, "Replace?");
            editor.Item("mnuPlayersTags(0)")->trigger();
        };
        auto pressAndSave = [&](int key, Qt::KeyboardModifiers modifiers) {
            PressKey(focus, key, modifiers);
            PressKey(focus, Qt::Key_S, Qt::ControlModifier);
            return ReadBytes(path);
        };

        update();
        EXPECT_EQ(Difference(pressAndSave(Qt::Key_Z, Qt::ControlModifier), opened), "") << "not saved between";
        update();
        PressKey(focus, Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(Difference(ReadBytes(path), updated), "") << "saved";
        EXPECT_EQ(Difference(pressAndSave(Qt::Key_Z, Qt::ControlModifier), opened), "") << "undone after the save";
        EXPECT_EQ(Difference(pressAndSave(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier), updated), "")
                << "redone";
        editor.Item("mnuFileClose")->trigger();
        Settle();
    }
}

}  // namespace

namespace {

TEST_F(PgnEditorWindowTest, TheToolbarAndThePlayersMenuReachTheActiveEditor) {
    WebPage& page = AddProject("normal", {{"club.pgn", ThreePlayerGames()}});
    frmPgnEdit& editor = OpenEditor();
    editor.rtbText->Select(0, 14);
    window.View().tbToolBar_ButtonClick("Cut");
    EXPECT_EQ(QApplication::clipboard()->text(), "[Event \"Club\"]");
    EXPECT_TRUE(StartsWith(Text(editor), "\n[White"));
    window.View().tbToolBar_ButtonClick("Save");
    EXPECT_EQ(ReadBytes(SourceOf(page, 1).FilePath()), Text(editor));

    editor.Item("mnuPlayersSupply")->trigger();
    ASSERT_NE(frmPlayers::Open(), nullptr);
    EXPECT_FALSE(frmPlayers::Open()->isModal());
    EXPECT_EQ(sDialogMode, "");
    QPointer<frmPlayers> players(frmPlayers::Open());
    editor.Item("mnuFileClose")->trigger();
    Settle();
    EXPECT_FALSE(players);
}

}  // namespace

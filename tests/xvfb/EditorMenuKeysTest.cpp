#include "EndToEndProgram.h"
#include "ScriptedPlatform.h"
#include "TestAppFolder.h"
#include "TestProjects.h"
#include "common/PlainTextArea.h"
#include "core/SharedState.h"
#include "main/MainDialogs.h"
#include "main/frmMain.h"
#include "pgneditor/frmPgnEdit.h"
#include "project/PgnFiles.h"
#include "project/WebPages.h"
#include "styles/Layouts.h"
#include "styles/Magazine.h"
#include "template/frmCommandPicker.h"
#include "template/frmHtmText.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The editors in the main window on the real display, under the window
// manager; keys go through the X server as a keyboard sends them.
class EditorMenuKeys : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureApplication();
        ResetSharedState();
        p.appPath = app.Path();
        cLayouts = std::make_shared<Layouts>();
        cWebPages = std::make_shared<WebPages>();
        RegisterPgnEditor();
        RegisterTemplateEditor();
        RegisterCommandPickers();
        window = std::make_unique<frmMain>();
        window->endProgram = [] {};
        window->show();
        window->activateWindow();
        ASSERT_TRUE(PumpUntil([this] { return window->isActiveWindow(); }, 10));
    }
    void TearDown() override {
        bAppClosing = true;   // the editors close without questions
        p.windows.clear();
        window->MdiArea()->closeAllSubWindows();
        Pump(50);
        window.reset();
        Pump(50);
        ResetSharedState();
    }

    // The editor opened, its text holding the focus with the caret at the start.
    template <class Editor>
    Editor& Focused(Editor* editor) {
        EXPECT_NE(editor, nullptr);
        editor->rtbText->setFocus();
        editor->rtbText->moveCursor(QTextCursor::Start);
        EXPECT_TRUE(PumpUntil([editor] { return QApplication::focusWidget() == editor->rtbText; }, 5));
        return *editor;
    }

    frmPgnEdit& OpenPgnEditor(const std::string& bytes) {
        WebPage& page = AddTestProject("normal");
        const std::string path = folder / "club.pgn";
        WriteBytes(path, bytes);
        auto files = std::make_unique<PgnFiles>();
        files->Add("club.pgn", path).SetFilePath(path);
        page.SetPgnFiles(std::move(files));
        lActivePgn = 1;
        window->UpdateMenu();
        window->Item("mnuViewPgnEditor")->trigger();
        return Focused(qobject_cast<frmPgnEdit*>(window->ActiveChild()));
    }

    frmHtmText& OpenTemplateEditor(const std::string& bytes) {
        WebPage& page = AddTestProject("magazine");
        const std::string path = folder / "mag.htm";
        WriteBytes(path, bytes);
        WriteBytes(path + ".bak", bytes);
        Magazine& mag = page.Magazine();
        mag.SetHtmlTemplate(path);
        mag.SetHtmlTemplateName("mag.htm");
        mag.SetOrigBackup(path + ".bak");
        mag.SetOrigText(bytes);
        mag.SetKey(page.Key());
        window->UpdateMenu();
        ShowMainDialog("frmHtmText", window.get());
        Pump(50);
        return Focused(dynamic_cast<frmHtmText*>(oHtmTextForm));
    }

    // Presses keys (xdotool's names, blank-separated) through the X server.
    static void Keys(const std::string& keys) {
        ASSERT_EQ(0, std::system(("xdotool key --delay 30 " + keys).c_str())) << keys;
        Pump(100);
    }

    // Clicks the main window's menu bar entry with the mouse.
    void ClickMainMenu(const char* name) {
        QMenuBar* bar = window->menuBar();
        const QPoint at = bar->mapToGlobal(bar->actionGeometry(window->Item(name)).center());
        ASSERT_EQ(0, std::system(("xdotool mousemove " + std::to_string(at.x()) + " " + std::to_string(at.y()) +
                                  " click 1").c_str()));
        Pump(100);
    }

    // What is open: "" without a menu, else whose menu ("editor" or "main"),
    // its name and its active item, as "editor mnuFiles mnuFilesSave".
    static std::string Open(const QWidget& editor) {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return "";
        std::string owner = "main";
        for (QWidget* w = menu; w; w = w->parentWidget())
            if (w == &editor) owner = "editor";
        const QAction* item = menu->activeAction();
        return owner + " " + menu->objectName().toStdString() + " " +
               (item ? item->objectName().toStdString() : std::string("(none)"));
    }

    // Presses keys and waits until what is open is expected.
    static void Expect(const QWidget& editor, const std::string& keys, const std::string& expected) {
        Keys(keys);
        PumpUntil([&] { return Open(editor) == expected; }, 3);
        EXPECT_EQ(expected, Open(editor)) << "after " << keys;
    }

    // Runs act on the next modal dialog (its caption) once it holds the focus;
    // the caption stays empty when none came.
    void WhenModal(std::string& caption, std::function<void()> act) {
        auto* timer = new QTimer(window.get());
        QObject::connect(timer, &QTimer::timeout, [timer, &caption, act] {
            QWidget* modal = QApplication::activeModalWidget();
            QWidget* focus = QApplication::focusWidget();
            if (!modal || !focus || !(focus == modal || modal->isAncestorOf(focus))) return;
            timer->stop();
            timer->deleteLater();
            caption = modal->windowTitle().toStdString();
            act();
        });
        timer->start(20);
    }

    TestAppFolder app{true};
    TempDir folder;
    ScriptedPlatform p;
    std::unique_ptr<frmMain> window;
};

// Keys pressed, then what is open (see Open).
struct Step {
    const char* keys;
    const char* open;
};

const char* const kGame = "[Event \"Club\"]\n[White \"Lind\"]\n[Black \"Berg\"]\n[Result \"1-0\"]\n\n1. e4 1-0\n";

// Alt and a letter in the PGN editor open its menus as a menu bar does from
// the keyboard, whatever the main window's menus did before; letters it has
// no menu for open the main window's; Escape gives the keys back to the text.
TEST_F(EditorMenuKeys, PgnEditorMenusWorkFromTheKeyboard) {
    frmPgnEdit& editor = OpenPgnEditor(kGame);
    const Step steps[] = {{"alt+a", "editor mnuAnnotator mnuAnnoInsertTag"},
                 {"Down", "editor mnuAnnotator mnuAnnoSingle"},
                 {"Right", "editor mnuStartPos mnuStartPosPreset"},
                 {"Left Left", "editor mnuPlayerInfo mnuPlayersSupply"},
                 {"Escape", ""},
                 {"alt+w", "main mnuWindow mnuWindowCascade"},
                 {"Escape", ""},
                 {"alt+f", "editor mnuFiles mnuFilesSave"},
                 {"Escape", ""},
                 {"alt+v", "main mnuView mnuViewToolbar"},
                 {"Escape", ""},
                 {"alt", ""},   // Alt alone hands the keys to a menu bar
                 {"alt+f", "editor mnuFiles mnuFilesSave"},
                 {"Escape", ""},
                 {"alt+x", ""}};   // no menu has it
    for (const Step& s : steps) Expect(editor, s.keys, s.open);
    EXPECT_EQ(editor.rtbText, QApplication::focusWidget());

    // A menu opened with the mouse and closed with Escape leaves the keys with the editor too.
    ClickMainMenu("mnuPage");
    EXPECT_EQ("main mnuPage (none)", Open(editor));
    Expect(editor, "Escape", "");
    Expect(editor, "alt+f", "editor mnuFiles mnuFilesSave");
    Expect(editor, "Escape", "");
    EXPECT_EQ(kGame, editor.rtbText->PlainText().toStdString()) << "no key reached the text";

    // Return runs the active item: the annotator's name is asked for.
    std::string caption;
    WhenModal(caption, [] { std::system("xdotool type Lee && xdotool key Return"); });
    Keys("alt+a Return");
    PumpUntil([&] { return !caption.empty() && !QApplication::activeModalWidget(); }, 10);
    // Game Caption has no menu: it runs on its key, and Return answers its dialog.
    std::string captionDialog;
    WhenModal(captionDialog, [] { std::system("xdotool type Mate && xdotool key Return"); });
    Keys("alt+g");
    PumpUntil([&] { return !captionDialog.empty() && !QApplication::activeModalWidget(); }, 10);
    EXPECT_EQ("Game Caption", captionDialog);
    const std::string tags = "[Annotator \"Lee\"]\n[Caption \"Mate\"]\n";
    EXPECT_EQ(tags + kGame, editor.rtbText->PlainText().toStdString());

    // The keys are the text's again.
    Keys("x");
    EXPECT_EQ(tags + "x" + kGame, editor.rtbText->PlainText().toStdString());
    EXPECT_EQ(1, cWebPages->Count());
    EXPECT_TRUE(p.boxes.empty());
}

// The template editor has no View or Help menu: their keys open the main
// window's. Its own Window menu comes first, and Date&time runs on its key.
TEST_F(EditorMenuKeys, TemplateEditorLeavesTheKeysItLacksToTheMainMenus) {
    frmHtmText& editor = OpenTemplateEditor("<p>News</p>\r\n");
    const Step steps[] = {{"alt+v", "main mnuView mnuViewToolbar"},
                 {"Escape", ""},
                 {"alt+h", "main mnuHelp mnuHelpKordane"},
                 {"Escape", ""},
                 {"alt+w", "editor mnuWindow mnuWindowCascade"},
                 {"Right", "editor mnuFormat mnuFormatBold"},
                 {"Escape", ""}};
    for (const Step& s : steps) Expect(editor, s.keys, s.open);
    std::string picker;
    WhenModal(picker, [] { std::system("xdotool key Escape"); });
    Keys("alt+t");
    PumpUntil([&] { return !picker.empty() && !QApplication::activeModalWidget(); }, 10);
    EXPECT_EQ("Datetime", picker);
    EXPECT_EQ("<p>News</p>\n", editor.rtbText->PlainText().toStdString()) << "no key reached the text";
}

}  // namespace

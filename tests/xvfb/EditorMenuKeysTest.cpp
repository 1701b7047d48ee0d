#include "EndToEndProgram.h"
#include "ScriptedPlatform.h"
#include "TestAppFolder.h"
#include "TestProjects.h"
#include "common/PlainTextArea.h"
#include "core/SharedState.h"
#include "main/MainDialogs.h"
#include "main/MainProjectDialogs.h"
#include "main/WindowLinks.h"
#include "main/frmMain.h"
#include "pgneditor/frmPgnEdit.h"
#include "project/PgnFiles.h"
#include "project/WebPages.h"
#include "styles/Layouts.h"
#include "styles/Magazine.h"
#include "template/frmHtmText.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The editors and dialogs of the main window, its windows linked as the
// program links them, on the real display under the window manager; keys go
// through the X server as a keyboard sends them.
class EditorMenuKeys : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureApplication();
        ResetSharedState();
        p.appPath = app.Path();
        cLayouts = std::make_shared<Layouts>();
        cWebPages = std::make_shared<WebPages>();
        window = std::make_unique<frmMain>();
        window->endProgram = [] {};
        dialogs = std::make_unique<MainProjectDialogs>(*window);
        LinkWindows(*window, *dialogs);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(PumpUntil([this] { return window->isActiveWindow(); }, 60));
    }
    void TearDown() override {
        bAppClosing = true;   // the editors close without questions
        p.windows.clear();
        window->MdiArea()->closeAllSubWindows();
        Pump(50);
        SetProjectDialogs(nullptr);
        dialogs.reset();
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
        EXPECT_TRUE(PumpUntil([editor] { return QApplication::focusWidget() == editor->rtbText; }, 30));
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
        // Every key sent is in once the server has answered a round trip.
        QGuiApplication::sync();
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

    // What is open: whose menu ("editor" or "main"), its name and its
    // active item, as "editor mnuFiles mnuFilesSave"; without a menu, the
    // bar that holds the keys and its highlighted entry, as "editor bar
    // mnuFiles"; else "".
    static std::string Open() {
        auto owner = [](const QWidget* w) {
            for (; w; w = w->parentWidget())
                if (qobject_cast<const QMdiSubWindow*>(w)) return std::string("editor ");
            return std::string("main ");
        };
        auto name = [](const QAction* item) {
            return item ? item->objectName().toStdString() : std::string("(none)");
        };
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
            return owner(menu) + menu->objectName().toStdString() + " " + name(menu->activeAction());
        if (auto* bar = qobject_cast<QMenuBar*>(QApplication::focusWidget()))
            return owner(bar) + "bar " + name(bar->activeAction()) + (ShownChosen(*bar) ? "" : " unseen");
        return "";
    }

    // The bar's chosen entry is drawn chosen on the screen, as the X server
    // shows it: mostly in the highlight colour.
    static bool ShownChosen(QMenuBar& bar) {
        if (!bar.activeAction()) return false;
        const QRect entry = bar.actionGeometry(bar.activeAction());
        const QPoint at = bar.mapToGlobal(entry.topLeft());
        const QImage shown = bar.screen()->grabWindow(0, at.x(), at.y(), entry.width(), entry.height()).toImage();
        const QRgb highlight = bar.palette().color(QPalette::Highlight).rgb() & RGB_MASK;
        int hits = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) hits += (shown.pixel(x, y) & RGB_MASK) == highlight;
        return hits * 2 > shown.width() * shown.height();
    }

    // Presses keys and waits until what is open is expected.
    static void Expect(const std::string& keys, const std::string& expected) {
        Keys(keys);
        PumpUntil([&] { return Open() == expected; }, 30);
        EXPECT_EQ(expected, Open()) << "after " << keys;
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
    std::unique_ptr<MainProjectDialogs> dialogs;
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
                 {"alt", "editor bar mnuFiles"},   // Alt alone hands the keys to the editor's bar
                 {"alt+f", "editor mnuFiles mnuFilesSave"},
                 {"Escape", ""},
                 {"alt+x", ""}};   // no menu has it
    for (const Step& s : steps) Expect(s.keys, s.open);
    EXPECT_EQ(editor.rtbText, QApplication::focusWidget());

    // A menu opened with the mouse and closed with Escape leaves the keys with the editor too.
    ClickMainMenu("mnuPage");
    EXPECT_EQ("main mnuPage (none)", Open());
    Expect("Escape", "");
    Expect("alt+f", "editor mnuFiles mnuFilesSave");
    Expect("Escape", "");
    EXPECT_EQ(kGame, editor.rtbText->PlainText().toStdString()) << "no key reached the text";

    // Return runs the active item: the annotator's name is asked for.
    std::string caption;
    WhenModal(caption, [] { std::system("xdotool type Lee && xdotool key Return"); });
    Keys("alt+a Return");
    PumpUntil([&] { return !caption.empty() && !QApplication::activeModalWidget(); }, 60);
    // Game Caption has no menu: it runs on its key, and Return answers its dialog.
    std::string captionDialog;
    WhenModal(captionDialog, [] { std::system("xdotool type Mate && xdotool key Return"); });
    Keys("alt+g");
    PumpUntil([&] { return !captionDialog.empty() && !QApplication::activeModalWidget(); }, 60);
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
    for (const Step& s : steps) Expect(s.keys, s.open);
    std::string picker;
    WhenModal(picker, [] { std::system("xdotool key Escape"); });
    Keys("alt+t");
    PumpUntil([&] { return !picker.empty() && !QApplication::activeModalWidget(); }, 60);
    EXPECT_EQ("Datetime", picker);
    EXPECT_EQ("<p>News</p>\n", editor.rtbText->PlainText().toStdString()) << "no key reached the text";
}

// Alt alone and F10 give the keys to the active editor's own bar, its first
// entry highlighted: letters then open its menus, letters it has no menu
// for do nothing, and Escape, or the key once more, gives the keys back to
// the text. No key reaches the text nor a menu of the main window.
TEST_F(EditorMenuKeys, LoneAltAndF10GiveTheKeysToTheEditorsOwnBar) {
    // Where the keys are pressed: the main window before any editor opens,
    // then the PGN editor, then the template editor with the PGN editor
    // open behind it.
    enum Where { MainWindow, PgnEditor, TemplateEditor };
    const struct {
        Where where;
        const char* keys;
        const char* open;
    } steps[] = {{MainWindow, "alt", "main bar mnuFile"},
                 {MainWindow, "Escape", ""},
                 {PgnEditor, "alt", "editor bar mnuFiles"},
                 {PgnEditor, "i o", "editor bar mnuFiles"},   // no entry has them
                 {PgnEditor, "a", "editor mnuAnnotator mnuAnnoInsertTag"},
                 {PgnEditor, "Escape", ""},
                 {PgnEditor, "F10", "editor bar mnuFiles"},
                 {PgnEditor, "p", "editor mnuPlayerInfo mnuPlayersSupply"},
                 {PgnEditor, "Escape", ""},
                 {PgnEditor, "alt", "editor bar mnuFiles"},
                 {PgnEditor, "Escape", ""},
                 {PgnEditor, "F10", "editor bar mnuFiles"},
                 {PgnEditor, "F10", ""},
                 {PgnEditor, "alt", "editor bar mnuFiles"},
                 {PgnEditor, "alt", ""},
                 {TemplateEditor, "alt", "editor bar mnuFiles"},
                 {TemplateEditor, "i", "editor mnuInsert mnuInsertParagraph"},
                 {TemplateEditor, "Escape", ""},
                 {TemplateEditor, "alt o", "editor mnuFormat mnuFormatBold"},
                 {TemplateEditor, "Escape", ""},
                 {TemplateEditor, "F10 c", "editor mnuCrosstable mnuCrossInsert"},
                 {TemplateEditor, "Escape", ""},
                 {TemplateEditor, "alt a", "editor bar mnuFiles"},
                 {TemplateEditor, "Escape", ""}};
    PlainTextArea* text = nullptr;
    std::string before;
    // The keys are the text's again: a letter lands at the caret, and no key before did.
    auto typeIntoText = [&] {
        if (!text) return;
        EXPECT_EQ(text, QApplication::focusWidget());
        EXPECT_EQ(before, text->PlainText().toStdString()) << "no key reached the text";
        Keys("x");
        EXPECT_EQ("x" + before, text->PlainText().toStdString());
    };
    Where at = MainWindow;
    for (const auto& s : steps) {
        if (s.where != at) {
            typeIntoText();
            at = s.where;
            text = at == PgnEditor ? OpenPgnEditor(kGame).rtbText : OpenTemplateEditor("<p>News</p>\r\n").rtbText;
            before = text->PlainText().toStdString();
        }
        Expect(s.keys, s.open);
    }
    typeIntoText();
    EXPECT_EQ(2, cWebPages->Count());
    EXPECT_TRUE(p.boxes.empty());
}

// In a dialog, Alt and a letter that no control has types nothing into the
// text box that has the focus, whether text in it is selected or not.
TEST_F(EditorMenuKeys, AltKeysThatNoControlTakesTypeNothingInDialogs) {
    const struct {
        const char* command;
        const char* box;
        const char* keys;
    } dialogs[] = {
            {"mnuPageRedirect", "txtRedirect", "alt+q alt+x alt+shift+z alt+1 ctrl+a alt+q"},
            {"mnuPageVitals", "txtPathHtml", "alt+l alt+g ctrl+a alt+l alt+g"},
    };
    AddTestProject("normal");
    window->UpdateMenu();
    const std::string typed = "site/ns4.htm";
    for (const auto& d : dialogs) {
        std::string caption, shown;
        WhenModal(caption, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            auto* box = dialog->findChild<QLineEdit*>(d.box);
            ASSERT_NE(box, nullptr) << d.box;
            box->setFocus();
            PumpUntil([box] { return QApplication::focusWidget() == box; }, 30);
            std::system(("xdotool type --delay 30 " + typed + " && xdotool key --delay 30 " + d.keys).c_str());
            // The keys are with the X server once xdotool returns: the text
            // shows once they have come through, and a round trip to the
            // server brings in any still on their way.
            PumpUntil([&] { return box->text().toStdString() == typed; }, 30);
            QGuiApplication::sync();
            Pump(100);
            shown = box->text().toStdString();
            dialog->findChild<QAbstractButton*>("cmdCancel")->click();
        });
        window->Item(d.command)->trigger();
        PumpUntil([&] { return !caption.empty() && !QApplication::activeModalWidget(); }, 60);
        EXPECT_FALSE(caption.empty()) << d.command << " showed no dialog";
        EXPECT_EQ(typed, shown) << d.command;
    }
}

}  // namespace

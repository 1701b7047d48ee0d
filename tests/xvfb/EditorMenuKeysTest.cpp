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
#include "platform/QtPlatform.h"
#include "project/PgnFiles.h"
#include "project/WebPages.h"
#include "styles/Layouts.h"
#include "styles/Magazine.h"
#include "template/frmHtmText.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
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
#include <ostream>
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

    frmPgnEdit& OpenPgnEditor(const std::string& bytes, const std::string& kind = "normal") {
        WebPage& page = AddTestProject(kind);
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
        const QPoint at = Native(bar, bar->actionGeometry(window->Item(name)).center());
        ASSERT_EQ(0, std::system(("xdotool mousemove " + std::to_string(at.x()) + " " + std::to_string(at.y()) +
                                  " click 1").c_str()));
        Pump(100);
    }

    // Clicks the editor's text with the mouse where its caret is.
    static void ClickAtCaret(PlainTextArea& text) {
        const QPoint at = Native(text.viewport(), text.cursorRect().center());
        ASSERT_EQ(0, std::system(("xdotool mousemove " + std::to_string(at.x()) + " " + std::to_string(at.y()) +
                                  " click 1").c_str()));
        Pump(100);
    }

    // What is open: whose menu ("editor" or "main"), its name and its
    // active item, as "editor mnuFiles mnuFilesSave"; without a menu, the
    // bar that holds the keys and its highlighted entry, as "editor bar
    // mnuFiles"; else an entry some bar still shows highlighted, as "editor
    // lit mnuColumn"; else "".
    static std::string Open() {
        auto name = [](const QAction* item) {
            return item ? item->objectName().toStdString() : std::string("(none)");
        };
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
            return Owner(menu) + menu->objectName().toStdString() + " " + name(menu->activeAction());
        if (auto* bar = qobject_cast<QMenuBar*>(QApplication::focusWidget()))
            return Owner(bar) + "bar " + name(bar->activeAction()) +
                   (bar->activeAction() && ShownChosen(*bar, bar->activeAction()) ? "" : " unseen");
        for (QWidget* w : QApplication::allWidgets()) {
            auto* bar = qobject_cast<QMenuBar*>(w);
            if (!bar || !bar->isVisible()) continue;
            for (QAction* entry : bar->actions())
                if (entry->isVisible() && ShownChosen(*bar, entry)) return Owner(bar) + "lit " + name(entry);
        }
        return "";
    }

    static std::string Owner(const QWidget* w) {
        for (; w; w = w->parentWidget())
            if (qobject_cast<const QMdiSubWindow*>(w)) return "editor ";
        return "main ";
    }

    // A point of widget in the X server's pixels (Qt scales the windows up
    // at more dots per inch; the screen starts at 0,0).
    static QPoint Native(const QWidget* widget, QPoint at) {
        return (QPointF(widget->mapToGlobal(at)) * widget->devicePixelRatioF()).toPoint();
    }

    // The bar's entry is drawn chosen on the screen, as the X server shows
    // it: mostly in the highlight colour.
    static bool ShownChosen(QMenuBar& bar, QAction* entry) {
        const QRect shownAt = bar.actionGeometry(entry);
        if (shownAt.isEmpty()) return false;
        const QPoint at = bar.mapToGlobal(shownAt.topLeft());
        const QImage shown =
                bar.screen()->grabWindow(0, at.x(), at.y(), shownAt.width(), shownAt.height()).toImage();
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

// A road of keys through one window, started afresh: the main window with
// no editor, or an editor just opened with the caret at the start of its
// text. "click" clicks the text where its caret is.
enum class Where { MainWindow, PgnEditor, MagazinePgnEditor, TemplateEditor };

struct Road {
    const char* name;
    Where where;
    std::vector<Step> steps;
    const char* inserted = "";   // what the road put in at the caret
};

void PrintTo(const Road& road, std::ostream* out) { *out << road.name; }

class EditorMenuKeyRoads : public EditorMenuKeys, public ::testing::WithParamInterface<Road> {};

// Alt and a letter, a lone Alt and F10 open the editor's menus and hand the
// keys to its bar whatever was done in the bar before (Left, Right, Escape,
// an entry without a menu); a highlight clears once the keys are the
// text's again, and no key meant for a menu reaches the text.
TEST_P(EditorMenuKeyRoads, KeysMeantForTheMenusNeverReachTheText) {
    const Road& road = GetParam();
    PlainTextArea* text = nullptr;
    switch (road.where) {
    case Where::MainWindow: break;
    case Where::PgnEditor: text = OpenPgnEditor(kGame).rtbText; break;
    case Where::MagazinePgnEditor: text = OpenPgnEditor(kGame, "magazine").rtbText; break;
    case Where::TemplateEditor: text = OpenTemplateEditor("<p>News</p>\r\n").rtbText; break;
    }
    const std::string before = text ? text->PlainText().toStdString() : "";
    for (const Step& s : road.steps) {
        if (std::string(s.keys) == "click") {
            ClickAtCaret(*text);
            PumpUntil([&] { return Open() == s.open; }, 3);
            EXPECT_EQ(s.open, Open()) << "after a click in the text";
        } else {
            Expect(s.keys, s.open);
        }
    }
    if (!text) return;
    // The keys are the text's: a letter lands at the caret, and no key before did.
    EXPECT_EQ(text, QApplication::focusWidget());
    EXPECT_EQ(road.inserted + before, text->PlainText().toStdString()) << "no key reached the text";
    Keys("x");
    EXPECT_EQ(road.inserted + std::string("x") + before, text->PlainText().toStdString());
    EXPECT_EQ("", Open());
}

const Road kRoads[] = {
        // The bar used with Right or Left, then Alt alone and a letter.
        {"TemplateAltLetterRightEscapeThenAlt", Where::TemplateEditor,
         {{"alt+f", "editor mnuFiles mnuFilesSave"},
          {"Right", "editor mnuEdit mnuEditCut"},
          {"Escape", ""},
          {"alt", "editor bar mnuFiles"},
          {"i", "editor mnuInsert mnuInsertParagraph"},
          {"Escape", ""}}},
        {"TemplateAltThenLetterRightEscapeThenAlt", Where::TemplateEditor,
         {{"alt f", "editor mnuFiles mnuFilesSave"},
          {"Right", "editor mnuEdit mnuEditCut"},
          {"Escape", ""},
          {"alt", "editor bar mnuFiles"},
          {"i", "editor mnuInsert mnuInsertParagraph"},
          {"Escape", ""}}},
        {"TemplateAltThenLetterLeftEscapeThenAltLetter", Where::TemplateEditor,
         {{"alt f", "editor mnuFiles mnuFilesSave"},
          {"Left", "editor mnuDiagrams mnuDiagramsStatic"},
          {"Escape", ""},
          {"alt+i", "editor mnuInsert mnuInsertParagraph"},
          {"Escape", ""}}},
        {"TemplateF10ThenLetterRightEscapeThenF10", Where::TemplateEditor,
         {{"F10 f", "editor mnuFiles mnuFilesSave"},
          {"Right", "editor mnuEdit mnuEditCut"},
          {"Left", "editor mnuFiles mnuFilesSave"},
          {"Escape", ""},
          {"F10", "editor bar mnuFiles"},
          {"i", "editor mnuInsert mnuInsertParagraph"},
          {"Escape", ""}}},
        {"PgnAltThenLetterLeftEscapeThenAlt", Where::PgnEditor,
         {{"alt a", "editor mnuAnnotator mnuAnnoInsertTag"},
          {"Left", "editor mnuPlayerInfo mnuPlayersSupply"},
          {"Escape", ""},
          {"alt", "editor bar mnuFiles"},
          {"a", "editor mnuAnnotator mnuAnnoInsertTag"},
          {"Escape", ""}}},
        {"PgnAltLetterLeftEscapeThenAltLetter", Where::PgnEditor,
         {{"alt+a", "editor mnuAnnotator mnuAnnoInsertTag"},
          {"Left", "editor mnuPlayerInfo mnuPlayersSupply"},
          {"Escape", ""},
          {"alt+a", "editor mnuAnnotator mnuAnnoInsertTag"},
          {"Escape", ""},
          {"alt a", "editor mnuAnnotator mnuAnnoInsertTag"},
          {"Escape", ""}}},
        // An entry without a menu, chosen in the bar, then run on its Alt key.
        {"PgnColumnBreakChosenThenRunOnItsAltKey", Where::MagazinePgnEditor,
         {{"alt c", "editor bar mnuColumn"},
          {"alt+c", ""},
          {"click", ""},
          {"Escape", ""},
          {"alt", "editor bar mnuFiles"},
          {"Escape", ""}},
         "{[%vantrel colbreak]}"},
        {"PgnColumnBreakChosenThenTheTextClicked", Where::MagazinePgnEditor,
         {{"alt c", "editor bar mnuColumn"}, {"click", ""}, {"alt", "editor bar mnuFiles"}, {"Escape", ""}}},
        // F10 as a lone Alt in the main window, no editor open.
        {"MainWindowF10", Where::MainWindow,
         {{"F10", "main bar mnuFile"},
          {"F10", ""},
          {"F10", "main bar mnuFile"},
          {"Escape", ""},
          {"F10 w", "main mnuWindow mnuWindowCascade"},
          {"Escape", "main bar mnuWindow"},
          {"Escape", ""},
          {"alt", "main bar mnuFile"},
          {"F10", ""}}},
};

INSTANTIATE_TEST_SUITE_P(Roads, EditorMenuKeyRoads, ::testing::ValuesIn(kRoads),
                         [](const ::testing::TestParamInfo<Road>& info) { return std::string(info.param.name); });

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

// The file name box of a file dialog, its list of completions open: Alt
// and a letter that no control has types nothing into the box either.
TEST_F(EditorMenuKeys, AltKeysTypeNothingWhileAFileNameIsCompleted) {
    for (const char* name : {"club1.htm", "club2.htm"}) WriteBytes(folder / name, "<p>News</p>\r\n");
    std::string caption, shown;
    bool listShown = false;
    WhenModal(caption, [&] {
        std::system("xdotool type --delay 30 club");
        listShown = PumpUntil([] { return QApplication::activePopupWidget() != nullptr; }, 5);
        std::system("xdotool key --delay 30 alt+w alt+q");
        Pump(300);
        auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        shown = box ? box->text().toStdString() : "(no text box has the keys)";
        if (QWidget* list = QApplication::activePopupWidget()) list->close();
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->reject();
    });
    FileDialogRequest request;
    request.title = "Select HTML Template File";
    request.filters = {{"HTML Files (*.htm)", "*.htm"}};
    request.initDir = folder.Path();
    QtPlatform().OpenFileDialog(request);
    EXPECT_EQ("Select HTML Template File", caption);
    EXPECT_TRUE(listShown) << "the completions were not listed";
    EXPECT_EQ("club", shown);
}

}  // namespace

#include "KeyboardInput.h"
#include "TemplateEditorFixture.h"

#include "pgneditor/frmPgnEdit.h"
#include "project/PgnFiles.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTextBlock>

namespace {

// Presses a key that carries its character, as a menu's access keys need.
void PressCharacter(QWidget* widget, Qt::Key key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &release);
}

// Alt and a letter pressed in the template editor open the editor's own menu
// with that access key, not the main window's menu that has the same one.
TEST_F(TemplateEditorTest, AltKeysOpenTheActiveEditorsOwnMenus) {
    AddMagazine("club.htm", "<p>News</p>\r\n");
    frmHtmText& editor = OpenEditor();
    editor.rtbText->setFocus();
    Settle();
    ASSERT_EQ(editor.rtbText, QApplication::focusWidget());
    const struct {
        Qt::Key key;
        const char* menu;
    } cases[] = {{Qt::Key_F, "mnuFiles"}, {Qt::Key_C, "mnuCrosstable"}, {Qt::Key_W, "mnuWindow"}};
    for (const auto& c : cases) {
        PressKey(QApplication::focusWidget(), c.key, Qt::AltModifier);
        Settle();
        QWidget* popup = QApplication::activePopupWidget();
        ASSERT_NE(nullptr, popup) << c.menu;
        EXPECT_EQ(c.menu, popup->objectName().toStdString());
        EXPECT_TRUE(editor.isAncestorOf(popup) || editor.findChild<QMenu*>(c.menu) == popup) << c.menu;
        popup->close();
        Settle();
        editor.rtbText->setFocus();
    }
    EXPECT_EQ("<p>News</p>\n", Text(editor)) << "no key reached the text";
}

// Revert To Saved with the caret in a red template command shows the saved
// text in the text's own colour.
TEST_F(TemplateEditorTest, RevertWithTheCaretInARedCommandLeavesTheTextUncoloured) {
    AddMagazine("club.htm", "<p>One</p>\r\n<p>Two</p>\r\n");
    frmHtmText& editor = OpenEditor();
    editor.rtbText->setFocus();
    editor.rtbText->moveCursor(QTextCursor::End);
    editor.Item("mnuCrossComGameLinksOn")->trigger();
    Settle();
    editor.rtbText->setFocus();
    PressKey(QApplication::focusWidget(), Qt::Key_Up);
    PressKey(QApplication::focusWidget(), Qt::Key_Right);
    ASSERT_EQ(QColor(255, 0, 0), editor.rtbText->textCursor().charFormat().foreground().color());

    PressKey(QApplication::focusWidget(), Qt::Key_F, Qt::AltModifier);
    Settle();
    QWidget* menu = QApplication::activePopupWidget();
    ASSERT_NE(nullptr, menu);
    PressCharacter(menu, Qt::Key_R, "r");
    Settle();

    EXPECT_EQ("<p>One</p>\n<p>Two</p>\n", Text(editor));
    for (QTextBlock block = editor.rtbText->document()->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            EXPECT_NE(QColor(255, 0, 0), it.fragment().charFormat().foreground().color())
                << it.fragment().text().toStdString();
    TypeKeys(QApplication::focusWidget(), "x");
    EXPECT_NE(QColor(255, 0, 0), editor.rtbText->currentCharFormat().foreground().color());
}

// Dialogs opened one after another share the dialog channels: each opens
// from what its own command set. After Find in the template editor, the PGN
// editor's annotator dialog shows no "Find what:", and a name-only answer
// writes the name alone.
TEST_F(TemplateEditorTest, EachDialogOpensFromWhatItsOwnCommandSet) {
    WebPage& page = AddMagazine("club.htm", "<p>Alpha beta</p>\r\n");
    const std::string pgnPath = folder / "club.pgn";
    WriteBytes(pgnPath, "[Event \"Club\"]\r\n[White \"Lind\"]\r\n[Black \"Berg\"]\r\n[Result \"1-0\"]\r\n\r\n1. e4 1-0\r\n");
    auto files = std::make_unique<PgnFiles>();
    files->Add("club.pgn", pgnPath).SetFilePath(pgnPath);
    page.SetPgnFiles(std::move(files));
    lActivePgn = 1;
    RegisterPgnEditor();
    frmHtmText& editor = OpenEditor();
    editor.rtbText->setFocus();
    Settle();

    // Find "beta", then close the Find dialog.
    WhenModal([](QWidget* dialog) {
        TypeKeys(QApplication::focusWidget(), "beta");
        PressKey(QApplication::focusWidget(), Qt::Key_Return);
        QTimer::singleShot(0, dialog, [] { PressKey(QApplication::focusWidget(), Qt::Key_Escape); });
    });
    editor.Item("mnuEditFind")->trigger();
    Settle();
    EXPECT_EQ("beta", editor.rtbText->SelectedText().toStdString());

    // The PGN editor's annotator tag: only a name typed.
    window.UpdateMenu();
    window.Item("mnuViewPgnEditor")->trigger();
    Settle();
    auto* pgnEditor = qobject_cast<frmPgnEdit*>(window.ActiveChild());
    ASSERT_NE(nullptr, pgnEditor);
    pgnEditor->rtbText->setFocus();
    pgnEditor->rtbText->moveCursor(QTextCursor::Start);
    std::string prompt = "(not shown)";
    WhenModal([&prompt](QWidget* dialog) {
        auto* label = dialog->findChild<QLabel*>("lblPrompt");
        prompt = label && label->isVisible() ? label->text().toStdString() : "";
        TypeKeys(QApplication::focusWidget(), "Lee");
        PressKey(QApplication::focusWidget(), Qt::Key_Return);
    });
    pgnEditor->Item("mnuAnnoInsertTag")->trigger();
    Settle();
    EXPECT_EQ("", prompt);
    const std::string text = pgnEditor->rtbText->PlainText().toStdString();
    EXPECT_EQ(0u, text.find("[Annotator \"Lee\"]\n[Event \"Club\"]")) << text;
    EXPECT_EQ(std::string::npos, text.find("AnnoCountry")) << text;

    // A game caption after it starts empty: nothing of the annotator's answer shows.
    std::string box = "(not shown)";
    WhenModal([&box](QWidget* dialog) {
        box = dialog->findChild<QLineEdit*>("txtInput")->text().toStdString();
        PressKey(QApplication::focusWidget(), Qt::Key_Escape);
    });
    pgnEditor->Item("mnuGameCaption")->trigger();
    Settle();
    EXPECT_EQ("", box);
}

}  // namespace

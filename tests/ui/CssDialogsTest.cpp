/*
 * Drives the dialogs for font, text, margins, borders and background on a rule of a stylesheet
 * window, and checks what reaches the rule and the written CSS. The usual path is to add a
 * project, fill its rules, call ClearMarks so that Changed speaks of the dialog alone, open the
 * window, select a node and only then construct the dialog, which reads the rule at that moment.
 * OK writes the fields back. A colour dialog is modal, so its answer is set up on a timer before
 * the click that opens it, and that click returns after the answer was given.
 */
#include "CssDialogsFixture.h"
#include "KeyboardInput.h"
#include "platform/QtPlatform.h"
#include "css/CssBlock.h"
#include "styleeditor/frmCssBackground.h"
#include "styleeditor/frmCssBorder.h"
#include "styleeditor/frmCssFont.h"
#include "styleeditor/frmCssMarginPadding.h"
#include "styleeditor/frmCssText.h"
#include "styleeditor/rules/CssTextEdit.h"

#include <QClipboard>
#include <QDropEvent>
#include <QFontDatabase>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QRadioButton>
#include <QToolButton>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

namespace fs = std::filesystem;

namespace {

std::string Text(QComboBox* box) { return box->currentText().toStdString(); }
std::string Text(QLineEdit* box) { return box->text().toStdString(); }

// Matches a whole declaration between its tab and its semicolon, so "font-size : 12px" is not
// found in "font-size : 12px !important;". It does not tell which rule the declaration stands in.
bool Has(const std::string& css, const std::string& declaration) {
    return css.find("\t" + declaration + ";") != std::string::npos;
}

}  // namespace

TEST_F(CssDialogsTest, FontDialogAddsToTheFontListAndWritesItsProperties) {
    Layout& layout = AddProject("style", "normal");
    CssBlock& body = layout.StyleSheet()->Item("BODY");
    body.SetFontFamily(FontList{"Verdana", "Arial", "sans-serif"});
    body.SetProperty(CssProperty::FontSize, "1.50em");
    body.SetProperty(CssProperty::FontWeight, "bold");
    ClearMarks();
    // With the bar switched on, the check near the end can see that OK brings its text up to date.
    // BarText gives an empty string while no bar is loaded.
    bCssBarVisible = true;
    // The window opens with its first page node selected, here BODY, so no Select call is needed.
    frmPgnText* window = OpenWindow();

    frmCssFont dialog;
    EXPECT_EQ(dialog.windowTitle(), "Font");
    auto* fonts = Control<QComboBox>(dialog, "cboFonts");
    EXPECT_EQ(fonts->count(), 4);   // the installed fonts
    EXPECT_EQ(Text(fonts), "Verdana");
    EXPECT_EQ(Text(Control<QComboBox>(dialog, "cboFamily")), "Sans-Serif");
    // The stored "1.50em" is split into number and unit, and the number loses its trailing zero.
    EXPECT_EQ(Text(Control<QComboBox>(dialog, "cboFontSize")), "1.5");
    EXPECT_EQ(Text(Control<QComboBox>(dialog, "cboUnit")), "em");
    EXPECT_EQ(Text(Control<QComboBox>(dialog, "cboFontWeight")), "bold");
    EXPECT_FALSE(layout.Changed());

    fonts->setEditText("Georgia");
    Control<QComboBox>(dialog, "cboFamily")->setEditText("serif");
    Control<QComboBox>(dialog, "cboFontSize")->setEditText("12");
    Control<QComboBox>(dialog, "cboUnit")->setEditText("px");
    // The box drops "{" and ";" as they are typed, since either would break the declaration in the
    // written sheet: "ita{l;ic" arrives as "italic".
    Type(Control<QComboBox>(dialog, "cboFontStyle")->lineEdit(), "ita{l;ic");
    Click(dialog, "cmdOK");

    // OK adds to the end of the list and replaces nothing: three stored names, then the font and
    // the generic family, which makes the five entries of the window's list below.
    EXPECT_EQ(*body.FontFamily(), (FontList{"Verdana", "Arial", "sans-serif", "Georgia", "serif"}));
    const std::string css = Css(*layout.StyleSheet());
    EXPECT_TRUE(Has(css, "font-size : 12px")) << css;
    EXPECT_TRUE(Has(css, "font-style : italic")) << css;
    // The weight was not touched in the dialog and has to come through OK as it was.
    EXPECT_TRUE(Has(css, "font-weight : bold")) << css;
    EXPECT_TRUE(layout.Changed() && !Page().Saved());
    EXPECT_EQ(window->lboFontFamily->count(), 5);
    EXPECT_NE(BarText().find("font-size : 12px"), std::string::npos);
    EXPECT_TRUE(p.boxes.empty());
}

// What the Font dialog sets is what a page applies, also beside a font
// shorthand declared "!important".
TEST_F(CssDialogsTest, FontDialogsValuesCountBesideAnImportantFontShorthand) {
    Layout& layout = AddProject("style", "normal", {"H1"});
    // In CSS an important shorthand beats plain declarations of the same rule wherever they stand,
    // so the dialog's values need "!important" as well.
    layout.StyleSheet()->Item("H1").SetProperty(CssProperty::Font, "10px serif !important");
    frmPgnText* window = OpenWindow();
    Select(window->tvwSelectors, "H1");
    frmCssFont dialog;
    Control<QComboBox>(dialog, "cboFonts")->setEditText("Georgia");
    Control<QComboBox>(dialog, "cboFontSize")->setEditText("14");
    Control<QComboBox>(dialog, "cboUnit")->setEditText("px");
    Click(dialog, "cmdOK");
    const std::string css = Css(*layout.StyleSheet());
    EXPECT_TRUE(Has(css, "font-family : Georgia !important")) << css;
    EXPECT_TRUE(Has(css, "font-size : 14px !important")) << css;
    // Between equally important declarations the later one wins, and the font shorthand also sets
    // family and size. It therefore has to stand first.
    EXPECT_LT(css.find("font : 10px"), css.find("font-family : Georgia")) << css;
}

// The Fonts list as the program fills it from the installed fonts: family
// names alone, each once, though Qt lists a family made by several foundries
// once per foundry with the foundry in brackets ("C059 [UKWN]").
TEST_F(CssDialogsTest, FontListOffersEachInstalledFamilyOnceWithoutItsFoundry) {
    QString withFoundry;
    // Keeps the last family that matches; one example is enough. It depends on the machine's fonts
    // whether there is one, hence the skip below.
    for (const QString& listed : QFontDatabase::families())
        if (listed.endsWith(']') && listed.contains(" [")) withFoundry = listed;
    if (withFoundry.isEmpty()) GTEST_SKIP() << "no installed family is made by several foundries";
    // Cuts at the last bracket only, so "C059 [UKWN]" gives "C059".
    const QString family = withFoundry.left(withFoundry.lastIndexOf(" ["));
    // The list read from the machine has to be in place before the dialog is constructed and fills
    // its box from it.
    p.fonts = QtPlatform().FontFamilies();

    Layout& layout = AddProject("style", "normal");
    CssBlock& body = layout.StyleSheet()->Item("BODY");
    body.SetFontFamily(FontList{"Verdana"});
    ClearMarks();
    OpenWindow();
    frmCssFont dialog;
    ShowActive(dialog);
    auto* fonts = Control<QComboBox>(dialog, "cboFonts");
    QStringList listed;
    for (int i = 0; i < fonts->count(); ++i) listed << fonts->itemText(i);
    EXPECT_EQ(listed.filter(" [").size(), 0) << listed.filter(" [").join(", ").toStdString();
    // removeDuplicates returns how many entries it took out, so 0 means that each name stood there
    // once.
    EXPECT_EQ(listed.removeDuplicates(), 0);
    EXPECT_TRUE(listed.contains(family));

    // The user clicks into the Fonts box, types the family and presses OK.
    fonts->setFocus(Qt::MouseFocusReason);
    QWidget* focus = QApplication::focusWidget();
    // The focus may sit on the combo box itself or on the line edit inside it, and either will do
    // for typing.
    ASSERT_TRUE(focus == fonts || (focus && fonts->isAncestorOf(focus)));
    // Selects the "Verdana" shown at the start, so that the typed family takes its place instead
    // of being joined to it.
    PressKey(focus, Qt::Key_A, Qt::ControlModifier);
    TypeKeys(focus, family);
    Click(dialog, "cmdOK");
    EXPECT_EQ(*body.FontFamily(), (FontList{"Verdana", family.toStdString()}));
    const std::string css = Css(*layout.StyleSheet());
    EXPECT_EQ(css.find('['), std::string::npos) << css;
}

TEST_F(CssDialogsTest, FontDialogGivesARuleWithoutFontsAnEmptyListEvenOnCancel) {
    Layout& layout = AddProject("style", "normal", {"H1"});
    frmPgnText* window = OpenWindow();
    Select(window->tvwSelectors, "H1");
    frmCssFont dialog;
    // The list is there before a button is pressed, so it is the construction of the dialog that
    // gives it to the rule and not OK.
    EXPECT_TRUE(layout.StyleSheet()->Item("H1").FontFamily());
    Click(dialog, "cmdCancel");
    EXPECT_TRUE(layout.Changed());
    EXPECT_TRUE(layout.StyleSheet()->Item("H1").Property(CssProperty::FontSize).empty());
}

TEST_F(CssDialogsTest, TextDialogEditsACrosstableRuleAndTakesItsColourFromTheColourDialog) {
    Layout& layout = AddProject("style", "batch");
    AddCrossStyle(layout, {"H2"});
    CssBlock& rule = layout.CrossStyle()->Item("H2");
    // The capital is deliberate: the dialog has to recognise "Center" for its button, and OK
    // writes it as "center".
    rule.SetProperty(CssProperty::TextAlign, "Center");
    rule.SetProperty(CssProperty::LineHeight, "normal");
    rule.SetProperty(CssProperty::Orphans, "inherit");
    rule.SetProperty(CssProperty::Widows, "3");
    ClearMarks();
    frmPgnText* window = OpenWindow();
    // The crosstable tree has to be filled before a node can be selected in it. The selection then
    // makes "cross" the active sheet, where the dialog finds its rule.
    window->InitCrossTree();
    Select(window->tvwCross, "H2");
    ASSERT_EQ(Page().ActiveSheet(), "cross");

    frmCssText dialog;
    EXPECT_TRUE(Control<QRadioButton>(dialog, "optJustify_1")->isChecked());
    // The number boxes cannot show keywords, so "normal" and "inherit" come up as empty boxes.
    // Both are still in the CSS after OK because the boxes were left alone.
    EXPECT_EQ(Text(Control<QLineEdit>(dialog, "txtLineHeight")), "");
    EXPECT_EQ(Text(Control<QLineEdit>(dialog, "txtOrphans")), "");
    EXPECT_EQ(Text(Control<QLineEdit>(dialog, "txtWidows")), "3");
    EXPECT_EQ(Control<QLabel>(dialog, "lblTextColor")->text(), "Not defined");
    // The comma becomes a decimal point, and the minus after the digits and the "x" are dropped.
    Type(Control<QLineEdit>(dialog, "txtIndent"), "1,5-x");
    EXPECT_EQ(Text(Control<QLineEdit>(dialog, "txtIndent")), "1.5");
    Control<QComboBox>(dialog, "cboUnit_0")->setEditText("em");

    AnswerColorDialog("navy");
    Click(dialog, "cmdTextColor");
    EXPECT_EQ(colorCaptions, std::vector<std::string>{"Select Text Color"});
    EXPECT_EQ(Control<QLabel>(dialog, "lblTextColor")->text(), "navy");
    // The label shows the choice in its own text colour as well as by name; navy is 0, 0, 128.
    EXPECT_EQ(Control<QLabel>(dialog, "lblTextColor")->palette().color(QPalette::WindowText), QColor(0, 0, 128));
    Click(dialog, "cmdOK");

    const std::string css = Css(*layout.CrossStyle());
    for (const char* declaration : {"text-align : center", "text-indent : 1.5em", "line-height : normal",
                                    "orphans : inherit", "widows : 3", "color : navy"})
        EXPECT_TRUE(Has(css, declaration)) << declaration << "\n" << css;
    // The global that carried the colour between the two dialogs is emptied again, or the next
    // colour choice could start from a leftover.
    EXPECT_TRUE(sColor.empty());
    EXPECT_TRUE(layout.CrossStyle()->Changed());
    // The H2 rule lives in the crosstable sheet, so the page's own sheet must not be marked.
    EXPECT_FALSE(layout.StyleSheet()->Changed());

    // Delete Text Color, then Cancel in the colour dialog: the stored colour again.
    frmCssText again;
    Click(again, "cmdNoTextColor");
    EXPECT_EQ(Control<QLabel>(again, "lblTextColor")->text(), "No Text Color");
    AnswerColorDialog("");
    Click(again, "cmdTextColor");
    // The rule still held navy, as the delete button had changed only the dialog so far. The
    // second delete below is followed by OK and reaches the rule.
    EXPECT_EQ(Control<QLabel>(again, "lblTextColor")->text(), "navy");
    Click(again, "cmdNoTextColor");
    Click(again, "cmdOK");
    EXPECT_TRUE(rule.Color().empty());
}

// Text > Text Color as the user goes it: keys typed into the control that has
// the focus in the colour dialog, the dialog opened twice in one run.
TEST_F(CssDialogsTest, ColourTypedIntoTheColourDialogIsCheckedKeyByKey) {
    Layout& layout = AddProject("style", "normal");
    layout.StyleSheet()->Item("BODY").SetProperty(CssProperty::Color, "navy");
    ClearMarks();
    OpenWindow();

    struct Typed {
        QString keys, box;
        bool ok;
    };
    // Keys typed after the box was cleared, each followed by what the box shows.
    auto typeIntoColorDialog = [this](std::vector<Typed> steps, bool pressOk) {
        WhenColorDialogOpens([steps, pressOk](frmColor& dialog) {
            QWidget* focus = QApplication::focusWidget();
            // A failed ASSERT leaves just this lambda. The fixture then rejects the dialog still
            // open, so the test goes on instead of hanging in it.
            ASSERT_NE(focus, nullptr);
            // The focus has to be inside the colour dialog without a click, as a user starts
            // typing at once.
            ASSERT_TRUE(dialog.isAncestorOf(focus));
            auto* box = dialog.findChild<QComboBox*>("cboColor");
            // The box opens with the stored colour, so it is emptied first or the keys would mix
            // with it.
            PressKey(focus, Qt::Key_A, Qt::ControlModifier);
            PressKey(focus, Qt::Key_Backspace);
            EXPECT_EQ(box->currentText(), "");
            for (const Typed& step : steps) {
                TypeKeys(focus, step.keys);
                EXPECT_EQ(box->currentText(), step.box) << step.keys.toStdString();
                EXPECT_EQ(dialog.findChild<QPushButton*>("cmdOK")->isEnabled(), step.ok) << step.keys.toStdString();
            }
            // Return pressed in the box has to work like the OK button.
            if (pressOk) PressKey(focus, Qt::Key_Return);
            else dialog.findChild<QPushButton*>("cmdCancel")->click();
        });
    };

    // The two "z" go and four digits stay, so OK is off; "56" makes it six.
    typeIntoColorDialog({{"#12zz34", "#1234", false}, {"56", "#123456", true}}, true);
    frmCssText first;
    first.show();
    Click(first, "cmdTextColor");
    EXPECT_EQ(Control<QLabel>(first, "lblTextColor")->text(), "#123456");
    Click(first, "cmdOK");
    EXPECT_TRUE(Has(Css(*layout.StyleSheet()), "color : #123456")) << Css(*layout.StyleSheet());

    // A colour starts with a letter or "#": a digit typed first goes again.
    typeIntoColorDialog({{"5", "", false}, {"whit", "whit", false}, {"e", "white", true}}, false);
    frmCssText second;
    second.show();
    Click(second, "cmdTextColor");
    // "white" was complete and OK was on, so the old colour here shows that Cancel drops even an
    // accepted text.
    EXPECT_EQ(Control<QLabel>(second, "lblTextColor")->text(), "#123456");
    Click(second, "cmdOK");
    EXPECT_TRUE(Has(Css(*layout.StyleSheet()), "color : #123456"));
}

// Text > Text Color with the colour brought in whole: pasted with Ctrl+V,
// pasted from the box's context menu, or dropped at its end. Each way gets a
// text with letters that are no hexadecimal digits, then the rest.
TEST_F(CssDialogsTest, ColourPastedOrDroppedIntoTheColourDialogIsChecked) {
    Layout& layout = AddProject("style", "normal");
    ClearMarks();
    OpenWindow();
    using Bring = std::function<void(QWidget* focus, QLineEdit* edit, const QString& text)>;
    const Bring ctrlV = [](QWidget* focus, QLineEdit*, const QString& text) {
        QApplication::clipboard()->setText(text);
        PressKey(focus, Qt::Key_V, Qt::ControlModifier);
    };
    const Bring contextMenu = [](QWidget*, QLineEdit* edit, const QString& text) {
        QApplication::clipboard()->setText(text);
        // The caller owns the menu that Qt creates here. Its action is triggered without showing
        // the menu, which would wait for a user.
        std::unique_ptr<QMenu> menu(edit->createStandardContextMenu());
        QAction* paste = nullptr;
        for (QAction* action : menu->actions())
            if (action->text().startsWith("&Paste")) paste = action;
        ASSERT_TRUE(paste && paste->isEnabled());
        paste->trigger();
    };
    const Bring drop = [](QWidget*, QLineEdit* edit, const QString& text) {
        QMimeData data;
        data.setText(text);
        // Two pixels inside the right edge, so the text lands behind what the box already holds;
        // the second round relies on that.
        const QPoint end(edit->width() - 2, edit->height() / 2);
        // A drop follows a drag that has entered the widget, so the enter event is sent first. The
        // data can live on the stack because both events are handled before this function ends.
        QDragEnterEvent enter(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit, &enter);
        QDropEvent drop(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit, &drop);
    };
    // Each way ends in a digit of its own. The rule keeps its colour from one round to the next,
    // and with equal colours a way that brought nothing could still pass.
    const struct {
        const char* way;
        Bring bring;
        const char* colour;
    } ways[] = {{"Ctrl+V", ctrlV, "#123456"}, {"context menu", contextMenu, "#123457"}, {"drop", drop, "#123458"}};
    for (const auto& w : ways) {
        // The two digits still missing after "#1234", such as "56" for the first way.
        const QString last = QString(w.colour).right(2);
        // Taking w by reference works because the lambda runs during the Click below, in the same
        // round of the loop.
        WhenColorDialogOpens([&w, last](frmColor& dialog) {
            QWidget* focus = QApplication::focusWidget();
            ASSERT_TRUE(focus && dialog.isAncestorOf(focus));
            auto* box = dialog.findChild<QComboBox*>("cboColor");
            auto* ok = dialog.findChild<QPushButton*>("cmdOK");
            PressKey(focus, Qt::Key_A, Qt::ControlModifier);
            PressKey(focus, Qt::Key_Backspace);
            w.bring(focus, box->lineEdit(), "#12zz34");
            EXPECT_EQ(box->currentText(), "#1234") << w.way;
            EXPECT_FALSE(ok->isEnabled()) << w.way;
            PressKey(focus, Qt::Key_Return);   // no colour yet: the dialog stays
            ASSERT_TRUE(dialog.isVisible()) << w.way;
            w.bring(focus, box->lineEdit(), last);
            EXPECT_EQ(box->currentText(), w.colour) << w.way;
            EXPECT_TRUE(ok->isEnabled()) << w.way;
            PressKey(focus, Qt::Key_Return);
        });
        frmCssText dialog;
        dialog.show();
        Click(dialog, "cmdTextColor");
        EXPECT_EQ(Control<QLabel>(dialog, "lblTextColor")->text(), w.colour) << w.way;
        Click(dialog, "cmdOK");
        const std::string css = Css(*layout.StyleSheet());
        EXPECT_TRUE(Has(css, std::string("color : ") + w.colour)) << w.way << "\n" << css;
        // The refused letters must not reach the sheet by any way, not even beside the right
        // colour.
        EXPECT_EQ(css.find("zz"), std::string::npos) << w.way << "\n" << css;
    }
}

TEST_F(CssDialogsTest, OrphansAndWidowsTakeWholeNumbersWhenLeft) {
    AddProject("style", "normal");
    // The number is cut and not rounded, so "2.7" gives "2". The flag tells the boxes apart: false
    // is the one that the message below calls Widows.
    EXPECT_EQ(CssTextEdit::LeaveCountBox("2.7", true), "2");
    EXPECT_EQ(CssTextEdit::LeaveCountBox("", false), "0");
    p.ExpectBox(MsgResult::OK, "Number Required");
    // Text that is no number brings up the message and gives no value, while an empty box counts
    // as 0 without one.
    EXPECT_EQ(CssTextEdit::LeaveCountBox("abc", false), std::nullopt);
    ASSERT_EQ(p.boxes.size(), 1u);
    EXPECT_EQ(p.boxes[0].text, "Widows must be a number.");
}

TEST_F(CssDialogsTest, MarginDialogKeepsWhatItCannotShowAndWritesWhatIsTyped) {
    Layout& layout = AddProject("style", "iframe");
    AddIframe(layout);
    CssBlock& body = layout.Iframe()->Item("BODY");
    // Two values in one property are more than a number box and a unit can show, so only the 0
    // appears in the dialog.
    body.SetProperty(CssProperty::Margin, "0 auto");
    body.SetProperty(CssProperty::PaddingTop, "5px");
    body.SetProperty(CssProperty::MarginLeft, "1.50em");
    ClearMarks();
    frmPgnText* window = OpenWindow();
    window->InitIframeTree();
    Select(window->tvwCross, "BODY");
    ASSERT_EQ(Page().ActiveSheet(), "iframe");

    {
        frmCssMarginPadding dialog;
        EXPECT_EQ(dialog.windowTitle(), "Margins & Padding");
        EXPECT_EQ(Text(Control<QLineEdit>(dialog, "txtMargin_0")), "0");
        EXPECT_EQ(Text(Control<QLineEdit>(dialog, "txtPadding_3")), "5");
        // The unit boxes are numbered on from the margins to the paddings: padding 3 goes with
        // unit 8, and padding 2 with unit 7 further down.
        EXPECT_EQ(Text(Control<QComboBox>(dialog, "cboUnit_8")), "px");
        Click(dialog, "cmdOK");
    }
    // The field was left alone, so the part it could not show survives OK.
    EXPECT_EQ(body.Property(CssProperty::Margin), "0 auto");
    // Written again from number and unit, "1.50em" becomes "1.5em", so the sheet counts as changed
    // though nothing was typed.
    EXPECT_EQ(body.Property(CssProperty::MarginLeft), "1.5em");
    EXPECT_EQ(body.Property(CssProperty::PaddingTop), "5px");
    EXPECT_TRUE(layout.Iframe()->Changed());

    frmCssMarginPadding dialog;
    // Emptying the field is an edit, unlike leaving it, and takes the whole "0 auto" out of the
    // rule.
    Control<QLineEdit>(dialog, "txtMargin_0")->clear();
    // The brace is dropped and no unit was chosen, so the value written is a bare 2.
    Type(Control<QLineEdit>(dialog, "txtMargin_2"), "2}");
    Control<QComboBox>(dialog, "cboUnit_7")->setEditText("px");
    // Letters are taken in this field and get the unit put behind them, which gives "abcpx".
    Type(Control<QLineEdit>(dialog, "txtPadding_2"), "abc");
    Click(dialog, "cmdOK");
    const std::string css = Css(*layout.Iframe());
    EXPECT_FALSE(Has(css, "margin : 0 auto")) << css;
    EXPECT_TRUE(Has(css, "margin-right : 2")) << css;
    EXPECT_TRUE(Has(css, "padding-right : abcpx")) << css;
}

TEST_F(CssDialogsTest, BorderDialogWritesOnlyChangedSidesWithTheirUnits) {
    Layout& layout = AddProject("style", "normal", {"H1"});
    CssBlock& h1 = layout.StyleSheet()->Item("H1");
    h1.SetProperty(CssProperty::BorderWidth, "2px");
    h1.SetProperty(CssProperty::BorderLeftWidth, "thin");
    // The capitals serve as a marker: had OK written the untouched top side again from number and
    // unit, the spelling could turn into "2px".
    h1.SetProperty(CssProperty::BorderTopWidth, "2PX");
    h1.SetProperty(CssProperty::BorderStyle, "solid");
    h1.SetProperty(CssProperty::BorderColor, "red");
    ClearMarks();
    frmPgnText* window = OpenWindow();
    Select(window->tvwSelectors, "H1");

    frmCssBorder dialog;
    EXPECT_EQ(Text(Control<QComboBox>(dialog, "cboBorderWidth_0")), "2");
    EXPECT_EQ(Text(Control<QComboBox>(dialog, "cboUnit_0")), "px");
    EXPECT_EQ(Text(Control<QComboBox>(dialog, "cboBorderWidth_1")), "thin");
    EXPECT_EQ(Text(Control<QComboBox>(dialog, "cboBorderStyle")), "solid");
    auto* label = Control<QLabel>(dialog, "lblBorderColor");
    EXPECT_EQ(label->text(), "Border Color");
    EXPECT_EQ(label->palette().color(QPalette::Window), QColor(255, 0, 0));

    Control<QComboBox>(dialog, "cboUnit_0")->setEditText("em");   // the unit alone is a change
    auto* bottom = Control<QComboBox>(dialog, "cboBorderWidth_4");
    // A keyword such as "thick" stands without a unit, so no unit box is set for this side.
    bottom->setCurrentIndex(bottom->findText("thick"));
    AnswerColorDialog("");
    Click(dialog, "cmdBorderColor");
    EXPECT_EQ(colorCaptions, std::vector<std::string>{"Select Border Color"});
    EXPECT_EQ(label->text(), "Border Color");
    // The colour dialog leaves the mode as it was, so the border dialog has to clear it after the
    // call, also when the colour was cancelled.
    EXPECT_TRUE(sDialogMode.empty());
    Click(dialog, "cmdOK");

    // The number stays and takes the new unit, 2px to 2em, while the left and top sides keep their
    // own values.
    EXPECT_EQ(h1.Property(CssProperty::BorderWidth), "2em");
    EXPECT_EQ(h1.Property(CssProperty::BorderLeftWidth), "thin");
    EXPECT_EQ(h1.Property(CssProperty::BorderTopWidth), "2PX");
    EXPECT_EQ(h1.Property(CssProperty::BorderBottomWidth), "thick");
    EXPECT_EQ(h1.Property(CssProperty::BorderColor), "red");
    EXPECT_TRUE(layout.Changed());
}

TEST_F(CssDialogsTest, BorderColourLabelShowsThePageBackgroundUntilAColourIsChosen) {
    Layout& layout = AddProject("style", "normal", {"H1"});
    layout.StyleSheet()->Item("BODY").SetBackgroundColor("#FFFFCC");
    ClearMarks();
    frmPgnText* window = OpenWindow();
    Select(window->tvwSelectors, "H1");
    frmCssBorder dialog;
    auto* label = Control<QLabel>(dialog, "lblBorderColor");
    EXPECT_EQ(label->text(), "No Border Color Selected");
    // With no border colour in the rule, the label falls back to the background of BODY, so the
    // user sees it as on the page.
    EXPECT_EQ(label->palette().color(QPalette::Window), QColor(0xFF, 0xFF, 0xCC));
    AnswerColorDialog("#00ff00");
    Click(dialog, "cmdBorderColor");
    EXPECT_EQ(label->palette().color(QPalette::Window), QColor(0, 255, 0));
    Click(dialog, "cmdOK");
    EXPECT_EQ(layout.StyleSheet()->Item("H1").Property(CssProperty::BorderColor), "#00ff00");
}

// Adds a web folder with css and img side by side, so the way from the stylesheet to an image is
// "../img/" and the file name. The CSS folder is set before a dialog opens because an image gets
// no URL without it. The base SetUp has to run first, as it prepares the area that the window
// opens in.
class CssBackgroundTest : public CssDialogsTest {
protected:
    void SetUp() override {
        CssDialogsTest::SetUp();
        fs::create_directories(web + "/css");
        fs::create_directories(web + "/img");
        // Each stream is closed at the end of its statement, so the files are on disk before a
        // dialog asks for them. The second name has blanks and brackets for the encoding test.
        for (const char* name : {"bg.gif", "my bg (2).gif"}) std::ofstream(web + "/img/" + name) << "GIF89a";
        Layout& layout = AddProject("style", "normal", {"H1"});
        layout.SetPathWebCss(web + "/css");
        ClearMarks();
        window = OpenWindow();
    }
    // Has to stand before web: members are initialised in the order of their declaration, and web
    // is built from this folder's path.
    TempDir dir;
    std::string web = dir.Path() + "/web";
    frmPgnText* window = nullptr;
};

TEST_F(CssBackgroundTest, ImageOfTheBodyRuleIsRecordedByTheStyleAndOfOtherRulesNot) {
    struct Case {
        const char* node;
        const char* key;
        const char* mode;
        bool recorded;
    };
    const Case cases[] = {{"BODY", "BODY", "Select Page Background Image", true},
                          {"H1", "H1", "Select Element Background Image", false}};
    for (const Case& c : cases) {
        // The BODY round records its image in the style, so the record is emptied here or the H1
        // round would find the old path.
        Active().SetPathBGImage("");
        pickerModes.clear();
        colorCaptions.clear();
        Select(window->tvwSelectors, c.node);
        // The fixture's picker copies this path to sChosenPath, which is how the dialog learns of
        // the choice.
        pickedImage = web + "/img/bg.gif";
        frmCssBackground dialog;
        AnswerColorDialog("silver");
        Click(dialog, "cmdBGColor");
        Click(dialog, "cmdBGImage");
        EXPECT_EQ(colorCaptions, std::vector<std::string>{c.mode});
        EXPECT_EQ(pickerModes, std::vector<std::string>{c.mode});
        // These buttons are on by default. The position checked further down stays empty, so a
        // default nobody clicked is not written.
        EXPECT_TRUE(Control<QRadioButton>(dialog, "optPos_3")->isChecked());
        EXPECT_TRUE(Control<QRadioButton>(dialog, "optLeftRight_2")->isChecked());
        Click(dialog, "cmdOK");
        const CssBlock& rule = Active().StyleSheet()->Item(c.key);
        // The rule keeps the full path of the file beside the relative URL that goes into the
        // sheet.
        EXPECT_EQ(rule.PathBackgroundImage(), pickedImage) << c.node;
        EXPECT_EQ(rule.BackgroundImage(), "URL(../img/bg.gif)") << c.node;
        EXPECT_EQ(rule.BackgroundColor(), "silver") << c.node;
        EXPECT_TRUE(rule.Property(CssProperty::BackgroundPosition).empty()) << c.node;
        EXPECT_EQ(Active().PathBGImage(), c.recorded ? pickedImage : "") << c.node;
        // All three globals only carry an answer from one dialog to the other and have to be empty
        // before the next one opens.
        EXPECT_TRUE(sDialogMode.empty() && sChosenPath.empty() && sColor.empty());
    }
    EXPECT_TRUE(Has(Css(*Active().StyleSheet()), "background-image : URL(../img/bg.gif)"));
}

TEST_F(CssBackgroundTest, PositionButtonsAndAnImageNameThatNeedsEncoding) {
    CssBlock& body = Active().StyleSheet()->Item("BODY");
    pickedImage = web + "/img/my bg (2).gif";
    {
        frmCssBackground dialog;
        Click(dialog, "cmdBGImage");
        // This button stands for "top" and the next one for "right", which together give "top
        // right".
        Click(dialog, "optPos_0");
        Click(dialog, "optLeftRight_1");
        Click(dialog, "cmdOK");
    }
    // A blank becomes %20 and the brackets %28 and %29. In a URL without quotes a plain ")" would
    // end the reference too early.
    EXPECT_EQ(body.BackgroundImage(), "URL(../img/my%20bg%20%282%29.gif)");
    EXPECT_EQ(body.Property(CssProperty::BackgroundPosition), "top right");

    // A position the buttons cannot show survives while they are untouched.
    body.SetProperty(CssProperty::BackgroundPosition, "50% 50%");
    ClearMarks();
    {
        frmCssBackground dialog;
        // No vertical button fits "50%", while the other group shows its default. OK must not take
        // that default for a choice.
        EXPECT_FALSE(Control<QRadioButton>(dialog, "optPos_3")->isChecked());
        EXPECT_TRUE(Control<QRadioButton>(dialog, "optLeftRight_2")->isChecked());
        Click(dialog, "cmdOK");
    }
    EXPECT_EQ(body.Property(CssProperty::BackgroundPosition), "50% 50%");
    EXPECT_FALSE(Active().Changed());   // nothing was written

    // Remove Image Reference empties the five image properties and the style's record.
    Active().SetPathBGImage(pickedImage);
    frmCssBackground dialog;
    Click(dialog, "cmdDelete_1");
    // Without an image there is nothing to repeat, so the box is switched off at once, before OK.
    EXPECT_FALSE(Control<QComboBox>(dialog, "cboBGRepeat")->isEnabled());
    Click(dialog, "cmdOK");
    EXPECT_TRUE(body.BackgroundImage().empty() && body.PathBackgroundImage().empty());
    EXPECT_TRUE(body.Property(CssProperty::BackgroundPosition).empty());
    EXPECT_TRUE(Active().PathBGImage().empty());
}

TEST_F(CssBackgroundTest, AReferenceReadFromAFileSurvivesUntilRemoved) {
    CssBlock& h1 = Active().StyleSheet()->Item("H1");
    // This rule has a URL but no path of a file, as when a sheet was read in.
    h1.SetBackgroundImage("URL(img/paper.png)");
    h1.SetProperty(CssProperty::BackgroundRepeat, "repeat-x");
    ClearMarks();
    Select(window->tvwSelectors, "H1");
    {
        frmCssBackground dialog;
        // Such a reference can be removed but its repeat setting cannot be changed here; OK still
        // keeps "repeat-x".
        EXPECT_TRUE(Control<QToolButton>(dialog, "cmdDelete_1")->isEnabled());
        EXPECT_FALSE(Control<QComboBox>(dialog, "cboBGRepeat")->isEnabled());
        Click(dialog, "cmdOK");
    }
    EXPECT_EQ(h1.BackgroundImage(), "URL(img/paper.png)");
    EXPECT_EQ(h1.Property(CssProperty::BackgroundRepeat), "repeat-x");
    EXPECT_FALSE(Active().Changed());
    // An image chosen while the page has no CSS folder gets no URL: the rule keeps its image.
    Active().SetPathWebCss("");
    ClearMarks();
    pickedImage = web + "/img/bg.gif";
    {
        frmCssBackground dialog;
        Click(dialog, "cmdBGImage");
        Click(dialog, "cmdOK");
    }
    EXPECT_EQ(h1.BackgroundImage(), "URL(img/paper.png)");
    // The path is not stored either, so it cannot name another image than the URL does.
    EXPECT_TRUE(h1.PathBackgroundImage().empty());
    frmCssBackground dialog;
    Click(dialog, "cmdDelete_1");
    Click(dialog, "cmdOK");
    // Removing works without a CSS folder, since no URL has to be made for it, and takes the
    // repeat setting along.
    EXPECT_TRUE(h1.BackgroundImage().empty());
    EXPECT_TRUE(h1.Property(CssProperty::BackgroundRepeat).empty());
}

TEST_F(CssDialogsTest, CancelWritesNothingAndHelpOpensEachDialogsPage) {
    Layout& layout = AddProject("style", "normal");
    // BODY needs a font list of its own beforehand: the Font dialog gives a rule without one an
    // empty list even on Cancel, and the checks for no change would fail.
    layout.StyleSheet()->Item("BODY").SetFontFamily(FontList{"Verdana"});
    ClearMarks();
    OpenWindow();
    const std::string before = Css(*layout.StyleSheet());
    struct Case {
        // A function and not a finished dialog, so that each one is built in its own round and
        // gone before the next.
        std::function<std::unique_ptr<QDialog>()> make;
        const char* box;   // a combo box or a text box to change
        const char* page;
    };
    const Case cases[] = {
        {[] { return std::make_unique<frmCssFont>(); }, "cboFontSize", "cssfonts.htm"},
        {[] { return std::make_unique<frmCssText>(); }, "txtIndent", "csstext.htm"},
        {[] { return std::make_unique<frmCssMarginPadding>(); }, "txtMargin_0", "cssmargin.htm"},
        {[] { return std::make_unique<frmCssBorder>(); }, "cboBorderWidth_0", "cssborder.htm"},
        {[] { return std::make_unique<frmCssBackground>(); }, "cboBGRepeat", "cssbackground.htm"}};
    for (const Case& c : cases) {
        help.clear();
        std::unique_ptr<QDialog> dialog = c.make();
        // The name fits either a combo box or a text box. findChild gives null for the wrong type,
        // so just one of these two lines acts.
        if (auto* combo = dialog->findChild<QComboBox*>(c.box)) combo->setEditText("7");
        if (auto* text = dialog->findChild<QLineEdit*>(c.box)) text->setText("7");
        Click(*dialog, "cmdHelp");
        EXPECT_EQ(help, std::vector<std::string>{std::string("/app/help/") + c.page});
        // Compares the text and not the pointers. These leftovers are for the background dialog,
        // which has to empty them on Cancel too; it comes last, so no later dialog can do it
        // instead.
        if (c.box == std::string("cboBGRepeat")) {
            sChosenPath = "x";
            sColor = "y";
        }
        // Qt turns close() into reject() only while the dialog is visible, so it is shown first.
        dialog->show();
        dialog->close();   // the close box answers as Cancel
        EXPECT_EQ(dialog->result(), QDialog::Rejected) << c.page;
        EXPECT_EQ(Css(*layout.StyleSheet()), before) << c.page;
        EXPECT_FALSE(layout.Changed()) << c.page;
    }
    EXPECT_TRUE(sChosenPath.empty() && sColor.empty());
    EXPECT_TRUE(p.boxes.empty());
}

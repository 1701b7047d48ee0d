/*
 * Checks the colour dialog at two levels: the text rules of ColorChoice on their own, and a real
 * frmColor driven through its controls. The start colour and the mode reach the code through the
 * globals sColor and sDialogMode, so a test sets them before it builds the object. OK hands the
 * answer back through sColor, and in the text mode also through iColorRed, iColorGreen and
 * iColorBlue. The fixture resets this shared state on both sides of a test so that nothing carries
 * over.
 */
#include "ScriptedPlatform.h"
#include "core/SharedState.h"
#include "styleeditor/frmColor.h"
#include "styleeditor/rules/ColorChoice.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ColorDialog : public ::testing::Test {
protected:
    void SetUp() override { ResetSharedState(); }
    void TearDown() override { ResetSharedState(); }
    ScriptedPlatform p;
};

// Types keys one by one into the rules as the colour box does.
std::string TypeInto(ColorChoice& choice, std::string text, const std::string& keys, bool& ok) {
    for (char c : keys) {
        // Each key is added to the text the last check returned, so a refused character is gone
        // before the next one comes: "#1g2" goes "#", "#1", "#1" and "#12".
        ColorChoice::Checked checked = choice.CheckText(text + c);
        text = checked.text;
        ok = checked.okEnabled;
    }
    return text;
}

void Type(QWidget* box, const QString& keys) {
    for (QChar c : keys) {
        // The key code is 0, so the box can go by the character alone. The event is sent straight
        // to the box, which needs no focus for it.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &press);
    }
}

QColor Swatch(frmColor& dialog) {
    return dialog.findChild<QLabel*>("lblShowColor")->palette().color(QPalette::Window);
}

}  // namespace

TEST_F(ColorDialog, StartColoursAreShownAsTheBoxTakesThem) {
    struct Case {
        const char* start;
        const char* text;
        bool accepted;
        int red, green, blue;
    };
    // Only the six digits without "#" change on the way in. Names keep their case, and a refused
    // text leaves all three parts at 0.
    const Case cases[] = {{"ff0000", "#ff0000", true, 255, 0, 0},
                          {"WHITE", "WHITE", true, 255, 255, 255},
                          {"#00008B", "#00008B", true, 0, 0, 139},
                          {"", "", false, 0, 0, 0},
                          {"nosuchname", "nosuchname", false, 0, 0, 0},
                          {"#12", "#12", false, 0, 0, 0},
                          {"#12zz34", "#12zz34", false, 0, 0, 0}};   // offered back, never taken as a colour
    for (const Case& c : cases) {
        sColor = c.start;
        ColorChoice choice;
        const std::string start = choice.StartText();
        EXPECT_EQ(start, c.text) << c.start;
        EXPECT_EQ(choice.CheckText(start).okEnabled, c.accepted) << c.start;
        // Packs the parts into one number so that one check covers all three: 0, 0, 139 compares
        // as 139 and 255, 0, 0 as 16711680.
        EXPECT_EQ(choice.Red() * 65536 + choice.Green() * 256 + choice.Blue(),
                  c.red * 65536 + c.green * 256 + c.blue)
            << c.start;
    }
}

TEST_F(ColorDialog, TypedTextIsCheckedKeyByKey) {
    struct Case {
        const char* keys;
        const char* text;
        bool accepted;
    };
    const Case cases[] = {{"5", "", false},               // a colour starts with a letter or "#"
                          {"#", "#", false},
                          {"#1g2", "#12", false},         // not a hexadecimal digit
                          {"#00ff00", "#00ff00", true},
                          {"#00ff00f", "#00ff00", true},  // an eighth character is cut off
                          {"whit", "whit", false},
                          {"white", "white", true},
                          {"re5d", "red", true},          // a name takes letters only
                          {"Navy", "Navy", true}};
    for (const Case& c : cases) {
        ColorChoice choice;
        bool ok = false;
        EXPECT_EQ(TypeInto(choice, "", c.keys, ok), c.text) << c.keys;
        EXPECT_EQ(ok, c.accepted) << c.keys;
    }
}

// Text that comes in whole, pasted or dropped, is held to the same rule as
// typed keys: each step is the box's whole text after one change.
TEST_F(ColorDialog, PastedTextIsCheckedAsTypedText) {
    struct Case {
        std::vector<std::string> steps;
        const char* text;
        bool accepted;
    };
    // Four digits are left of "#12zz34", too few for a colour, so OK stays off until a later step
    // brings all six.
    const Case cases[] = {{{"#12zz34"}, "#1234", false},
                          {{"#12zz34", "#123456"}, "#123456", true},
                          {{"#12 34 56"}, "#123456", true},
                          {{"#12#34#56"}, "#123456", true},
                          {{" White\t"}, "White", true},
                          {{"5"}, "", false},
                          {{"white", "#white", "#whitee"}, "#whitee", false},   // letters left from a name
                          {{"#ff0000", "#ff0000 ; x"}, "#ff0000", true}};
    for (const Case& c : cases) {
        ColorChoice choice;
        ColorChoice::Checked checked;
        // One ColorChoice takes all steps of a case, as the earlier ones set up the text that the
        // last change starts from.
        for (const std::string& step : c.steps) checked = choice.CheckText(step);
        EXPECT_EQ(checked.text, c.text) << c.steps.back();
        EXPECT_EQ(checked.okEnabled, c.accepted) << c.steps.back();
    }
}

TEST_F(ColorDialog, OkInTheTextModeReportsTheColourParts) {
    sDialogMode = "Select Text Color";
    sColor = "ff0000";
    frmColor dialog;
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Select Text Color");
    auto* box = dialog.findChild<QComboBox*>("cboColor");
    auto* ok = dialog.findChild<QPushButton*>("cmdOK");
    EXPECT_EQ(box->currentText(), "#ff0000");
    EXPECT_EQ(Swatch(dialog), QColor(255, 0, 0));
    EXPECT_TRUE(ok->isEnabled());

    box->lineEdit()->clear();
    Type(box->lineEdit(), "whit");
    EXPECT_FALSE(ok->isEnabled());
    // The "e" completes "white" and the 5 is dropped, so the box ends on a name from its list with
    // OK on.
    Type(box->lineEdit(), "e5");
    EXPECT_EQ(box->currentText(), "white");
    EXPECT_EQ(box->currentIndex(), box->findText("white"));
    ok->click();
    EXPECT_EQ(sColor, "white");
    // White has 255 in each part, so the sum is 765 only when all three were stored.
    EXPECT_EQ(iColorRed + iColorGreen + iColorBlue, 3 * 255);
    EXPECT_EQ(sDialogMode, "Select Text Color");
}

TEST_F(ColorDialog, OtherModesAndCancelLeaveTheColourPartsAlone) {
    // The 7 is a marker: a write to the red part by either opening below would show.
    iColorRed = 7;
    sDialogMode = "Select Border Color";
    sColor = "nosuchname";
    {
        frmColor dialog;
        auto* ok = dialog.findChild<QPushButton*>("cmdOK");
        EXPECT_TRUE(ok->isEnabled());   // a start text is offered back even when refused
        EXPECT_EQ(Swatch(dialog), QColor(0, 0, 0));
        ok->click();
        EXPECT_EQ(sColor, "nosuchname");
    }
    // The text mode again, where OK would store the parts, so it is Cancel that keeps the 7.
    sDialogMode = "Select Text Color";
    sColor = "red";
    {
        frmColor dialog;
        dialog.findChild<QComboBox*>("cboColor")->setEditText("blue");
        dialog.findChild<QPushButton*>("cmdCancel")->click();
    }
    EXPECT_EQ(sColor, "red");
    EXPECT_EQ(iColorRed, 7);
    // Unlike the unknown name above, an empty start text gives OK nothing to offer back.
    sColor.clear();
    frmColor empty;
    EXPECT_FALSE(empty.findChild<QPushButton*>("cmdOK")->isEnabled());
}

TEST_F(ColorDialog, PaletteTakesTheSystemColourAndRemembersItWithinOneOpening) {
    frmColor dialog;
    auto* box = dialog.findChild<QComboBox*>("cboColor");
    p.QueueColor(RgbColor(0x332211));   // red 11, green 22, blue 33
    dialog.findChild<QPushButton*>("cmdPalette")->click();
    // The number holds red in its lowest byte while the text starts with red, so the pairs swap
    // ends.
    EXPECT_EQ(box->currentText(), "#112233");
    EXPECT_EQ(Swatch(dialog), QColor(0x11, 0x22, 0x33));
    // An answer without a colour leaves the box as it was.
    p.QueueColor(std::nullopt);
    dialog.findChild<QPushButton*>("cmdPalette")->click();
    EXPECT_EQ(box->currentText(), "#112233");
    ASSERT_EQ(p.colorStarts.size(), 2u);
    EXPECT_EQ(p.colorStarts[0], 0u);
    // The second opening starts from the colour taken in the first, in the system's byte order.
    EXPECT_EQ(p.colorStarts[1], 0x332211u);
    EXPECT_TRUE(p.boxes.empty());
}

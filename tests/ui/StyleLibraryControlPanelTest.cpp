/*
 * Opens the control panel settings dialog on a style with known values and checks what its OK,
 * Cancel and F1 do. Set-up puts the values into the style's settings, the dialog shows them once
 * constructed, and a click on OK writes the differences back. A test therefore arranges the style
 * first, builds the dialog next and reads the style after the click. Help pages asked for with F1
 * are gathered through a viewer hook.
 */
#include "StyleLibraryPickerFixture.h"
#include "main/frmHtmPreview.h"
#include "stylelibrary/frmControlPanelSettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Sends one key press per character, so the box can refuse characters as it does for a user;
// setText() would bypass that. The key code stays 0 and only the text counts.
void Type(QWidget* box, const QString& keys) {
    for (QChar c : keys) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &press);
    }
}

void ReleaseF1(QWidget* target) {
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

}  // namespace

class ControlPanelTest : public PickerTest {
protected:
    void SetUp() override {
        PickerTest::SetUp();
        Style().Ini1().SetAutoTime(1500);
        Style().Ini2().SetUseKeyStrokes("on");
        Style().Ini3().SetConStartTip("Start");
        Style().Ini3().SetConFlipTip("Flip");
        // The setters above may mark the style as changed, so the flag is cleared last; otherwise
        // the check that OK writes nothing would fail.
        Style().SetChanged(false);
        SetHelpSubjectViewer([this](const std::string& page) { helpPages.push_back(page); });
    }
    void TearDown() override {
        // The viewer refers to this fixture and has to be removed before the fixture goes.
        SetHelpSubjectViewer(nullptr);
        PickerTest::TearDown();
    }
    // Rows count from 0, so row 6 is the box named txtToolTips_6.
    static QLineEdit* Tip(QWidget& d, int row) {
        return Control<QLineEdit>(d, ("txtToolTips_" + std::to_string(row)).c_str());
    }
    std::vector<std::string> helpPages;
};

TEST_F(ControlPanelTest, ShowsTheStylesSettingsAndOkWithoutChangesWritesNothing) {
    frmControlPanelSettings dialog;
    EXPECT_EQ("1500", Control<QLineEdit>(dialog, "txtAuto")->text().toStdString());
    EXPECT_TRUE(Control<QCheckBox>(dialog, "chkKeypad")->isChecked());
    EXPECT_EQ("Start", Tip(dialog, 0)->text().toStdString());
    EXPECT_EQ("Flip", Tip(dialog, 6)->text().toStdString());
    EXPECT_EQ("Flip board", Control<QLabel>(dialog, "Image7")->toolTip().toStdString());
    EXPECT_FALSE(Control<QLabel>(dialog, "Image9")->pixmap().isNull());
    Control<QPushButton>(dialog, "cmdOK")->click();
    EXPECT_FALSE(Style().Changed());
}

TEST_F(ControlPanelTest, OkWritesOnlyRealDifferences) {
    frmControlPanelSettings dialog;
    Tip(dialog, 0)->setText("start");          // letter case only: kept
    Tip(dialog, 8)->setText("Into the line");
    auto* autoBox = Control<QLineEdit>(dialog, "txtAuto");
    autoBox->clear();
    // The letter is dropped while typing, which leaves 25.
    Type(autoBox, "2a5");
    EXPECT_EQ("25", autoBox->text().toStdString());
    Control<QCheckBox>(dialog, "chkKeypad")->setChecked(false);
    Control<QPushButton>(dialog, "cmdOK")->click();
    EXPECT_EQ("Start", Style().Ini3().ConStartTip());
    EXPECT_EQ("Into the line", Style().Ini3().ConStepTip());
    EXPECT_EQ(25, Style().Ini1().AutoTime());
    EXPECT_EQ("off", Style().Ini2().UseKeyStrokes());
    EXPECT_TRUE(Style().Changed());

    // A dialog closed by Cancel leaves the 25 in place, while the same emptied box confirmed by OK
    // is written as 0.
    frmControlPanelSettings again;
    Control<QLineEdit>(again, "txtAuto")->clear();
    Control<QPushButton>(again, "cmdCancel")->click();
    EXPECT_EQ(25, Style().Ini1().AutoTime());
    frmControlPanelSettings emptied;
    Control<QLineEdit>(emptied, "txtAuto")->clear();
    Control<QPushButton>(emptied, "cmdOK")->click();
    EXPECT_EQ(0, Style().Ini1().AutoTime());
}

TEST_F(ControlPanelTest, TooLargeAutoplayValueKeepsWhatWasWrittenBefore) {
    frmControlPanelSettings dialog;
    Tip(dialog, 1)->setText("Five back");
    // Eleven digits exceed the range of a 32-bit integer, so OK stops at this value with an error
    // box. The tip, written earlier, stays; the time and the keypad setting keep their old values,
    // as nothing is rolled back and the keypad would come later.
    Control<QLineEdit>(dialog, "txtAuto")->setText("99999999999");
    Control<QCheckBox>(dialog, "chkKeypad")->setChecked(false);
    p.ExpectBox(MsgResult::OK, "Error");
    Control<QPushButton>(dialog, "cmdOK")->click();
    EXPECT_NE(std::string::npos, p.boxes.back().text.find(
                                     "\r\nError updating control panel settings. Procedure cmdOK_Click in "
                                     "frmControlPanelSettings."));
    EXPECT_EQ("Five back", Style().Ini3().Con5BackTip());
    EXPECT_EQ(1500, Style().Ini1().AutoTime());
    EXPECT_EQ("on", Style().Ini2().UseKeyStrokes());
}

TEST_F(ControlPanelTest, F1OpensTheManualPageOfTheControl) {
    sPathVanManual = "/manual/";
    sManualSep = "/";
    frmControlPanelSettings dialog;
    // The box for the flip tip opens the page constarttip.htm, not one of its own.
    ReleaseF1(Tip(dialog, 6));
    ReleaseF1(Control<QLineEdit>(dialog, "txtAuto"));
    ReleaseF1(Control<QCheckBox>(dialog, "chkKeypad"));
    EXPECT_EQ((std::vector<std::string>{"/manual/ini/constarttip.htm", "/manual/ini/autotime.htm",
                                        "/manual/ini/usekeystrokes.htm"}),
              helpPages);
}

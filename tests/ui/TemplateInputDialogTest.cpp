/*
 * Drives frmInput the way a user would and checks what it leaves behind. The request and the
 * answer travel through the same shared strings, so a test fills sDialogMode, sInputText and their
 * neighbours before it constructs the dialog and reads them again after the click or key press.
 * Child widgets are reached by object name.
 */
#include "template/frmInput.h"

#include "ScriptedPlatform.h"
#include "core/SharedState.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include "KeyboardInput.h"
#include <gtest/gtest.h>

namespace {

struct InputDialogTest : ::testing::Test {
    void SetUp() override {
        ResetSharedState();
        // The text searched last is cleared apart from the shared state, so that no test meets a
        // search left by another.
        InputRules::ResetSearch();
    }
    void TearDown() override { ResetSharedState(); }
    template <class W>
    static W* Control(QWidget& dialog, const char* name) {
        W* w = dialog.findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    ScriptedPlatform p;
};

}  // namespace

TEST_F(InputDialogTest, ThePlainPromptAnswersTheBoxOrCancel) {
    sInputText = "Email Address";
    sInputPrompt = "Write the email address.";
    sInputDefault = "a@b";
    frmInput dialog;
    EXPECT_EQ(dialog.windowTitle(), "Email Address");
    EXPECT_EQ(Control<QLabel>(dialog, "lblPrompt")->text(), "Write the email address.");
    // isVisibleTo answers for a dialog that has not been shown yet; isVisible would be false for
    // any child here.
    EXPECT_FALSE(Control<QCheckBox>(dialog, "chkFlip")->isVisibleTo(&dialog));
    EXPECT_FALSE(Control<QComboBox>(dialog, "cboCountryName")->isVisibleTo(&dialog));
    Control<QLineEdit>(dialog, "txtInput")->setText("");
    Control<QPushButton>(dialog, "cmdOK")->click();
    EXPECT_EQ(sInputText, "");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    // This dialog is shown, unlike the first, so the final isVisible check proves that Escape
    // closed it.
    frmInput again;
    again.show();
    PressKey(&again, Qt::Key_Escape);
    EXPECT_EQ(sInputText, "Cancel");
    EXPECT_FALSE(again.isVisible());
}

TEST_F(InputDialogTest, TheAnnotatorModeAnswersNameCountryTitleAndElo) {
    sDialogMode = "anno";
    frmInput dialog;
    auto* countries = Control<QComboBox>(dialog, "cboCountryName");
    auto* titles = Control<QComboBox>(dialog, "cboTitle");
    EXPECT_TRUE(countries->isVisibleTo(&dialog));
    EXPECT_EQ(countries->currentIndex(), -1);
    EXPECT_EQ(titles->count(), 5);
    EXPECT_EQ(titles->itemText(4), "WIM");
    EXPECT_TRUE(titles->isEditable());
    EXPECT_EQ(countries->count(), 162);
    EXPECT_EQ(countries->itemText(161), "Soviet Union (USSR)");
    countries->setCurrentIndex(countries->findText("Denmark"));
    // The box is editable, so a title can be typed whether or not the list offers it.
    titles->setEditText("CM");
    Control<QLineEdit>(dialog, "txtElo")->setText("2310");
    Control<QLineEdit>(dialog, "txtInput")->setText("Anna");
    Control<QPushButton>(dialog, "cmdOK")->click();
    EXPECT_EQ(sInputText, "Anna");
    // The strings that carried the request now carry the country and the title.
    EXPECT_EQ(sInputPrompt, "Denmark");
    EXPECT_EQ(sInputDefault, "CM");
    EXPECT_EQ(sDialogResult, "2310");
}

TEST_F(InputDialogTest, TheStartPlyModeAnswersTheFloorAndTheFlip) {
    sDialogMode = "startply";
    frmInput dialog;
    EXPECT_EQ(dialog.windowTitle(), "Preset Diagram Position");
    auto* flip = Control<QCheckBox>(dialog, "chkFlip");
    EXPECT_TRUE(flip->isVisibleTo(&dialog));
    EXPECT_FALSE(flip->isChecked());
    flip->setChecked(true);
    // The floor of -0.5 is -1; cutting off the fraction would give 0.
    Control<QLineEdit>(dialog, "txtInput")->setText("-0.5");
    Control<QPushButton>(dialog, "cmdOK")->click();
    EXPECT_EQ(sInputText, "-1");
    EXPECT_EQ(sInputPrompt, "flip 1");
}

TEST_F(InputDialogTest, TheSearchModeIsCompactAndOffersTheTextSearchedLast) {
    // Must be set before the constructor runs, which puts it into the box.
    InputRules::RememberedSearch() = "board";
    sDialogMode = "Find";
    sInputText = "Find";
    sInputPrompt = "Find what:";
    frmInput dialog;
    EXPECT_EQ(Control<QPushButton>(dialog, "cmdOK")->text(), "Find &Next");
    EXPECT_EQ(Control<QLineEdit>(dialog, "txtInput")->text(), "board");
    EXPECT_EQ(Control<QLineEdit>(dialog, "txtInput")->selectedText(), "board");
}

/*
 * Lets the user edit the crosstable settings, while a rules object checks and stores them. Load
 * has the rules fill their form and Push copies it to the controls; OK goes the other way, with
 * Pull copying the controls back before the rules decide whether the window may close. In between,
 * the character box and the player limit are passed through the rules at each change of text, and
 * what the rules keep replaces what was typed. A flag silences those two handlers while Push
 * writes.
 */
#include "options/frmCrossTable.h"

#include "common/WidestText.h"
#include "main/HelpAddress.h"
#include "platform/QtPlatform.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The index is the pattern's number: it ends the button's object name and is what Pull stores in
// form.namePattern, so reordering the captions changes the meaning of the setting.
const char* const kPatternCaptions[5] = {"Lindqvist, Martin J.", "Martin J. Lindqvist", "Lindqvist, M.",
                                         "M. Lindqvist", "Lindqvist"};
// In the order of kInfoTips and form.playerInfo.
const char* const kInfoCaptions[3] = {"Title", "Elo rating", "Country"};
const char* const kInfoTips[3] = {"Show player's title (GM, IM etc.)", "Show player's ELO", "Country"};

// Names one control of an array: Indexed("optNamePattern", 2) gives "optNamePattern_2".
std::string Indexed(const char* name, int i) { return std::string(name) + "_" + std::to_string(i); }

}  // namespace

frmCrossTable::frmCrossTable(QWidget* owner) : OptionDialog("frmCrossTable", "Crosstable Settings", owner) {
    const std::string manualPage = ManualPage("cross.htm");

    // The radio buttons exclude each other simply because they share this box as parent, so no
    // QButtonGroup is needed.
    auto* frNamePattern = Named(new QGroupBox("Namepattern", this), "frNamePattern");
    auto* names = new QVBoxLayout(frNamePattern);
    for (int i = 0; i < 5; ++i) {
        // The string from Indexed lives until the end of this statement; by then setObjectName has
        // made its own QString of it.
        optNamePattern_[i] = Named(new QRadioButton(kPatternCaptions[i], frNamePattern),
                                   Indexed("optNamePattern", i).c_str(), "How the players' names will be written");
        SetF1Page(optNamePattern_[i], manualPage);
        names->addWidget(optNamePattern_[i]);
    }
    auto* frCrossCharacters = Named(new QGroupBox("Crosstable Characters", this), "frCrossCharacters");
    txtCrossCharacters_ = Named(new QLineEdit(frCrossCharacters), "txtCrossCharacters");
    // Limits the width of the box, not the length of its text; CharactersChanged deals with the
    // text.
    txtCrossCharacters_->setMaximumWidth(fontMetrics().averageCharWidth() * 10);
    (new QHBoxLayout(frCrossCharacters))->addWidget(txtCrossCharacters_, 0, Qt::AlignLeft);
    lblInfo_ = Named(new QLabel(this), "lblInfo");

    auto* frCrossTags = Named(new QGroupBox("Player Info", this), "frCrossTags", "Additional player info in table");
    auto* tags = new QVBoxLayout(frCrossTags);
    for (int i = 0; i < 3; ++i) {
        chkPlayerInfo_[i] =
            Named(new QCheckBox(kInfoCaptions[i], frCrossTags), Indexed("chkPlayerInfo", i).c_str(), kInfoTips[i]);
        SetF1Page(chkPlayerInfo_[i], manualPage);
        tags->addWidget(chkPlayerInfo_[i]);
    }
    auto* frMaxSwiss = Named(new QGroupBox("Max Number of Players", this), "frMaxSwiss");
    const char* swissTip = "1-100. For swiss and open tournaments.";
    auto* lblMaxSwiss = Named(
        new QLabel("Max number of players to show in table if the tournament is a Swiss or Open:", frMaxSwiss),
        "lblMaxSwiss", swissTip);
    lblMaxSwiss->setWordWrap(true);
    txtMaxSwiss_ = Named(new QLineEdit(frMaxSwiss), "txtMaxSwiss", swissTip);
    FitToWidestText(txtMaxSwiss_, "100");
    SetF1Page(txtMaxSwiss_, manualPage);
    auto* swiss = new QHBoxLayout(frMaxSwiss);
    swiss->addWidget(lblMaxSwiss, 1);
    swiss->addWidget(txtMaxSwiss_);
    auto* frToolTip = Named(new QGroupBox("Tooltip", this), "frToolTip");
    chkToolTips_ = Named(new QCheckBox("Show game info when cursor hovers over a result", frToolTip), "chkToolTips",
                         "Display game info when cursor hovers over result");
    // Puts the check mark to the right of its caption.
    chkToolTips_->setLayoutDirection(Qt::RightToLeft);
    SetF1Page(chkToolTips_, manualPage);
    (new QVBoxLayout(frToolTip))->addWidget(chkToolTips_);
    frGamelinks_ = Named(new QGroupBox("Gamelinks", this), "frGamelinks");
    chkGameLink_ = Named(new QCheckBox("Results as gamelinks", frGamelinks_), "chkGameLink");
    SetF1Page(chkGameLink_, manualPage);
    (new QVBoxLayout(frGamelinks_))->addWidget(chkGameLink_);
    // Hidden until Push learns from form.gameLinkShown whether the setting applies; the layout
    // gives a hidden frame no room.
    frGamelinks_->hide();

    // No resting text yet: Push sets it once the rules have supplied one.
    SetHintLabel(lblInfo_);
    AddHint(frCrossCharacters, "The four table-characters that symbolises win, loss, draw and where a player lines "
                               "up with his own name in the table.");
    AddHint(txtCrossCharacters_, "The four table-characters that symbolises win, loss, draw and where a player "
                                 "lines up with his own name in the table.");
    AddHint(frMaxSwiss, "If it is a Swiss or Open tournament with many players, you can put a limit on the number "
                        "of players in the crosstable. Range is 1-100.");
    AddHint(frNamePattern, "How player names will be written in the crosstable.");
    AddHint(frCrossTags, "Additional player information must be provided either in the pgn file's header tags or "
                         "via the \"Player Information\" dialog. \r\n\r\nWhether country code or flag images are "
                         "used is determined by the flag settings in the \"Game Information\" dialog.");
    AddHint(frToolTip, "If this is checked a small textbox with game information will appear when the cursor "
                       "hovers over a game result in the table.");
    AddHint(frGamelinks_, "If this is checked a result in the crosstable will act as a link to the page where the "
                          "game can be re-played.");
    SetHelpFailureSentence("Error showing help.");
    // The lambdas hold their own copies of manualPage, since they run after the constructor has
    // returned.
    SetF1Response([this, manualPage] { ShowHelpPage(manualPage); });
    // The right mouse button opens the manual page, another button the program's help page.
    auto* help = MakeHelpButton("Help", [this, manualPage](Qt::MouseButton button) {
        ShowHelpPage(button == Qt::RightButton ? manualPage : ProgramHelpPage("crosstable.htm"));
    });

    // Unlike textEdited, textChanged also fires when code sets the text. The two handlers
    // therefore check pushing_ and write back only a text that differs.
    connect(txtCrossCharacters_, &QLineEdit::textChanged, this, [this] { CharactersChanged(); });
    connect(txtMaxSwiss_, &QLineEdit::textChanged, this, [this] { MaxSwissChanged(); });

    auto* left = new QVBoxLayout;
    left->addWidget(frNamePattern);
    left->addWidget(frCrossCharacters);
    left->addWidget(lblInfo_, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(frCrossTags);
    right->addWidget(frMaxSwiss);
    right->addWidget(frToolTip);
    right->addWidget(frGamelinks_);
    right->addStretch();
    LayOutInColumns(left, right, MakeButtons(true, help), 80);
}

void frmCrossTable::Load() {
    // Guard reports a failure and returns, so Push still runs and the dialog opens with whatever
    // the form holds.
    Guard("Error loading form for crosstable options.", [this] { rules_.Load(); });
    Push();
}

void frmCrossTable::CharactersChanged() {
    if (pushing_) return;
    const std::string text = FromQt(txtCrossCharacters_->text());
    // Should the rules fail, kept still equals text and the box stays as typed.
    std::string kept = text;
    Guard("Error in procedure txtCrossCharacters_Change", [&] { kept = CrossTable::CharactersChanged(text); });
    // The setText below calls this handler again with the kept text; that inner call ends here if
    // the rules have nothing more to change.
    if (kept == text) return;
    txtCrossCharacters_->setText(ToQt(kept));
    txtCrossCharacters_->setCursorPosition(txtCrossCharacters_->text().size());
}

void frmCrossTable::MaxSwissChanged() {
    if (pushing_) return;
    const std::string text = FromQt(txtMaxSwiss_->text());
    const std::string kept = rules_.MaxSwissChanged(text);
    // Writing back an equal text would move the cursor to the end at each keystroke, so only a
    // changed one is written.
    if (kept != text) txtMaxSwiss_->setText(ToQt(kept));
}

// Copies only what the user can edit; the form's info and gameLinkShown come from the rules and
// are left alone.
void frmCrossTable::Pull() {
    CrossTable::Form& f = rules_.form;
    f.namePattern = -1;
    // Stops at the first checked button: with the third one checked, namePattern becomes 2. With
    // none checked it remains -1.
    for (int i = 0; i < 5 && f.namePattern < 0; ++i)
        if (optNamePattern_[i]->isChecked()) f.namePattern = i;
    for (int i = 0; i < 3; ++i) f.playerInfo[i] = chkPlayerInfo_[i]->isChecked();
    f.characters = FromQt(txtCrossCharacters_->text());
    f.maxSwiss = FromQt(txtMaxSwiss_->text());
    f.toolTips = chkToolTips_->isChecked();
    f.gameLink = chkGameLink_->isChecked();
}

void frmCrossTable::Push() {
    // The rules have already checked these texts.
    pushing_ = true;
    const CrossTable::Form& f = rules_.form;
    // A pattern of -1 checks no button, and it must not be used as an index.
    if (f.namePattern >= 0) optNamePattern_[f.namePattern]->setChecked(true);
    for (int i = 0; i < 3; ++i) chkPlayerInfo_[i]->setChecked(f.playerInfo[i]);
    txtCrossCharacters_->setText(ToQt(f.characters));
    txtMaxSwiss_->setText(ToQt(f.maxSwiss));
    chkToolTips_->setChecked(f.toolTips);
    chkGameLink_->setChecked(f.gameLink);
    frGamelinks_->setVisible(f.gameLinkShown);
    // The first call makes info the text the label returns to, the second shows it at once, before
    // the mouse has moved.
    SetHintLabel(lblInfo_, ToQt(f.info));
    lblInfo_->setText(ToQt(f.info));
    pushing_ = false;
}

// The window closes only if Ok answers true. After a refusal or a failure close is still false,
// and the dialog stays open with the user's entries.
void frmCrossTable::cmdOK_Click() {
    Pull();
    bool close = false;
    Guard("Error setting crosstable options.", [&] { close = rules_.Ok(); });
    if (close) accept();
}

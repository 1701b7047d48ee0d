/*
 * Edits how game information appears above the moves and in the drop-down list of games, with a
 * rules object deciding which settings depend on which. Load has the rules fill their form and
 * Push shows it. A click on one of the four main check boxes makes a round trip: Pull reads the
 * controls into the form, the matching rules method adjusts it, and Push shows the result,
 * including which controls are enabled. The other settings wait in their controls until the next
 * Pull, at the latest the one made by OK.
 */
#include "options/frmGameInfo.h"

#include "core/DialogChannels.h"
#include "core/SharedState.h"
#include "platform/QtPlatform.h"
#include "common/NameComboBox.h"
#include "common/Pickers.h"
#include "common/ShortenedWords.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The index is the value of form.namePattern and the number at the end of the button's object
// name, so the order matters.
const char* const kNameCaptions[5] = {"Lindqvist, Martin J.", "Martin J. Lindqvist", "Lindqvist, M.", "M. Lindqvist",
                                      "Lindqvist"};
// Captions for the drop-down list, whose pattern is a setting of its own: the index goes to
// form.dbNamePattern.
const char* const kDbNameCaptions[5] = {"Lindqvist, Martin J.", "Marti J. Lindqvist", "Lindqvist, M.",
                                        "M. Lindqvist", "Lindqvist"};

// Indexed("optDbNamePattern", 4) gives "optDbNamePattern_4".
std::string Indexed(const char* name, int i) { return std::string(name) + "_" + std::to_string(i); }

// Radio buttons of one group; a group lets a checked option be cleared by code.
void Select(QRadioButton* const* options, int count, int selected) {
    // Only the first button is asked for its group, so the options must all have been added to one
    // QButtonGroup and there must be at least one.
    QButtonGroup* group = options[0]->group();
    // An exclusive group does not let its checked button be unchecked, so the rule is lifted for
    // the loop. With selected 2 the third button alone ends up checked; with -1 no index matches
    // and all are cleared.
    group->setExclusive(false);
    for (int i = 0; i < count; ++i) options[i]->setChecked(i == selected);
    // From here on the user's clicks exclude each other again.
    group->setExclusive(true);
}

// The counterpart of Select: -1 means that no button is checked, and Select turns that -1 back
// into an empty choice.
int Selected(QRadioButton* const* options, int count) {
    for (int i = 0; i < count; ++i)
        if (options[i]->isChecked()) return i;
    return -1;
}

}  // namespace

frmGameInfo::frmGameInfo(QWidget* owner) : OptionDialog("frmGameInfo", "Game Information", owner) {
    auto* frBasics = Named(new QGroupBox("Basic Settings", this), "frBasics");
    chkPgnHeader_ = Named(new QCheckBox("Show Game Information (players, event etc.)", frBasics), "chkPgnHeader");
    chkGameInfoMode_ = Named(new QCheckBox("Put game info in separate table (box)", frBasics), "chkGameInfoMode");
    auto* basics = new QVBoxLayout(frBasics);
    basics->addWidget(chkPgnHeader_);
    basics->addWidget(chkGameInfoMode_);

    auto* frNamePattern =
        Named(new QGroupBox("How to write players' names above the game text", this), "frNamePattern");
    auto* names = new QVBoxLayout(frNamePattern);
    // Sharing a parent would make the buttons exclusive but give them no group, and Select needs
    // one. The dialog owns the group and deletes it.
    auto* nameGroup = new QButtonGroup(this);
    for (int i = 0; i < 5; ++i) {
        optNamePattern_[i] =
            Named(new QRadioButton(kNameCaptions[i], frNamePattern), Indexed("optNamePattern", i).c_str());
        nameGroup->addButton(optNamePattern_[i]);
        SetManualKey(optNamePattern_[i], "namepattern");
        names->addWidget(optNamePattern_[i]);
    }

    auto* frEco = Named(new QGroupBox("Classify Openings", this), "frEco");
    chkClassify_ = Named(new QCheckBox("Classify Openings", frEco), "chkClassify");
    auto* openingGroup = new QButtonGroup(this);
    optOpening_[0] = Named(new QRadioButton("Show all opening info", frEco), "optOpening_0");
    optOpening_[1] = Named(new QRadioButton("Show additional info as tooltip", frEco), "optOpening_1");
    cboEcoFile_ = Named(new NameComboBox(frEco), "cboEcoFile", "Select Eco File");
    lblEcoFile_ = Named(new QLabel(frEco), "lblEcoFile");
    lblEcoFile_->setWordWrap(true);
    auto* eco = new QGridLayout(frEco);
    eco->addWidget(chkClassify_, 0, 0);
    for (int i = 0; i < 2; ++i) {
        openingGroup->addButton(optOpening_[i]);
        SetManualKey(optOpening_[i], "tooltipopening");
        eco->addWidget(optOpening_[i], 1 + i, 0);
    }
    eco->addWidget(Named(new QLabel("Eco File Name", frEco), "Label1"), 3, 0);
    eco->addWidget(cboEcoFile_, 4, 0);
    // Spans rows 0 to 4 beside the opening controls; the stretch on column 1 gives this label the
    // spare width for wrapping.
    eco->addWidget(lblEcoFile_, 0, 1, 5, 1);
    eco->setColumnStretch(1, 1);

    auto* frFlags = Named(new QGroupBox("Flags", this), "frFlags");
    chkFlags_ = Named(new QCheckBox("Show flags for country (requires country info)", frFlags), "chkFlags");
    txtFlagUrl_ = Named(new QLineEdit(frFlags), "txtFlagUrl", "Directory with flag images");
    imgFlagBrowse_ = Named(new QToolButton(frFlags), "imgFlagBrowse", "Browse");
    imgFlagBrowse_->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    auto* flags = new QGridLayout(frFlags);
    flags->addWidget(chkFlags_, 0, 0, 1, 2);
    flags->addWidget(Named(new QLabel("Path to flag images", frFlags), "Label2"), 1, 0, 1, 2);
    flags->addWidget(txtFlagUrl_, 2, 0);
    flags->addWidget(imgFlagBrowse_, 2, 1);

    frDbNamePattern_ = Named(new QGroupBox("Drop down list format (menu below board)", this), "frDbNamePattern");
    auto* db = new QGridLayout(frDbNamePattern_);
    auto* dbGroup = new QButtonGroup(this);
    for (int i = 0; i < 5; ++i) {
        optDbNamePattern_[i] =
            Named(new QRadioButton(kDbNameCaptions[i], frDbNamePattern_), Indexed("optDbNamePattern", i).c_str());
        dbGroup->addButton(optDbNamePattern_[i]);
        SetManualKey(optDbNamePattern_[i], "dbnamepattern");
        db->addWidget(optDbNamePattern_[i], i, 0);
    }
    // The object names count from 1, but the array and form.dbTags from 0: chkDbTags_2 is the box
    // at index 1.
    chkDbTags_[0] = Named(new QCheckBox("Game result", frDbNamePattern_), "chkDbTags_1");
    chkDbTags_[1] = Named(new QCheckBox("ECO code", frDbNamePattern_), "chkDbTags_2");
    for (int i = 0; i < 2; ++i) {
        SetManualKey(chkDbTags_[i], "dbtags");
        db->addWidget(chkDbTags_[i], i, 1);
    }

    SetManualKey(chkPgnHeader_, "pgnheader");
    SetManualKey(chkGameInfoMode_, "gameinfomode");
    SetManualKey(chkFlags_, "flags");
    SetManualKey(chkClassify_, "ecofilename");
    SetF1Response([] {
        platform().MsgBox("Click on an item and press F1 to get help.", MsgButtons::OK, MsgIcon::Information, "Help");
    });

    lblHelp_ = Named(new QLabel(this), "lblHelp");
    SetHintLabel(lblHelp_);
    AddHint(frBasics, "Fundamental settings that determine how to display game information.");
    AddHint(frNamePattern, "How to write the players' names above the game move text.");
    AddHint(frDbNamePattern_,
            "How player names will display in the drop down list below the chess board. ECO code and game result can "
            "be displayed too. Of course this is only relevant if several games share one board (otherwise there'll "
            "be no drop down list!).\r\nIt is wise to consider the width of the drop down list - long player names "
            "can make it unmanageable.");
    AddHint(frEco, "Using an Eco file Vantrel can classify openings and write the ECO code and opening name (e.g. Ruy "
                   "Lopez). See the documentation for more details on this subject.");
    AddHint(frFlags, "Put a country flag (image) beside the player's name. This requires that the country "
                     "information is available and the game info must be in a separate table above the move "
                     "text.Country information can be a pgn header tag like [WhiteCountry \"HUN\"] or in the player "
                     "info.");
    // Keeps seven lines of room even while the label is empty or shows a short hint.
    lblHelp_->setMinimumHeight(fontMetrics().lineSpacing() * 7);

    // The signal clicked comes from the user's clicks and not from setChecked, so Push can set
    // these boxes without starting another round.
    connect(chkPgnHeader_, &QCheckBox::clicked, this, [this] { Clicked(&GameInfo::ClickPgnHeader); });
    connect(chkGameInfoMode_, &QCheckBox::clicked, this, [this] { Clicked(&GameInfo::ClickGameInfoMode); });
    connect(chkFlags_, &QCheckBox::clicked, this, [this] { Clicked(&GameInfo::ClickFlags); });
    connect(chkClassify_, &QCheckBox::clicked, this, [this] { Clicked(&GameInfo::ClickClassify); });
    connect(imgFlagBrowse_, &QToolButton::clicked, this, [this] {
        const std::string chosen = PickFolder("Local Directory With Flags");
        ClearDialogChannels();
        // An empty answer leaves the path as it was. A chosen folder goes only into the box; the
        // form gets it at the next Pull.
        if (!chosen.empty()) txtFlagUrl_->setText(ToQt(chosen));
    });

    auto* left = new QVBoxLayout;
    left->addWidget(frBasics);
    left->addWidget(frNamePattern);
    left->addWidget(frEco);
    auto* right = new QVBoxLayout;
    right->addWidget(frFlags);
    right->addWidget(frDbNamePattern_);
    right->addWidget(lblHelp_, 1);
    LayOutInColumns(left, right, MakeButtons(), 100);
}

void frmGameInfo::Load() {
    // After a failure, which Guard reports, Push still shows the form as far as it was filled.
    Guard("Error loading GameInfo form.", [this] { rules_.Load(); });
    Push();
}

// Runs one rules method between a Pull and a Push. Pull has to come first: the rules must see the
// new state of the clicked box, and Push rewrites the controls, so a path typed since the last
// Pull would otherwise be replaced by the form's old one.
void frmGameInfo::Clicked(void (GameInfo::*click)()) {
    Pull();
    // If the method fails, the Push that follows still brings the controls back in line with the
    // form.
    Guard("Error suppressing options.", [&] { (rules_.*click)(); });
    Push();
}

// Reads values only. The enabled flags, the list of Eco files, the label and the help text are set
// by the rules and pass one way, through Push.
void frmGameInfo::Pull() {
    GameInfo::Form& f = rules_.form;
    f.pgnHeader = chkPgnHeader_->isChecked();
    f.gameInfoMode = chkGameInfoMode_->isChecked();
    f.namePattern = Selected(optNamePattern_, 5);
    f.dbNamePattern = Selected(optDbNamePattern_, 5);
    for (int i = 0; i < 2; ++i) f.dbTags[i] = chkDbTags_[i]->isChecked();
    f.flags = chkFlags_->isChecked();
    f.flagUrl = FromQt(txtFlagUrl_->text());
    f.classify = chkClassify_->isChecked();
    // This is -1 when no file is selected, and Push hands the same index back to the box.
    f.ecoFile = cboEcoFile_->currentIndex();
    f.opening = Selected(optOpening_, 2);
}

void frmGameInfo::Push() {
    const GameInfo::Form& f = rules_.form;
    chkPgnHeader_->setChecked(f.pgnHeader);
    chkGameInfoMode_->setChecked(f.gameInfoMode);
    chkGameInfoMode_->setEnabled(f.gameInfoModeEnabled);
    Select(optNamePattern_, 5, f.namePattern);
    for (QRadioButton* option : optNamePattern_) option->setEnabled(f.namePatternEnabled);
    Select(optDbNamePattern_, 5, f.dbNamePattern);
    for (QRadioButton* option : optDbNamePattern_) option->setEnabled(f.dbEnabled);
    for (int i = 0; i < 2; ++i) {
        chkDbTags_[i]->setChecked(f.dbTags[i]);
        chkDbTags_[i]->setEnabled(f.dbEnabled);
    }
    // Qt disables the children of a disabled frame too, so the buttons and boxes in it are usable
    // only if both dbFrameEnabled and dbEnabled are true.
    frDbNamePattern_->setEnabled(f.dbFrameEnabled);
    chkFlags_->setChecked(f.flags);
    chkFlags_->setEnabled(f.flagsEnabled);
    txtFlagUrl_->setText(ToQt(f.flagUrl));
    EnableTextBox(txtFlagUrl_, f.flagUrlEnabled);
    // The browse button follows the path box, since all it does is fill that box.
    imgFlagBrowse_->setEnabled(f.flagUrlEnabled);
    chkClassify_->setChecked(f.classify);
    chkClassify_->setEnabled(f.classifyEnabled);
    // A differing count is the sign that the list must be filled, as at the first Push with names
    // to show. Later clicks leave the entries alone while the number of names stays the same.
    if (cboEcoFile_->count() != static_cast<int>(f.ecoFiles.size())) {
        cboEcoFile_->clear();
        for (const std::string& name : f.ecoFiles) cboEcoFile_->AddName(ToQt(name));
    }
    // Has to follow the filling, because clear and the adding of entries change the current index
    // themselves.
    cboEcoFile_->setCurrentIndex(f.ecoFile);
    cboEcoFile_->setEnabled(f.ecoEnabled);
    Select(optOpening_, 2, f.opening);
    for (QRadioButton* option : optOpening_) option->setEnabled(f.openingEnabled);
    // A missing file's long name is shortened; the tool tip holds it whole.
    const QString eco = ToQt(f.ecoLabel);
    const QFontMetrics metrics = lblEcoFile_->fontMetrics();
    // The limit is in pixels: with an average character 6 pixels wide, it is 180.
    const QString shown = ShortenLongWords(eco, metrics, metrics.averageCharWidth() * 30);
    lblEcoFile_->setText(shown);
    // An unshortened text gets an empty tool tip, which also removes one left by an earlier Push.
    lblEcoFile_->setToolTip(shown == eco ? QString() : eco);
    // Goes straight to the label, where it stands until a hint replaces it.
    lblHelp_->setText(ToQt(f.help));
}

void frmGameInfo::cmdOK_Click() {
    // The form may be older than the controls, since only the four main boxes update it when
    // clicked.
    Pull();
    bool close = false;
    Guard("Error closing GamneInfo form.", [&] { close = rules_.Ok(); });
    // close is still false when Ok refuses or fails, which keeps the dialog open for corrections.
    if (close) accept();
}

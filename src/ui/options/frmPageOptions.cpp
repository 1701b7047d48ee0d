/*
 * Edits the page title and the link to the PGN file, each chosen from a set of radio buttons with
 * a text box to go with it. Radio choices reach the rules as the index of the clicked button,
 * while Pull carries only the two texts. After each rules call Push brings the widgets in line
 * with the form, which also says which boxes may be edited. Load must come before use, because the
 * constructor checks no button.
 */
#include "options/frmPageOptions.h"

#include "common/WrappedTextRoom.h"
#include "platform/QtPlatform.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// The position of a text is the number passed to ClickTitle and compared with form.title, so the
// order must not change. Qt reads a single ampersand as a shortcut mark, so the doubled one is
// shown as "Players & Event".
const char* const kTitleTexts[5] = {"No title", "Players", "Event", "Players && Event", "Your choice"};
const char* const kLinkTexts[3] = {"No link", "Use text for the link", "Use image for link"};
}  // namespace

frmPageOptions::frmPageOptions(QWidget* owner) : OptionDialog("frmPageOptions", "Page Options", owner) {
    // Radio buttons exclude one another within the same parent, so the two sets need a group box
    // each; under a common parent, choosing a link would clear the title.
    auto* frPageTitle = Named(new QGroupBox("Page Title", this), "frPageTitle");
    auto* titles = new QVBoxLayout(frPageTitle);
    for (int i = 0; i < 5; ++i) {
        optTitle_[i] = new QRadioButton(kTitleTexts[i], frPageTitle);
        optTitle_[i]->setObjectName(QString("optTitle_%1").arg(i));
        SetManualKey(optTitle_[i], "titletype");
        titles->addWidget(optTitle_[i]);
        connect(optTitle_[i], &QRadioButton::clicked, this, [this, i] {
            Pull();
            rules_.ClickTitle(i);
            Push();
        });
    }
    auto* frPgnLink = Named(new QGroupBox("Link To Pgn File", this), "frPgnLink");
    auto* links = new QVBoxLayout(frPgnLink);
    for (int i = 0; i < 3; ++i) {
        optPgnLink_[i] = new QRadioButton(kLinkTexts[i], frPgnLink);
        optPgnLink_[i]->setObjectName(QString("optPgnLink_%1").arg(i));
        SetManualKey(optPgnLink_[i], "pgnlink");
        links->addWidget(optPgnLink_[i]);
        connect(optPgnLink_[i], &QRadioButton::clicked, this, [this, i] {
            Pull();
            rules_.ClickPgnLink(i);
            Push();
        });
    }
    lblImageInfo_ = Named(new QLabel(frPgnLink), "lblImageInfo");
    lblImageInfo_->setWordWrap(true);
    MakeNoteLabel(lblImageInfo_);
    // The note is empty until Push fills it, so the room for its text is set aside beforehand.
    ReserveRoomForTexts(lblImageInfo_, {PageOptions::kImageInfo});
    links->addWidget(lblImageInfo_);
    links->addStretch();

    txtPageTitle_ = Named(new QLineEdit(this), "txtPageTitle", "Page Title");
    SetManualKey(txtPageTitle_, "titletext");
    txtPgnUrl_ = Named(new QLineEdit(this), "txtPgnUrl", "URL To Pgn File");
    SetManualKey(txtPgnUrl_, "pgnurl");
    auto* texts = new QFormLayout;
    // This policy puts each label above its box, which leaves the full width to long addresses.
    texts->setRowWrapPolicy(QFormLayout::WrapAllRows);
    texts->addRow(Named(new QLabel("Page Title", this), "Label1_0"), txtPageTitle_);
    texts->addRow(Named(new QLabel("URL To Pgn File Directory", this), "Label1_1"), txtPgnUrl_);

    auto* frames = new QHBoxLayout;
    frames->addWidget(frPageTitle);
    frames->addWidget(frPgnLink, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(frames);
    layout->addLayout(texts);
    layout->addLayout(MakeButtons());
    txtPgnUrl_->setMinimumWidth(fontMetrics().averageCharWidth() * 48);
}

void frmPageOptions::Load() {
    Guard("Error loading PageOptions form.", [this] { rules_.Load(); });
    Push();
}

// The radio buttons are left out on purpose of the round: their state enters the form through
// ClickTitle and ClickPgnLink. Code that checks a button directly would therefore not change what
// OK saves.
void frmPageOptions::Pull() {
    rules_.form.pageTitle = FromQt(txtPageTitle_->text());
    rules_.form.pgnUrl = FromQt(txtPgnUrl_->text());
}

void frmPageOptions::Push() {
    const PageOptions::Form& f = rules_.form;
    for (int i = 0; i < 5; ++i) {
        optTitle_[i]->setEnabled(!f.viewerPage);
        // Only the matching button is set, and Qt clears its neighbours. With f.title = 2 "Event"
        // becomes checked; an index outside 0 to 4 leaves the buttons as they were.
        if (i == f.title) optTitle_[i]->setChecked(true);
    }
    for (int i = 0; i < 3; ++i) {
        optPgnLink_[i]->setEnabled(!f.viewerPage);
        if (i == f.link) optPgnLink_[i]->setChecked(true);
    }
    lblImageInfo_->setText(ToQt(f.imageInfo));
    txtPageTitle_->setText(ToQt(f.pageTitle));
    // A viewer page overrides the box's own flag: with pageTitleEnabled true and viewerPage true
    // the box is still disabled.
    EnableTextBox(txtPageTitle_, f.pageTitleEnabled && !f.viewerPage);
    txtPgnUrl_->setText(ToQt(f.pgnUrl));
    EnableTextBox(txtPgnUrl_, f.pgnUrlEnabled && !f.viewerPage);
}

void frmPageOptions::cmdOK_Click() {
    Pull();
    bool close = false;
    Guard("Error Setting Page Options.", [&] { close = rules_.Ok(); });
    // The form is shown again before closing is decided, so a dialog that stays open displays what
    // Ok left in it.
    Push();
    if (close) accept();
}

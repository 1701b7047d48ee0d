/*
 * Lets the user tick which details of a game accompany its link in a magazine. The state lives in
 * the form of the rules object: a click stores the box's new state there, the rules work out what
 * follows for the others, and Push copies the whole set back. Since each click keeps the form
 * current, OK reads no controls and only asks the rules to finish.
 */
#include "options/frmGamelinkInfo.h"

#include "common/WrappedTextRoom.h"
#include "core/SharedState.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Indexed like form.checked; kRows alone decides where a box stands.
const char* const kCaptions[10] = {"Result", "Round", "Moves", "Event", "Site", "Date", "Title", "Elo", "All", "None"};
// Upper row, then lower row.
const int kRows[2][5] = {{9, 0, 2, 4, 6}, {8, 1, 3, 5, 7}};

}  // namespace

frmGamelinkInfo::frmGamelinkInfo(QWidget* owner) : OptionDialog("frmGamelinkInfo", "Gamelink Information", owner) {
    auto* frame = Named(new QFrame(this), "Frame1");
    frame->setFrameShape(QFrame::StyledPanel);
    auto* explanation = Named(
        new QLabel("Here you can determine what extended information about a game you wish to have in your links "
                   "to the replayable games in the magazine. Vantrel places this information after the player's "
                   "name. The information itself is generally taken from the PGN Tags: Result, Round, Event, Site, "
                   "and Date. But the number of moves in the game is determined by the program. Note that title "
                   "refers to the player's title, as in 'GM'.",
                   frame),
        "Label1");
    explanation->setWordWrap(true);
    // A window as wide as the label would like may not fit the screen; the
    // label then gets less width, and more lines, than the window's first
    // height was reckoned for.
    ReserveRoomForTexts(explanation, {explanation->text()});
    (new QVBoxLayout(frame))->addWidget(explanation);

    auto* grid = new QGridLayout;
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 5; ++column) {
            // Row 0, column 1 gives 0: the Result box, named chkInfo_0, is second in the upper
            // row.
            const int i = kRows[row][column];
            const std::string name = "chkInfo_" + std::to_string(i);
            chkInfo_[i] = Named(new QCheckBox(kCaptions[i], this), name.c_str());
            grid->addWidget(chkInfo_[i], row, column);
            // The signal clicked is not sent by setChecked, so Push does not call this again.
            connect(chkInfo_[i], &QCheckBox::clicked, this, [this, i](bool checked) {
                // Must precede Click, which is given only the index and not the new state.
                rules_.form.checked[i] = checked;
                Guard("Procedure chkInfo_Click, frmGamelinkInfo", [&] { rules_.Click(i); });
                Push();
            });
        }
    }
    auto* help = MakeHelpButton("Help", [this](Qt::MouseButton) {
        ShowHelpPage([] { return sPathVanManual + "v4ini" + sManualSep + "gamelinkinfo.htm"; });
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(grid);
    layout->addLayout(MakeButtons(true, help));
    // In a vertical layout a strut sets the least width, here 70 average characters.
    layout->addStrut(fontMetrics().averageCharWidth() * 70);
}

void frmGamelinkInfo::Load() {
    Guard("Error loading frmGamelinkInfo", [this] { rules_.Load(); });
    Push();
}

void frmGamelinkInfo::Push() {
    for (int i = 0; i < 10; ++i) chkInfo_[i]->setChecked(rules_.form.checked[i]);
    // Only this box is ever disabled; the others stay open to clicks.
    chkInfo_[GamelinkInfo::kAll]->setEnabled(rules_.form.allEnabled);
}

void frmGamelinkInfo::cmdOK_Click() {
    bool close = false;
    Guard("Procedure cmdOK_Click, frmGamelinkInfo.", [&] { close = rules_.Ok(); });
    // A refusal or a reported failure leaves close false and the window open.
    if (close) accept();
}

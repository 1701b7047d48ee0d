/*
 * Edits how move text looks and behaves: links, line breaks, highlight colour, piece letters and
 * chess symbols. The widgets mirror the form of a rules object, with Pull reading them into it and
 * Push writing it back, and the handlers that call the rules run between the two. The colour label
 * and the letter boxes need events that have no suitable signal, so the dialog also filters the
 * events of those widgets. The constructor registers a hint for each frame, and the label that
 * shows hints is also written by Push. Load must run before the dialog is used, since it fills the
 * form.
 */
#include "options/frmTextAndSymbols.h"

#include "common/PiecePicture.h"
#include "core/DialogChannels.h"
#include "core/SharedState.h"
#include "main/MainDialogs.h"
#include "platform/QtPlatform.h"
#include "common/Pickers.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The white pieces above the letter boxes, pawn to king, in pictures of 24 by 24 pixels.
const char kPieceLetters[6] = {'P', 'N', 'B', 'R', 'Q', 'K'};
constexpr int kPiecePicture = 24;

// Builds the object name of one widget in a row of equals: Indexed("txtLetters", 2) gives
// "txtLetters_2".
std::string Indexed(const char* name, int i) { return std::string(name) + "_" + std::to_string(i); }

// Puts one ready-made widget into a titled frame. The content was created as a child of the dialog
// and moves to the frame here, which then owns it and deletes it.
QGroupBox* Frame(QWidget* parent, const char* title, const char* name, QWidget* content) {
    auto* frame = Named(new QGroupBox(title, parent), name);
    content->setParent(frame);
    (new QVBoxLayout(frame))->addWidget(content);
    return frame;
}

}  // namespace

frmTextAndSymbols::frmTextAndSymbols(QWidget* owner) : OptionDialog("frmTextAndSymbols", "Move Text & Symbols", owner) {
    chkMovelinks_ = Named(new QCheckBox("Link text moves to chess board.", this), "chkMovelinks",
                          "Linked pgn text moves on/off");
    chkLinebreak_ = Named(new QCheckBox("Break lines at comments/variations", this), "chkLinebreak");
    chkIntroCom_ = Named(new QCheckBox("Show/hide intro-comment before move 1", this), "chkIntroCom",
                         "Show/hide comments before game text");
    chkScrollIntoview_ = Named(new QCheckBox("Auto-scroll last move to top of frame", this), "chkScrollIntoview");
    auto* frPgnMoves = Frame(this, "Movelinks", "frPgnMoves", chkMovelinks_);
    auto* frLineBreaks = Frame(this, "Linebreaks", "frLineBreaks", chkLinebreak_);
    auto* frIntroComment = Frame(this, "Introduction Comment", "frIntroComment", chkIntroCom_);
    auto* frScrollIntoview = Frame(this, "Auto-scroll frames", "frScrollIntoview", chkScrollIntoview_);

    auto* frColors = Named(new QGroupBox("Active Text Move's Background Color", this), "frColors");
    lblHilightColor_ = Named(new QLabel(frColors), "lblHilightColor", "Click To Select Highlight Color");
    lblHilightColor_->setAlignment(Qt::AlignCenter);
    lblHilightColor_->setFrameShape(QFrame::Box);
    lblHilightColor_->setCursor(Qt::PointingHandCursor);
    lblHilightColor_->setAutoFillBackground(true);
    // A QLabel has no clicked signal, so the mouse release that opens the colour choice is caught
    // in eventFilter.
    lblHilightColor_->installEventFilter(this);
    chkNoColor_ = Named(new QCheckBox("None", frColors), "chkNoColor");
    auto* colors = new QHBoxLayout(frColors);
    colors->addWidget(lblHilightColor_, 1);
    colors->addWidget(chkNoColor_);

    auto* frLetters = Named(new QGroupBox("Language Specific Pgn Letters", this), "frLetters");
    auto* letters = new QGridLayout(frLetters);
    for (int i = 0; i < 6; ++i) {
        // The string from Indexed lives only to the end of this statement, so the pointer is good
        // for the call itself and must not be kept.
        auto* piece = Named(new QLabel(frLetters), Indexed("imgPiece", i).c_str());
        // The picture is asked for by a one-letter string: for i = 1 that is "N", the knight.
        piece->setPixmap(PiecePicture(std::string(1, kPieceLetters[i]), kPiecePicture));
        piece->setAlignment(Qt::AlignCenter);
        piece->setMinimumSize(kPiecePicture, kPiecePicture);
        txtLetters_[i] = Named(new QLineEdit(frLetters), Indexed("txtLetters", i).c_str());
        // A full box refuses further typing, so with a limit of one a new letter can go in only if
        // the old one is selected or deleted first. The event filter installed below does the
        // selecting.
        txtLetters_[i]->setMaxLength(1);
        txtLetters_[i]->setAlignment(Qt::AlignCenter);
        txtLetters_[i]->setMaximumWidth(fontMetrics().averageCharWidth() * 4);
        txtLetters_[i]->installEventFilter(this);
        FilterTyping(txtLetters_[i], [](const std::string& text) { return TextAndSymbols::LetterTyped(text); });
        SetManualKey(txtLetters_[i], "pcletters");
        letters->addWidget(piece, 0, i);
        letters->addWidget(txtLetters_[i], 1, i);
    }
    chkFigurines_ = Named(new QCheckBox("Use Figurine Notation", frLetters), "chkFigurines");
    letters->addWidget(chkFigurines_, 2, 0, 1, 6);

    auto* frSymbols = Named(new QGroupBox("Symbols", this), "frSymbols");
    chkSymbolMethod_ = Named(new QCheckBox("Use GIF images for Informator chess symbols", frSymbols), "chkSymbolMethod");
    chkSymTips_ = Named(new QCheckBox("Show symbol explanation on mouse over", frSymbols), "chkSymTips");
    // Symbol tips start disabled, and Push then follows symTipsEnabled from the form.
    chkSymTips_->setEnabled(false);
    txtSymUrl_ = Named(new QLineEdit(frSymbols), "txtSymUrl");
    imgSymUrl_ = Named(new QToolButton(frSymbols), "imgSymUrl", "Select Symbols Directory");
    imgSymUrl_->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    imgSymUrl_->setCursor(Qt::PointingHandCursor);
    auto* symbols = new QGridLayout(frSymbols);
    symbols->addWidget(chkSymbolMethod_, 0, 0, 1, 2);
    symbols->addWidget(chkSymTips_, 1, 0, 1, 2);
    symbols->addWidget(Named(new QLabel("Local directory with symbol images", frSymbols), "lblSymUrl"), 2, 0, 1, 2);
    symbols->addWidget(txtSymUrl_, 3, 0);
    symbols->addWidget(imgSymUrl_, 3, 1);

    SetManualKey(chkMovelinks_, "movelinks");
    SetManualKey(chkNoColor_, "hilightcolor");
    SetManualKey(chkLinebreak_, "linebreaks");
    SetManualKey(chkIntroCom_, "introcom");
    SetManualKey(chkFigurines_, "figurines");
    SetManualKey(chkSymbolMethod_, "symbolmethod");
    SetManualKey(chkSymTips_, "symtips");
    // Manual pages are tied to single controls here, so the answer for the dialog as a whole only
    // tells the user to select an item first.
    SetF1Response([] {
        platform().MsgBox("Select an item and press F1 for help", MsgButtons::OK, MsgIcon::Information, "Help Info");
    });

    lblHelp_ = Named(new QLabel(this), "lblHelp");
    // This label has two sources of text, the hints added below and form.help, which Push writes
    // into it.
    SetHintLabel(lblHelp_);
    AddHint(frColors, "You can highlight the active text move with a separate color.");
    AddHint(frLetters, "Vantrel can replace the Pgn standard letters for Knight (N), Bishop (B) etc. with characters "
                       "of your choice. In German for instance the letters would be \"B S L T D K\" instead of the "
                       "English \"P N B Q K\".\r\nFigurine notation will show only if you have selected a true type "
                       "chess font in the Font Family css definition and if the same font is installed on the user's "
                       "PC.");
    AddHint(frLineBreaks, "Linebreaks before each comment or variation makes the text easier to read, but less "
                          "compact. If you don't select linebreaks, the text will be \"Informator style\".Beware that "
                          "variations with or without linebreaks have different stylesheet classes. If linebreaks are "
                          "ON, variations will be formatted with a \"SPAN\".");
    AddHint(frSymbols, "If there are Informator comments like \"=\" or \"+/-\" in the move text they can be shown as "
                       "GIF images. This looks pretty good.\r\nIf you select this option a small explanatory text "
                       "(tooltip) can appear, when the mouse hovers over the symbol - for instance \"Unclear\".");
    AddHint(frPgnMoves, "If a pgn text move is linked to the board, the game position will show on the board if the "
                        "text move is clicked. This is a nice feature, but if there are many games it should be "
                        "considered that the html file-size will increase.");
    AddHint(frIntroComment, "Usually ON, but some programs put comments before the first move, and you may not want "
                            "that, if you're covering games online for instance.");
    AddHint(frScrollIntoview, "If ON and the page is with frames or I-frames, Microsoft's Internet Explorer browser "
                              "will automatically scroll the game so that the last moved played is at the top of the "
                              "frame. Other browsers than IE do not understand this property, but will still "
                              "function properly.");
    // Room for seven lines is kept at all times, so short and long hints fit without the label
    // shrinking to the current one.
    lblHelp_->setMinimumHeight(fontMetrics().lineSpacing() * 7);
    lblHelp_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    connect(chkSymbolMethod_, &QCheckBox::clicked, this, [this] {
        // Push rewrites every control, not just the one clicked. Without this Pull, letters or a
        // folder typed since the last round would fall back to their old values.
        Pull();
        rules_.ClickSymbolMethod();
        Push();
    });
    connect(chkNoColor_, &QCheckBox::clicked, this, [this] {
        Pull();
        rules_.ClickNoColor();
        Push();
    });
    connect(imgSymUrl_, &QToolButton::clicked, this, [this] {
        // The dialog channels are cleared whether or not a folder was picked. An empty result
        // means no choice and keeps the present text; a chosen folder goes only into the box and
        // reaches the form with the next Pull.
        const std::string chosen = PickFolder("Select Symbols Directory");
        ClearDialogChannels();
        if (!chosen.empty()) txtSymUrl_->setText(ToQt(chosen));
    });
    // The rules open the colour dialog through this callback, so it has to be set before the first
    // click on the colour label.
    rules_.pickColour = [] { ShowMainDialog("frmColor", nullptr); };

    // The hint label takes room in the left column, so two of the small frames
    // go right: the dialog then fits a screen 512 pixels high.
    auto* left = new QVBoxLayout;
    for (QGroupBox* w : {frPgnMoves, frColors, frLineBreaks}) left->addWidget(w);
    left->addWidget(lblHelp_, 1);
    auto* right = new QVBoxLayout;
    for (QGroupBox* w : {frLetters, frSymbols, frIntroComment, frScrollIntoview}) right->addWidget(w);
    right->addStretch();
    LayOutInColumns(left, right, MakeButtons(), 90);
}

void frmTextAndSymbols::Load() {
    // Only a failed load empties sColor. Push runs in both cases and shows whatever the form holds
    // by then.
    if (!Guard("Error loading form for text and symbols' settings.", [this] { rules_.Load(); })) sColor.clear();
    Push();
}

// Handles two cases for the widgets that had this filter installed: a mouse release on the colour
// label and a letter box taking the focus.
bool frmTextAndSymbols::eventFilter(QObject* watched, QEvent* event) {
    // The release makes the usual round of Pull, rules and Push. Returning true ends the event
    // here, so the label itself never receives it.
    if (watched == lblHilightColor_ && event->type() == QEvent::MouseButtonRelease) {
        Pull();
        rules_.ClickHighlightColor();
        Push();
        return true;
    }
    // The selection waits for a zero timer, which fires once control is back in the event loop;
    // done at once, it could be undone by the box's own handling of the focus or of the mouse
    // press. Naming the box as context drops the call if the box is destroyed first.
    for (QLineEdit* box : txtLetters_) {
        // A box that holds its letter selects it, so the next key replaces it.
        if (watched == box && event->type() == QEvent::FocusIn && !box->text().isEmpty())
            QTimer::singleShot(0, box, [box] { box->setSelection(0, 1); });
    }
    // A focus event is passed on even after the selection was scheduled, because the box still
    // needs it to show its cursor and the base class may act on it.
    return OptionDialog::eventFilter(watched, event);
}

// Reads each control that the user can edit directly. The highlight colour is missing because its
// label only displays it; a new colour comes in through ClickHighlightColor.
void frmTextAndSymbols::Pull() {
    TextAndSymbols::Form& f = rules_.form;
    f.moveLinks = chkMovelinks_->isChecked();
    f.lineBreak = chkLinebreak_->isChecked();
    f.introCom = chkIntroCom_->isChecked();
    f.scroll = chkScrollIntoview_->isChecked();
    f.figurines = chkFigurines_->isChecked();
    f.symbolMethod = chkSymbolMethod_->isChecked();
    f.symTips = chkSymTips_->isChecked();
    f.symUrl = FromQt(txtSymUrl_->text());
    f.noColor = chkNoColor_->isChecked();
    // The index follows the pictures, 0 for the pawn to 5 for the king, and an empty box gives an
    // empty string.
    for (int i = 0; i < 6; ++i) f.letters[i] = FromQt(txtLetters_[i]->text());
}

// Shows the whole form, both values and enabled states. The handlers listen to clicked, which
// setChecked does not emit, so calling this from a handler starts no second round.
void frmTextAndSymbols::Push() {
    const TextAndSymbols::Form& f = rules_.form;
    chkMovelinks_->setChecked(f.moveLinks);
    chkLinebreak_->setChecked(f.lineBreak);
    chkIntroCom_->setChecked(f.introCom);
    chkScrollIntoview_->setChecked(f.scroll);
    chkScrollIntoview_->setEnabled(f.scrollEnabled);
    chkFigurines_->setChecked(f.figurines);
    chkSymbolMethod_->setChecked(f.symbolMethod);
    chkSymTips_->setChecked(f.symTips);
    chkSymTips_->setEnabled(f.symTipsEnabled);
    txtSymUrl_->setText(ToQt(f.symUrl));
    // The folder box and its browse button share one flag, so a folder can't be picked while the
    // box is closed to typing.
    EnableTextBox(txtSymUrl_, f.symUrlEnabled);
    imgSymUrl_->setEnabled(f.symUrlEnabled);
    chkNoColor_->setChecked(f.noColor);
    lblHilightColor_->setText(ToQt(f.colorCaption));
    // Each arg call fills the lowest placeholder left, so the order must stay red, green, blue:
    // 255, 255 and 0 give rgb(255, 255, 0), which is yellow.
    lblHilightColor_->setStyleSheet(
        QString("QLabel { background-color: rgb(%1, %2, %3); font-weight: bold; }").arg(f.red).arg(f.green).arg(f.blue));
    for (int i = 0; i < 6; ++i) txtLetters_[i]->setText(ToQt(f.letters[i]));
    lblHelp_->setText(ToQt(f.help));
}

// Pull gathers edits that no handler has passed on, such as the letters and the plain check boxes.
// If Ok fails or refuses, close is false and the dialog stays open with the entries as typed.
void frmTextAndSymbols::cmdOK_Click() {
    Pull();
    bool close = false;
    Guard("Error writing text and and symbols settings.", [&] { close = rules_.Ok(); });
    if (close) accept();
}

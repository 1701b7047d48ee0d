/*
 * Lets the user set up a chess position and turns it into text for the caller. The dialog copies
 * sDialogMode when it is built, shows or hides fields by that mode and leaves its answer in
 * sDialogResult. The palette sets the chosen piece; a click on the board goes from DiagramBoard to
 * SquareClicked, which changes position_ and calls ShowPosition to refresh the FEN field and the
 * board. OK checks the input first and closes the dialog once it passes. Square size and chosen
 * piece are static, so they outlive the dialog and start the next one.
 */
#include "template/frmDiagram.h"

#include "common/PiecePicture.h"
#include "common/WidestText.h"
#include "core/KdError.h"
#include "core/SharedState.h"
#include "main/HelpAddress.h"
#include "main/MainDialogs.h"
#include "platform/QtPlatform.h"
#include "project/ProjectRoad.h"
#include "styles/Layout.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kSquare = 24;   // the dialog's own squares
constexpr int kMargin = 14;   // room for the coordinates
// Square sizes on offer. The index is also that of the button in optDiagSize_, so the constructor
// and cmdOK_Click rely on both having the same order and the same count of four.
const int kSizes[4] = {19, 24, 29, 35};

QIcon PieceIcon(int entry) {
    return QIcon(PiecePicture(ConvertNbToPiece(entry), kSquare, QColor(205, 190, 150)));
}

// The widest placement text: every square holds the widest letter the palette writes.
QString WidestPlacement(const QFontMetrics& metrics) {
    QChar widest;
    for (QChar c : QStringLiteral("KQRBNPkqrbnpXOV"))
        if (metrics.horizontalAdvance(c) > metrics.horizontalAdvance(widest)) widest = c;
    // Eight ranks of eight letters joined by seven slashes make 71 characters. No placement is
    // longer, because in FEN a run of empty squares shrinks to a digit.
    QStringList ranks;
    for (int rank = 0; rank < 8; ++rank) ranks << QString(8, widest);
    return ranks.join('/');
}

template <class W>
W* Named(W* widget, const QString& name, const char* tip = nullptr) {
    // Hands the widget back in its own type, so that a call can stand inside addWidget or
    // push_back. A null tip leaves the widget without a tooltip.
    widget->setObjectName(name);
    if (tip) widget->setToolTip(tip);
    return widget;
}

// Indexed("optDiagSize", 2) gives "optDiagSize_2".
QString Indexed(const char* name, int i) { return QString("%1_%2").arg(name).arg(i); }

}  // namespace

// The board with its coordinates; it draws the position as the dialog
// shows it (flipped or not) and reports released mouse buttons.
class DiagramBoard : public QWidget {
public:
    // The dialog is both parent and data source. The board keeps no copy of the position but reads
    // it through dialog_ at each paint, so a change shows once update() has been called.
    DiagramBoard(frmDiagram& dialog) : QWidget(&dialog), dialog_(dialog) {
        setObjectName("imgBoard");
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    // 14 + 8 * 24 + 1 = 207 pixels each way. The extra pixel is for the frame: drawRect puts its
    // right and bottom lines one pixel beyond the given width and height.
    QSize sizeHint() const override { return {kMargin + 8 * kSquare + 1, 8 * kSquare + kMargin + 1}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const DiagramPosition& pos = dialog_.Position();
        // v counts the squares as they appear on screen, row by row from the top left: v = 18 is
        // row 2, column 2, drawn at x = 14 + 48 = 62, y = 48.
        for (int v = 0; v < 64; ++v) {
            const QRect square(kMargin + (v % 8) * kSquare, (v / 8) * kSquare, kSquare, kSquare);
            const bool light = (v / 8 + v % 8) % 2 == 0;
            painter.fillRect(square, light ? QColor(238, 226, 190) : QColor(160, 120, 80));
            // EntryOf translates the screen square into the position's own numbering; v itself is
            // not adjusted for a flipped board here. The colours above need no translation, since
            // half a turn leaves the pattern unchanged.
            DrawPiece(painter, square, pos.Entry(pos.EntryOf(v)));
        }
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawRect(kMargin, 0, 8 * kSquare, 8 * kSquare);
        QFont font = painter.font();
        font.setPixelSize(kMargin - 3);
        painter.setFont(font);
        // i = 0 is the left file and the bottom rank, whose label is drawn at y = 7 * 24 = 168.
        // Flipped, k is then 7, which gives H and 8.
        for (int i = 0; i < 8; ++i) {
            // Files left to right and ranks bottom to top: A..H, 1..8 (flipped H..A, 8..1).
            const int k = pos.Flipped() ? 7 - i : i;
            painter.drawText(QRect(kMargin + i * kSquare, 8 * kSquare, kSquare, kMargin), Qt::AlignCenter,
                             QString(QChar('A' + k)));
            painter.drawText(QRect(0, (7 - i) * kSquare, kMargin, kSquare), Qt::AlignCenter,
                             QString(QChar('1' + k)));
        }
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        // Only x is shifted, because the margin lies to the left of and below the squares, not
        // above them.
        const QPoint at = event->position().toPoint() - QPoint(kMargin, 0);
        // This test must precede the divisions. Integer division rounds toward zero, so x = -5
        // would otherwise count as column 0. Qt also sends the release to the widget that took the
        // press, even when the pointer has since left it.
        if (at.x() < 0 || at.y() < 0 || at.x() >= 8 * kSquare || at.y() >= 8 * kSquare) return;
        // A release at (70, 50) becomes (56, 50) after the shift: row 50 / 24 = 2, column 56 / 24
        // = 2, so v = 2 * 8 + 2 = 18.
        dialog_.SquareClicked(at.y() / kSquare * 8 + at.x() / kSquare, event->button());
    }

private:
    frmDiagram& dialog_;
};

// The mode is copied here, so the caller has to set sDialogMode before building the dialog; later
// changes to it have no effect on this one. The widgets for the different modes are created
// together and hidden at the end where the mode has no use for them.
frmDiagram::frmDiagram(QWidget* owner) : QDialog(owner), mode_(sDialogMode) {
    setObjectName("frmDiagram");
    setWindowTitle("Setup Position");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    const bool start = mode_ == "fen", captioned = mode_ == "capdia";

    auto* cmdHelp = Named(new QToolButton(this), "cmdHelp", "Help");
    cmdHelp->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));

    txtFen_ = Named(new QLineEdit(this), "txtFen");
    txtFen_->setReadOnly(true);
    FitToWidestText(txtFen_, WidestPlacement(txtFen_->fontMetrics()));

    board_ = new DiagramBoard(*this);
    auto* frPalette = Named(new QGroupBox(this), "frPalette");
    auto* paletteGrid = new QGridLayout(frPalette);
    for (int i = 0; i < 15; ++i) {
        auto* piece = Named(new QToolButton(frPalette), Indexed("imgPiece", i));
        piece->setIcon(PieceIcon(i));
        piece->setIconSize(QSize(kSquare, kSquare));
        piece->setAutoRaise(true);
        // The choice is made on pressing, not on releasing, and i is captured by value because the
        // loop variable is gone by then.
        connect(piece, &QToolButton::pressed, this, [this, i] { ChoosePiece(i); });
        imgPiece_.push_back(piece);
        // Entries 0 to 11 fill two columns of six from row 2 down; entry 7, for example, lands in
        // row 3, column 1. Entries 12 and 13 share row 1, and 14 stands alone in row 0.
        const int row = i < 12 ? 2 + i % 6 : (i == 14 ? 0 : 1);
        const int column = i < 12 ? i / 6 : (i == 13 ? 1 : 0);
        paletteGrid->addWidget(piece, row, column);
    }
    // Beside the palette, first the caption and square size (or the start fields).
    auto* left = new QVBoxLayout;
    auto* lblCaption = Named(new QLabel("Text Below Diagram", this), "lblFen_1");
    txtCaption_ = Named(new QLineEdit(this), "txtCaption");
    txtCaption_->setAlignment(Qt::AlignCenter);
    lblCaption->setBuddy(txtCaption_);
    left->addWidget(lblCaption);
    left->addWidget(txtCaption_);
    auto* frDiagSize = Named(new QGroupBox("Square Size in Pixels", this), "frDiagSize");
    auto* sizes = new QHBoxLayout(frDiagSize);
    for (int i = 0; i < 4; ++i) {
        // Radio buttons exclude one another within the same parent. With frDiagSize as parent here
        // and frSideToMove for the side to move, the two choices stay independent.
        optDiagSize_.push_back(Named(new QRadioButton(QString::number(kSizes[i]), frDiagSize), Indexed("optDiagSize", i)));
        sizes->addWidget(optDiagSize_.back());
    }
    left->addWidget(frDiagSize);
    auto* lblCapDia = Named(
        new QLabel("A captioned diagram is shown on the board when an image in the pgn move text is clicked.", this),
        "lblCapDia");
    lblCapDia->setWordWrap(true);
    left->addWidget(lblCapDia);

    auto* startRow = new QHBoxLayout;
    auto* frCalstling = Named(new QGroupBox("Castling", this), "frCalstling");
    auto* castling = new QVBoxLayout(frCalstling);
    const char* castlingCaptions[4] = {"White O-O", "White O-O-O", "Black O-O", "Black O-O-O"};
    for (int i = 0; i < 4; ++i) {
        chkCastling_.push_back(Named(new QCheckBox(castlingCaptions[i], frCalstling), Indexed("chkCastling", i)));
        castling->addWidget(chkCastling_.back());
    }
    auto* sideColumn = new QVBoxLayout;
    auto* frSideToMove = Named(new QGroupBox("Side To Move", this), "frSideToMove");
    auto* sides = new QVBoxLayout(frSideToMove);
    for (int i = 0; i < 2; ++i) {
        optSideToMove_.push_back(
            Named(new QRadioButton(i == 0 ? "White" : "Black", frSideToMove), Indexed("optSideToMove", i)));
        sides->addWidget(optSideToMove_.back());
    }
    auto* lblMoveNumber = Named(new QLabel("Move Number", this), "lblMoveNumber_0");
    txtMoveNumber_ = Named(new QLineEdit(this), "txtMoveNumber");
    // Typing takes digits only; pasted text is judged by OK.
    txtMoveNumber_->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), txtMoveNumber_));
    FitToWidestText(txtMoveNumber_);
    lblMoveNumber->setBuddy(txtMoveNumber_);
    sideColumn->addWidget(frSideToMove);
    sideColumn->addWidget(lblMoveNumber);
    sideColumn->addWidget(txtMoveNumber_);
    startRow->addWidget(frCalstling);
    startRow->addLayout(sideColumn);
    left->addLayout(startRow);

    // Then the position buttons and the en passant square.
    auto* right = new QVBoxLayout;
    const char* posCaptions[3] = {"Clear Board", "Initial Position", "Flip Board"};
    std::vector<QPushButton*> cmdPos;
    for (int i = 0; i < 3; ++i) {
        cmdPos.push_back(Named(new QPushButton(posCaptions[i], this), Indexed("cmdPos", i)));
        // In a dialog, a push button with auto-default becomes the default button while it has the
        // focus. Without this line Enter could clear or flip the board instead of pressing OK.
        cmdPos.back()->setAutoDefault(false);
        connect(cmdPos.back(), &QPushButton::clicked, this, [this, i] { cmdPos_Click(i); });
        right->addWidget(cmdPos.back());
    }
    auto* lblEnPassant = Named(new QLabel("En Passant", this), "lblMoveNumber_1");
    txtEnPassant_ = Named(new QLineEdit(this), "txtEnPassant", "En passant capture square");
    lblEnPassant->setBuddy(txtEnPassant_);
    right->addWidget(lblEnPassant);
    right->addWidget(txtEnPassant_);
    // The fields stand beside the board and its palette, not under them, so
    // that the dialog fits a screen 512 pixels high.
    auto* fields = new QVBoxLayout;
    fields->addLayout(left);
    fields->addLayout(right);
    fields->addStretch(1);
    auto* middle = new QHBoxLayout;
    middle->addWidget(board_, 0, Qt::AlignTop);
    middle->addWidget(frPalette, 0, Qt::AlignTop);
    middle->addLayout(fields, 1);

    auto* buttons = new QDialogButtonBox(this);
    auto* cmdOK = Named(buttons->addButton("OK", QDialogButtonBox::AcceptRole), "cmdOK", "Copy FEN and close");
    cmdOK->setDefault(true);
    auto* cmdCancel = Named(buttons->addButton("Cancel", QDialogButtonBox::RejectRole), "cmdCancel");
    // The click is connected directly, not through the box's accepted signal to accept(), so that
    // cmdOK_Click can refuse the input and keep the dialog open.
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(cmdHelp, &QToolButton::clicked, this,
            [] { ShowHelpSubject(ProgramHelpPage("editor.htm", "diagrams")); });

    auto* top = new QHBoxLayout;
    top->addWidget(Named(new QLabel("FEN Position", this), "lblFen_0"));
    top->addStretch(1);
    top->addWidget(cmdHelp);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(txtFen_);
    layout->addLayout(middle);
    layout->addWidget(buttons);
    // The dialog keeps to the size its layout asks for. Hidden widgets take no room, so it shrinks
    // to the fields of its mode.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // What each mode shows.
    for (QWidget* w : std::initializer_list<QWidget*>{lblCaption, txtCaption_}) w->setVisible(!start);
    frDiagSize->setVisible(!start && !captioned);
    lblCapDia->setVisible(captioned);
    cmdPos[2]->setVisible(!start);
    for (QWidget* w : std::initializer_list<QWidget*>{frCalstling, frSideToMove, lblMoveNumber, txtMoveNumber_,
                                                      lblEnPassant, txtEnPassant_})
        w->setVisible(start);
    // Outside "fen" mode these boxes are hidden and not read.
    for (QCheckBox* box : chkCastling_) box->setChecked(start);
    optSideToMove_[0]->setChecked(true);

    // Zero means that no size has been kept yet, so the first dialog starts from the active
    // style's size. After that the kept size wins, even if the style has changed.
    if (squareSize_ == 0) squareSize_ = ActiveStyle().Ini1().MagDiagramSize();
    // A style size that is not in kSizes, such as 27, leaves the four buttons unchecked.
    // cmdOK_Click then finds none checked and goes on with 27.
    for (int i = 0; i < 4; ++i)
        if (kSizes[i] == squareSize_) optDiagSize_[size_t(i)]->setChecked(true);
    ShowPosition();
}

// Zero makes the next dialog take its square size from the style again and choose palette entry 0.
void frmDiagram::ForgetKeptValues() {
    squareSize_ = 0;
    chosenPiece_ = 0;
}

void frmDiagram::ChoosePiece(int entry) { chosenPiece_ = entry; }

// Must follow each change of position_, because neither the text field nor the board watches it.
// update() merely asks for a repaint, which then reads the position afresh.
void frmDiagram::ShowPosition() {
    txtFen_->setText(ToQt(position_.Placement()));
    board_->update();
}

void frmDiagram::SquareClicked(int v, Qt::MouseButton button) {
    if (button != Qt::LeftButton && button != Qt::RightButton) return;
    try {
        // The left button sends the piece chosen on the palette, the right button an empty piece
        // name. The square is passed as its screen number v, without going through EntryOf.
        position_.Click(v, button == Qt::LeftButton ? ConvertNbToPiece(chosenPiece_) : std::string());
    } catch (const std::exception& e) {
        ReportError(e.what(), "Procedure MakeFen");
    }
    // Also reached after a reported error, so that the screen matches whatever position_ holds
    // then.
    ShowPosition();
}

void frmDiagram::cmdPos_Click(int Index) {
    try {
        if (Index == 0) position_.Clear();
        if (Index == 1) {
            position_.Initial();
            // The other modes do not use the start fields, so only here are they set back along
            // with the pieces.
            if (mode_ == "fen") {
                for (QCheckBox* box : chkCastling_) box->setChecked(true);
                optSideToMove_[0]->setChecked(true);
                txtMoveNumber_->setText("1");
            }
        }
        if (Index == 2) position_.FlipCoordinates();
    } catch (const std::exception& e) {
        ReportError(e.what(), "Procedure cmdPos_Click, Index = " + std::to_string(Index) + ".");
    }
    ShowPosition();
}

// Gathers the start fields as they stand, the two texts unchecked; cmdOK_Click passes them to
// CheckStartFields before use. The castling order is that of the captions: White O-O, White O-O-O,
// Black O-O, Black O-O-O.
StartFields frmDiagram::Fields() const {
    StartFields f;
    f.whiteToMove = optSideToMove_[0]->isChecked();
    for (size_t i = 0; i < 4; ++i) f.castling[i] = chkCastling_[i]->isChecked();
    f.enPassant = FromQt(txtEnPassant_->text());
    f.moveNumber = FromQt(txtMoveNumber_->text());
    return f;
}

void frmDiagram::cmdOK_Click() {
    // Holds a warning that does not stop the answer. A refusal, by contrast, is shown at once and
    // returns with the dialog still open, as does an exception.
    std::optional<Refusal> beware;
    try {
        const std::string mode = mode_;
        if (mode == "fen") {
            const StartFields fields = Fields();
            if (const std::optional<Refusal> bad = CheckStartFields(fields)) {
                platform().MsgBox(bad->text, MsgButtons::OK, bad->icon, bad->title);
                return;
            }
            sDialogResult = SetupTags(position_.Placement(), fields);
        } else {
            for (int i = 0; i < 4; ++i)
                if (optDiagSize_[size_t(i)]->isChecked()) squareSize_ = kSizes[i];
            const std::string caption = FromQt(txtCaption_->text());
            const bool captioned = mode == "capdia";
            // The converter reads no escape: a caption that would end the text early is refused.
            if (const std::optional<Refusal> bad = CheckCommandValue(
                    caption, captioned ? CommandField::CaptionedDiagramCaption : CommandField::DiagramCaption)) {
                platform().MsgBox(bad->text, MsgButtons::OK, bad->icon, bad->title);
                return;
            }
            const Layout& layout = ActiveStyle();
            const int layoutSize = layout.Ini1().MagDiagramSize();
            // Both sizes go in, the chosen one and the layout's. For "capdia" this result is
            // replaced below by the comment, which takes no size.
            sDialogResult = DiagramCommand(squareSize_, layoutSize, position_.Flipped(), position_.Placement(), caption);
            // The images are checked only for a size other than the layout's: 29 against a layout
            // size of 24 is checked, 24 against 24 is not.
            if (squareSize_ != layoutSize) beware = CheckDiagramImages(layout.PathBoardImage(), layout.Pathpieces(), squareSize_);
            if (captioned) sDialogResult = CaptionedDiagram(position_.Placement(), caption);
        }
    } catch (const std::exception& e) {
        ReportError(e.what(), "cmdOK_Click, frmDiagram");
        return;
    }
    // sDialogResult is complete by now. The warning follows the acceptance, so dismissing it
    // cannot undo the answer.
    accept();
    if (beware) platform().MsgBox(beware->text, MsgButtons::OK, beware->icon, beware->title);
}

// Qt brings Cancel, Esc and the close box together here. Clearing matters after a failed OK too,
// since sDialogResult may already have been filled when the error came.
void frmDiagram::reject() {
    sDialogResult.clear();
    QDialog::reject();
}

void RegisterDiagramEditor() {
    RegisterMainDialog(
        "frmDiagram",
        [](QWidget* owner) {
            // exec() blocks until the dialog closes, so the opener can read sDialogResult as soon
            // as this call returns.
            frmDiagram dialog(owner);
            dialog.exec();
        },
        MakeForm<frmDiagram>);
}

/*
 * Edits border widths, one style and one colour through a CssBorderEdit. The constructor builds a
 * width box and a unit box for each side, then fills them from the loaded values. Widths and style
 * stay in the controls until Ok() collects them, whereas the colour lives in edit_ and
 * ShowColorLabel() redraws it after each change.
 */
#include "styleeditor/frmCssBorder.h"

#include "core/KdError.h"
#include "platform/QtPlatform.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Indexed by side, as are kWidthTips and the widths in CssBorderEdit. The order must match there,
// and kSides must not exceed these five entries.
const char* const kRowLabels[] = {"All", "Left", "Right", "Top", "Bottom"};
const char* const kWidthTips[] = {"Border Width", "Left Border Width", "Right Border Width", "Top Border Width",
                                  "Bottom Border Width"};

}  // namespace

frmCssBorder::frmCssBorder(QWidget* owner) : CssPropertyDialog("frmCssBorder", "Borders", "cssborder.htm", owner) {
    // On failure edit_ stays null and the dialog is still built, with its boxes left unfilled.
    try {
        edit_ = std::make_unique<CssBorderEdit>();
    } catch (const std::exception& e) {
        ReportError(e.what(), "Error in procedure Form_Load, frmCssBorder.");
    }
    auto* frBorderWidth = new QGroupBox("Border Width", this);
    frBorderWidth->setObjectName("frBorderWidth");
    auto* grid = new QGridLayout(frBorderWidth);
    grid->addWidget(new QLabel("Unit", frBorderWidth), 0, 2);
    for (int side = 0; side < CssBorderEdit::kSides; ++side) {
        const std::string name = "cboBorderWidth_" + std::to_string(side);
        const std::string unitName = "cboUnit_" + std::to_string(side);
        cboBorderWidth_[side] = Combo(name.c_str(), CssBorderEdit::WidthWords(), kWidthTips[side]);
        cboUnit_[side] = UnitBox(unitName.c_str());
        // Row 0 holds the Unit heading, so each side sits one row lower: Top, side 3, goes to row
        // 4.
        grid->addWidget(Label(kRowLabels[side], cboBorderWidth_[side]), side + 1, 0);
        grid->addWidget(cboBorderWidth_[side], side + 1, 1);
        grid->addWidget(cboUnit_[side], side + 1, 2);
        // A copy of the pointer for the lambda, which runs long after the loop variable side is
        // gone.
        QComboBox* box = cboBorderWidth_[side];
        // "[number]" empties the box for a number to be typed.
        connect(box, &QComboBox::activated, this, [box](int index) {
            // compare() gives 0 for equal text, so every other entry returns here and stays in the
            // box.
            if (box->itemText(index).compare("[number]", Qt::CaseInsensitive) != 0) return;
            SetComboText(box, std::string());
            box->setFocus();
        });
    }
    cboBorderStyle_ = Combo("cboBorderStyle", CssBorderEdit::BorderStyles(), "Border Style");
    cmdBorderColor_ = new QPushButton("Border Color", this);
    cmdBorderColor_->setObjectName("cmdBorderColor");
    cmdBorderColor_->setToolTip("Select Border Color");
    cmdBorderColor_->setAutoDefault(false);
    lblBorderColor_ = new QLabel(this);
    lblBorderColor_->setObjectName("lblBorderColor");
    lblBorderColor_->setAlignment(Qt::AlignCenter);
    // Needed for the Window colour set in ShowColorLabel() to be painted.
    lblBorderColor_->setAutoFillBackground(true);
    lblBorderColor_->setFrameShape(QFrame::Panel);
    lblBorderColor_->setMinimumWidth(150);
    cmdNoColor_ = PictureButton("cmdNoColor", "Delete Border Color");
    cmdNoColor_->setIcon(style()->standardIcon(QStyle::SP_DialogDiscardButton));

    // This side is the layout of the right-hand column, not a side index; the later loops use s.
    auto* side = new QVBoxLayout;
    side->addWidget(Label("Border Style", cboBorderStyle_));
    side->addWidget(cboBorderStyle_);
    side->addSpacing(12);
    side->addWidget(cmdBorderColor_);
    auto* colorRow = new QHBoxLayout;
    colorRow->addWidget(lblBorderColor_, 1);
    colorRow->addWidget(cmdNoColor_);
    side->addLayout(colorRow);
    side->addStretch(1);
    auto* body = new QHBoxLayout;
    body->addWidget(frBorderWidth);
    body->addLayout(side);
    Assemble(body, true);

    connect(cmdBorderColor_, &QPushButton::clicked, this, [this] {
        edit_->BorderColor();
        ShowColorLabel();
    });
    connect(cmdNoColor_, &QToolButton::clicked, this, [this] {
        edit_->NoColor();
        ShowColorLabel();
    });

    if (!edit_) return;
    SetComboText(cboBorderStyle_, edit_->LoadedStyle());
    for (int s = 0; s < CssBorderEdit::kSides; ++s) Show(cboBorderWidth_[s], cboUnit_[s], edit_->LoadedWidths()[s]);
    ShowColorLabel();
}

// Copies caption and colour from edit_ to the label, so it must run after each call that changes
// the colour.
void frmCssBorder::ShowColorLabel() {
    if (!edit_) return;
    const CssBorderEdit::ColorLabel& label = edit_->Label();
    lblBorderColor_->setText(ToQt(label.caption));
    // Lightness is the mean of the largest and smallest component: (0, 0, 128) gives 64 and a
    // white caption, (192, 192, 192) gives 192 and a black one.
    const QColor background(label.red, label.green, label.blue);
    QPalette palette = lblBorderColor_->palette();
    palette.setColor(QPalette::Window, background);
    // The caption stays readable on a dark colour.
    palette.setColor(QPalette::WindowText, background.lightness() < 128 ? Qt::white : Qt::black);
    lblBorderColor_->setPalette(palette);
}

// Gathers every row, the All row included, and leaves it to edit_ to accept or refuse them. With
// no edit object it returns true.
bool frmCssBorder::Ok() {
    if (!edit_) return true;
    CssBorderEdit::Widths widths;
    for (int s = 0; s < CssBorderEdit::kSides; ++s) widths[s] = Boxes(cboBorderWidth_[s], cboUnit_[s]);
    return edit_->Ok(widths, Text(cboBorderStyle_));
}

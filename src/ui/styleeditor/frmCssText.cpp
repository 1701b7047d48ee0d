/*
 * Builds the text dialog and passes values between its controls and a CssTextEdit. The constructor
 * creates the edit object first, lays out the controls and then fills them from Loaded(). While
 * the dialog is open, the event filter restricts typing in the indent and line height boxes and
 * checks the two count boxes when they lose focus. The colour buttons act on the edit object at
 * once and redraw the label; the other values stay in the controls until Ok() gathers them into
 * one call.
 */
#include "styleeditor/frmCssText.h"

#include "common/WidestText.h"
#include "core/KdError.h"
#include "platform/QtPlatform.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

struct Justify {
    const char* name;
    const char* text;
    const char* toolTip;
};
// The row number is the button id and also the align value exchanged with CssTextEdit: Right is
// row 2, so checkedId() gives 2 for it. Reordering the rows changes what each id stands for.
const Justify kJustify[] = {{"optJustify_0", "Left", "Left Justify"},
                            {"optJustify_1", "Center", "Center"},
                            {"optJustify_2", "Right", "Right Justify"},
                            {"optJustify_3", "Justify", "Justify"},
                            {"optJustify_4", "None", "No justification command"}};

}  // namespace

frmCssText::frmCssText(QWidget* owner) : CssPropertyDialog("frmCssText", "Text", "csstext.htm", owner) {
    try {
        // A throw leaves edit_ null. The dialog is still built in full, but Loaded() is false and
        // the boxes stay unfilled.
        edit_ = std::make_unique<CssTextEdit>();
    } catch (const std::exception& e) {
        ReportError(e.what(), "Error in procedure Form_Load, frmCssText.");
    }
    auto* frJustify = new QGroupBox("Text Justify", this);
    auto* justifyRow = new QHBoxLayout(frJustify);
    optJustify_ = new QButtonGroup(this);
    for (int i = 0; i < 5; ++i) {
        auto* option = new QRadioButton(kJustify[i].text, frJustify);
        option->setObjectName(kJustify[i].name);
        option->setToolTip(kJustify[i].toolTip);
        optJustify_->addButton(option, i);
        justifyRow->addWidget(option);
    }
    // idClicked comes from the user's clicks and not from setChecked(), so filling in the stored
    // alignment below does not move the focus.
    connect(optJustify_, &QButtonGroup::idClicked, this, [this] { cmdOK_->setFocus(); });

    auto* frIndent = new QGroupBox("Text Indent", this);
    frIndent->setToolTip("Indentation of first line");
    txtIndent_ = TextBox("txtIndent", "Insert Number - Indent Paragraph's First Line");
    cboUnit0_ = UnitBox("cboUnit_0");
    auto* indentRow = new QHBoxLayout(frIndent);
    indentRow->addWidget(txtIndent_);
    indentRow->addWidget(cboUnit0_);
    auto* frLineHeight = new QGroupBox("Line Height", this);
    txtLineHeight_ = TextBox("txtLineHeight", "Insert Number - Line Height (e.g. 12)");
    cboUnit1_ = UnitBox("cboUnit_1");
    auto* heightRow = new QHBoxLayout(frLineHeight);
    heightRow->addWidget(txtLineHeight_);
    heightRow->addWidget(cboUnit1_);
    for (QLineEdit* box : {txtIndent_, txtLineHeight_}) box->installEventFilter(this);

    cboTextDecoration_ = Combo("cboTextDecoration", CssTextEdit::Decorations(), "Text Decoration (e.g. Underline)");
    cmdTextColor_ = new QPushButton("Text Color", this);
    cmdTextColor_->setObjectName("cmdTextColor");
    cmdTextColor_->setToolTip("Select Text Color");
    cmdTextColor_->setAutoDefault(false);
    cmdNoTextColor_ = PictureButton("cmdNoTextColor", "Delete Text Color");
    cmdNoTextColor_->setIcon(style()->standardIcon(QStyle::SP_DialogDiscardButton));
    lblTextColor_ = new QLabel(this);
    lblTextColor_->setObjectName("lblTextColor");
    lblTextColor_->setAlignment(Qt::AlignCenter);
    // Without this the label would not paint the white background that ShowColorLabel() puts in
    // its palette.
    lblTextColor_->setAutoFillBackground(true);
    lblTextColor_->setFrameShape(QFrame::Panel);
    lblTextColor_->setMinimumWidth(110);
    txtOrphans_ = TextBox("txtOrphans", "Empty Lines Page Bottom");
    txtWidows_ = TextBox("txtWidows", "Empty Lines Page Top");
    for (QLineEdit* box : {txtOrphans_, txtWidows_}) {
        box->setMaxLength(12);
        FitToWidestText(box, QString(12, '0'));
        box->installEventFilter(this);
    }

    auto* lengths = new QHBoxLayout;
    lengths->addWidget(frIndent);
    lengths->addWidget(frLineHeight);
    auto* grid = new QGridLayout;
    grid->addWidget(Label("Text Decoration", cboTextDecoration_), 0, 0);
    grid->addWidget(cboTextDecoration_, 0, 1, 1, 2);
    grid->addWidget(cmdTextColor_, 1, 0);
    grid->addWidget(lblTextColor_, 1, 1);
    grid->addWidget(cmdNoTextColor_, 1, 2);
    grid->addWidget(Label("Orphans", txtOrphans_), 2, 0);
    grid->addWidget(txtOrphans_, 2, 1);
    grid->addWidget(Label("Widows", txtWidows_), 3, 0);
    grid->addWidget(txtWidows_, 3, 1);
    auto* body = new QVBoxLayout;
    body->addWidget(frJustify);
    body->addLayout(lengths);
    body->addLayout(grid);
    Assemble(body, true);

    connect(cmdTextColor_, &QPushButton::clicked, this, [this] {
        edit_->TextColor();
        ShowColorLabel();
    });
    connect(cmdNoTextColor_, &QToolButton::clicked, this, [this] {
        edit_->DeleteTextColor();
        ShowColorLabel();
    });

    if (!edit_) return;
    const CssTextEdit::Values& v = edit_->Loaded();
    SetComboText(cboTextDecoration_, v.decoration);
    Show(txtIndent_, cboUnit0_, v.indent);
    Show(txtLineHeight_, cboUnit1_, v.lineHeight);
    // A negative align checks no button, and checkedId() then gives -1 in Ok() unless the user
    // picks one.
    if (v.align >= 0) optJustify_->button(v.align)->setChecked(true);
    txtOrphans_->setText(ToQt(v.orphans));
    txtWidows_->setText(ToQt(v.widows));
    ShowColorLabel();
}

// Shows the label's text in the chosen colour itself, on white. Label() is read afresh on each
// call, so this has to run after anything that changes the colour.
void frmCssText::ShowColorLabel() {
    if (!edit_) return;
    const CssTextEdit::ColorLabel& label = edit_->Label();
    lblTextColor_->setText(ToQt(label.text));
    QPalette palette = lblTextColor_->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, QColor(label.red, label.green, label.blue));
    lblTextColor_->setPalette(palette);
}

void frmCssText::showEvent(QShowEvent* event) {
    CssPropertyDialog::showEvent(event);
    // Put off until the event loop runs again, so that the focus is set after the show handling is
    // over.
    QTimer::singleShot(0, cmdOK_, [this] { cmdOK_->setFocus(); });
}

bool frmCssText::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && (watched == txtIndent_ || watched == txtLineHeight_)) {
        // Digits and one decimal point; "," is taken as ".".
        auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // The point goes in at the cursor, replacing a selection, and the comma itself is
        // swallowed: 1,5 becomes 1.5.
        if (text == ",") {
            static_cast<QLineEdit*>(watched)->insert(".");
            return true;
        }
        // Only single printable characters are held back. Backspace, arrows and control shortcuts
        // give empty or unprintable text and pass on.
        if (text.size() == 1 && text[0].isPrint() && !text[0].isDigit() && text != ".") return true;
    }
    // Only a move to another control counts as leaving the box, not a window or a box coming up.
    if (event->type() == QEvent::FocusOut && (watched == txtOrphans_ || watched == txtWidows_) &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
        auto* box = static_cast<QLineEdit*>(watched);
        // LeaveCountBox() gives back the text to show, or nothing when the entry is refused; the
        // flag tells it orphans from widows.
        if (std::optional<std::string> number = CssTextEdit::LeaveCountBox(Text(box), box == txtOrphans_)) {
            box->setText(ToQt(*number));
        } else {
            box->clear();
            // The focus is still moving while FocusOut is handled, so taking it back has to wait
            // for the next turn of the event loop.
            QTimer::singleShot(0, box, [box] { box->setFocus(); });
        }
    }
    return CssPropertyDialog::eventFilter(watched, event);
}

// With no edit object there is nothing to write, so this reports success. The braced values are
// matched by position, so their order matters.
bool frmCssText::Ok() {
    if (!edit_) return true;
    return edit_->Ok({optJustify_->checkedId(), Boxes(txtIndent_, cboUnit0_), Boxes(txtLineHeight_, cboUnit1_),
                      Text(cboTextDecoration_), Text(txtOrphans_), Text(txtWidows_)});
}

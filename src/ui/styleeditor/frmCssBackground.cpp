/*
 * Builds the background dialog and carries values between its controls and a CssBackgroundEdit,
 * which holds the state being edited. Each of the four buttons reads the controls with Values(),
 * calls the edit object and then refreshes the dialog with ShowState(). Ok() passes the final
 * values on, while reject() tells the edit object to cancel. An event filter changes the help text
 * as the mouse moves over the two group boxes.
 */
#include "styleeditor/frmCssBackground.h"

#include "core/KdError.h"
#include "platform/QtPlatform.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A radio button's object name, caption and tool tip; a null toolTip means none is set.
struct Option {
    const char* name;
    const char* text;
    const char* toolTip;
};
// The row index becomes the button's id in optPos_ and so the vertical value in Values: Bottom is
// 2 and Default is 3. Reordering the rows changes what the ids mean.
const Option kVertical[] = {{"optPos_0", "Top", nullptr},
                            {"optPos_1", "Center", nullptr},
                            {"optPos_2", "Bottom", nullptr},
                            {"optPos_3", "Default", "No explicit vertical position"}};
// Indexed like kVertical, but here Default is 2, not 3.
const Option kHorizontal[] = {{"optLeftRight_0", "Left", nullptr},
                              {"optLeftRight_1", "Right", nullptr},
                              {"optLeftRight_2", "Default", "No explicit horizontal position"}};

// Checks the button with this id and unchecks the others. An id no button has, such as the -1 that
// checkedId() gives for an empty group, leaves the whole group unchecked.
void Select(QButtonGroup* group, int id) {
    // An exclusive group cannot be emptied while it is exclusive.
    group->setExclusive(false);
    for (QAbstractButton* b : group->buttons()) b->setChecked(group->id(b) == id);
    // Restored so that the user's next click again unchecks the other buttons.
    group->setExclusive(true);
}

}  // namespace

frmCssBackground::frmCssBackground(QWidget* owner)
    : CssPropertyDialog("frmCssBackground", "Background", "cssbackground.htm", owner) {
    // A failure is reported and leaves edit_ null; the controls are still built, and Loaded() then
    // returns false.
    try {
        edit_ = std::make_unique<CssBackgroundEdit>();
    } catch (const std::exception& e) {
        ReportError(e.what(), "Error loading form for background selection.");
    }
    frBGColor_ = new QGroupBox("Background Color", this);
    frBGColor_->setObjectName("frBGColor");
    cmdBGColor_ = new QPushButton("Select Color", frBGColor_);
    cmdBGColor_->setObjectName("cmdBGColor");
    cmdBGColor_->setToolTip("Select Background Color");
    cmdBGColor_->setAutoDefault(false);
    cmdDelete_[0] = PictureButton("cmdDelete_0", "Delete Color");
    auto* colorRow = new QHBoxLayout(frBGColor_);
    colorRow->addWidget(cmdBGColor_);
    colorRow->addWidget(cmdDelete_[0]);
    colorRow->addStretch(1);

    frBGImage_ = new QGroupBox("Background Image", this);
    frBGImage_->setObjectName("frBGImage");
    cmdBGImage_ = new QPushButton("Select Image", frBGImage_);
    cmdBGImage_->setObjectName("cmdBGImage");
    cmdBGImage_->setToolTip("Select Background Image");
    cmdBGImage_->setAutoDefault(false);
    cmdDelete_[1] = PictureButton("cmdDelete_1", "Remove Image Reference");
    // Has to follow the creation of both delete buttons, as it runs over the whole array.
    for (QToolButton* b : cmdDelete_) b->setIcon(style()->standardIcon(QStyle::SP_DialogDiscardButton));
    cboBGAttachment_ = Combo("cboBGAttachment", CssBackgroundEdit::Attachments(), "Background Image Fixed/Scroll");
    cboBGRepeat_ = Combo("cboBGRepeat", CssBackgroundEdit::Repeats(), "Repeat Image up/down");
    // Two separate groups, so that a vertical and a horizontal choice can be checked at the same
    // time.
    optPos_ = new QButtonGroup(this);
    optLeftRight_ = new QButtonGroup(this);
    auto* vertical = new QVBoxLayout;
    // The bound must equal the number of rows in kVertical, and i serves as both row and button
    // id.
    for (int i = 0; i < 4; ++i) {
        auto* option = new QRadioButton(kVertical[i].text, frBGImage_);
        option->setObjectName(kVertical[i].name);
        if (kVertical[i].toolTip) option->setToolTip(kVertical[i].toolTip);
        optPos_->addButton(option, i);
        vertical->addWidget(option);
    }
    auto* Frame1 = new QFrame(frBGImage_);
    Frame1->setObjectName("Frame1");
    auto* horizontal = new QVBoxLayout(Frame1);
    horizontal->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 3; ++i) {
        auto* option = new QRadioButton(kHorizontal[i].text, Frame1);
        option->setObjectName(kHorizontal[i].name);
        if (kHorizontal[i].toolTip) option->setToolTip(kHorizontal[i].toolTip);
        optLeftRight_->addButton(option, i);
        horizontal->addWidget(option);
    }
    // Keeps the three horizontal buttons together at the top, beside the four vertical ones.
    horizontal->addStretch(1);
    auto* imageGrid = new QGridLayout(frBGImage_);
    auto* imageButtons = new QHBoxLayout;
    imageButtons->addWidget(cmdBGImage_);
    imageButtons->addWidget(cmdDelete_[1]);
    imageButtons->addStretch(1);
    imageGrid->addLayout(imageButtons, 0, 0, 1, 2);
    imageGrid->addWidget(Label("Background Attachment", cboBGAttachment_), 1, 0);
    imageGrid->addWidget(cboBGAttachment_, 2, 0);
    imageGrid->addWidget(Label("Background Repeat", cboBGRepeat_), 1, 1);
    imageGrid->addWidget(cboBGRepeat_, 2, 1);
    imageGrid->addWidget(Label("Background Position"), 3, 0, 1, 2);
    imageGrid->addLayout(vertical, 4, 0);
    imageGrid->addWidget(Frame1, 4, 1);

    // The colour help is shown until the mouse first moves over the image box.
    lblHelp_ = new QLabel(ToQt(CssBackgroundEdit::ColorHelp()), this);
    lblHelp_->setObjectName("lblHelp");
    lblHelp_->setWordWrap(true);
    lblHelp_->setMinimumWidth(180);
    lblHelp_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    QPalette helpPalette = lblHelp_->palette();
    helpPalette.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0xC0));
    lblHelp_->setPalette(helpPalette);

    auto* frames = new QVBoxLayout;
    frames->addWidget(frBGColor_);
    frames->addWidget(frBGImage_);
    auto* body = new QHBoxLayout;
    body->addLayout(frames);
    body->addWidget(lblHelp_, 1);
    Assemble(body, false);

    for (QWidget* w : {static_cast<QWidget*>(frBGColor_), static_cast<QWidget*>(cmdBGColor_),
                       static_cast<QWidget*>(frBGImage_)}) {
        // Without mouse tracking a widget gets move events only while a mouse button is held down,
        // and the help would not follow the pointer.
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
    // The values are read before the edit and given to ShowState() afterwards, so the radio
    // choices survive while the enabled states are refreshed.
    connect(cmdBGColor_, &QPushButton::clicked, this, [this] {
        CssBackgroundEdit::Values v = Values();
        edit_->SelectColor();
        ShowState(v);
    });
    // Unlike the colour handlers, this one and the image removal below also hand the current
    // values to the edit object.
    connect(cmdBGImage_, &QPushButton::clicked, this, [this] {
        CssBackgroundEdit::Values v = Values();
        edit_->SelectImage(v);
        ShowState(v);
    });
    connect(cmdDelete_[0], &QToolButton::clicked, this, [this] {
        CssBackgroundEdit::Values v = Values();
        edit_->DeleteColor();
        ShowState(v);
    });
    connect(cmdDelete_[1], &QToolButton::clicked, this, [this] {
        CssBackgroundEdit::Values v = Values();
        edit_->RemoveImage(v);
        ShowState(v);
    });

    if (!edit_) return;
    // The two combo texts are filled here because ShowState() sets only their enabled state.
    SetComboText(cboBGAttachment_, edit_->Loaded().attachment);
    SetComboText(cboBGRepeat_, edit_->Loaded().repeat);
    ShowState(edit_->Loaded());
}

// The order is attachment, repeat, vertical, horizontal. A group with nothing checked gives -1,
// which Select() turns back into an empty group, and a disabled button still counts when it is
// checked.
CssBackgroundEdit::Values frmCssBackground::Values() const {
    return {Text(cboBGAttachment_), Text(cboBGRepeat_), optPos_->checkedId(), optLeftRight_->checkedId()};
}

// Call this after every change to edit_: it asks again whether the image controls and each delete
// button may be used, and it checks the radio buttons given in v.
void frmCssBackground::ShowState(const CssBackgroundEdit::Values& v) {
    if (!edit_) return;
    const bool image = edit_->ImageControlsEnabled();
    cboBGAttachment_->setEnabled(image);
    cboBGRepeat_->setEnabled(image);
    Select(optPos_, v.vertical);
    Select(optLeftRight_, v.horizontal);
    // Both groups follow the image state together with the two combo boxes above.
    for (QAbstractButton* b : optPos_->buttons() + optLeftRight_->buttons()) b->setEnabled(image);
    cmdDelete_[0]->setEnabled(edit_->DeleteColorEnabled());
    cmdDelete_[1]->setEnabled(edit_->DeleteImageEnabled());
}

// Only the label text changes here. The event still goes to the base class, whose answer is
// returned, so the watched widgets keep their normal mouse handling.
bool frmCssBackground::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove) {
        if (watched == frBGImage_)
            lblHelp_->setText(ToQt(CssBackgroundEdit::ImageHelp()).replace("\r\n", "\n"));
        else if (watched == frBGColor_ || watched == cmdBGColor_)
            lblHelp_->setText(ToQt(CssBackgroundEdit::ColorHelp()));
    }
    return CssPropertyDialog::eventFilter(watched, event);
}

// Without an edit object there is nothing to store and the answer is true; otherwise the edit
// object decides.
bool frmCssBackground::Ok() {
    if (!edit_) return true;
    return edit_->Ok(Values());
}

// The edit object is told first, while the dialog is still open, and then the base class does its
// own reject.
void frmCssBackground::reject() {
    if (edit_) edit_->Cancel();
    CssPropertyDialog::reject();
}

/*
 * Builds the common frame and input controls for dialogs that edit CSS properties. A derived
 * dialog creates its controls with the factory methods, lays them out and calls Assemble once to
 * add the button row; the buttons exist from the constructor on but have no place until then. Text
 * typed by the user is filtered as it is entered, while text set by code goes in unfiltered. OK
 * closes the dialog only when the derived Ok returns true.
 */
#include "styleeditor/CssPropertyDialog.h"

#include "common/OkCancelButtons.h"
#include "core/KdError.h"
#include "main/HelpAddress.h"
#include "platform/QtPlatform.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Keeps out of the box what would end or break a declaration in the stylesheet.
void GuardCssText(QLineEdit* box) {
    // textEdited fires for the user's edits but not for setText, so the correction below does not
    // call this handler again.
    QObject::connect(box, &QLineEdit::textEdited, box, [box](const QString& text) {
        const QString safe = ToQt(CssSafeText(FromQt(text)));
        if (safe == text) return;
        // setText moves the cursor to the end, so its place is worked out first. If 7 characters
        // shrink to 5 with the cursor at 5, it returns to 3; the lower bound of 0 covers removals
        // behind the cursor.
        const int cursor = box->cursorPosition() - int(text.size() - safe.size());
        box->setText(safe);
        box->setCursorPosition(std::max(0, cursor));
    });
}

}  // namespace

CssPropertyDialog::CssPropertyDialog(const char* formName, const char* caption, const char* helpFile,
                                     QWidget* owner)
    : QDialog(owner), helpFile_(helpFile) {
    setObjectName(formName);
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    MakeOkCancel(this, cmdOK_, cmdCancel_);
    cmdHelp_ = PictureButton("cmdHelp", "Help");
    cmdHelp_->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    connect(cmdOK_, &QPushButton::clicked, this, [this] {
        if (Ok()) accept();
    });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { reject(); });
    connect(cmdHelp_, &QToolButton::clicked, this, [this] { cmdHelp_Click(); });
}

void CssPropertyDialog::Assemble(QLayout* body, bool fixedSize) {
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdHelp_);
    buttons->addStretch(1);
    buttons->addWidget(cmdOK_);
    buttons->addWidget(cmdCancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addLayout(buttons);
    if (fixedSize) layout->setSizeConstraint(QLayout::SetFixedSize);
}

QComboBox* CssPropertyDialog::Combo(const char* name, const std::vector<std::string>& items,
                                    const char* toolTip) {
    auto* box = new QComboBox(this);
    box->setObjectName(name);
    box->setEditable(true);
    // Enter must not add typed text to the list, and without a completer the box does not complete
    // typed text to a list entry.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setCompleter(nullptr);
    if (toolTip) box->setToolTip(toolTip);
    for (const std::string& item : items) box->addItem(ToQt(item));
    // Adding the first item to an empty combo box selects it, so the selection is cleared once the
    // list is filled.
    SetComboText(box, std::string());
    // The line edit exists only because setEditable(true) was called above.
    GuardCssText(box->lineEdit());
    return box;
}

QComboBox* CssPropertyDialog::UnitBox(const char* name, const char* toolTip) {
    QComboBox* box = Combo(name, CssUnits(), toolTip);
    box->setMinimumContentsLength(3);
    return box;
}

QLineEdit* CssPropertyDialog::TextBox(const char* name, const char* toolTip) {
    auto* box = new QLineEdit(this);
    box->setObjectName(name);
    if (toolTip) box->setToolTip(toolTip);
    GuardCssText(box);
    return box;
}

QLabel* CssPropertyDialog::Label(const char* text, QWidget* buddy) {
    auto* label = new QLabel(text, this);
    if (buddy) label->setBuddy(buddy);
    return label;
}

QToolButton* CssPropertyDialog::PictureButton(const char* name, const char* toolTip) {
    auto* button = new QToolButton(this);
    button->setObjectName(name);
    button->setToolTip(toolTip);
    button->setAutoRaise(false);
    return button;
}

void CssPropertyDialog::CommaToPoint(QLineEdit* box) {
    connect(box, &QLineEdit::textEdited, box, [box](const QString& text) {
        if (!text.contains(',')) return;
        // One character replaces another, so the cursor position stays valid: "1,5" with the
        // cursor at 2 becomes "1.5" with the cursor still at 2.
        const int cursor = box->cursorPosition();
        QString fixed = text;
        box->setText(fixed.replace(',', '.'));
        box->setCursorPosition(cursor);
    });
}

void CssPropertyDialog::SetComboText(QComboBox* box, const std::string& text) {
    // Loading a value must not look like a user's choice to slots connected to the box, so its
    // signals are held back. The index is reset first because that empties the edit text.
    const QSignalBlocker block(box);
    box->setCurrentIndex(-1);
    box->setEditText(ToQt(text));
}

std::string CssPropertyDialog::Text(const QComboBox* box) { return FromQt(box->currentText()); }
std::string CssPropertyDialog::Text(const QLineEdit* box) { return FromQt(box->text()); }

LengthBoxes CssPropertyDialog::Boxes(const QLineEdit* number, const QComboBox* unit) {
    return {Text(number), Text(unit)};
}

LengthBoxes CssPropertyDialog::Boxes(const QComboBox* number, const QComboBox* unit) {
    return {Text(number), Text(unit)};
}

// The line edit still emits textChanged here, whereas the unit box changes silently through
// SetComboText.
void CssPropertyDialog::Show(QLineEdit* number, QComboBox* unit, const LengthBoxes& boxes) {
    number->setText(ToQt(boxes.number));
    SetComboText(unit, boxes.unit);
}

void CssPropertyDialog::Show(QComboBox* number, QComboBox* unit, const LengthBoxes& boxes) {
    SetComboText(number, boxes.number);
    SetComboText(unit, boxes.unit);
}

void CssPropertyDialog::cmdHelp_Click() {
    try {
        ShowHelpSubject(ProgramHelpPage(helpFile_));
    } catch (const std::exception& e) {
        ReportError(e.what(), "Error displaying help.");
    }
}

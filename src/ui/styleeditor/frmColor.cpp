/*
 * Lets the user settle on one colour, passing what is typed, picked or chosen from the palette
 * through CheckText. That method asks choice_ for a verdict and brings list row, text, caret,
 * swatch and OK button into line with it. The constructor connects the signals before it loads the
 * start text, so that text takes the same path. OK hands the final text to choice_ before the
 * dialog closes.
 */
#include "styleeditor/frmColor.h"

#include "common/OkCancelButtons.h"
#include "platform/QtPlatform.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// Shows only on a label with autoFillBackground on, since a plain label does not paint its Window
// colour.
void ShowSwatch(QLabel* swatch, int red, int green, int blue) {
    QPalette palette = swatch->palette();
    palette.setColor(QPalette::Window, QColor(red, green, blue));
    swatch->setPalette(palette);
}

}  // namespace

frmColor::frmColor(QWidget* owner) : QDialog(owner) {
    setObjectName("frmColor");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    lblColor_ = new QLabel("Color in Hex or plain (e.g. \"White\")", this);
    lblColor_->setObjectName("lblColor");
    cboColor_ = new QComboBox(this);
    cboColor_->setObjectName("cboColor");
    cboColor_->setEditable(true);
    // Enter would otherwise add the typed text as a row, and CheckText uses listIndex as a row
    // number in this list.
    cboColor_->setInsertPolicy(QComboBox::NoInsert);
    cboColor_->setCompleter(nullptr);   // no completion: a partial name is not a colour
    cboColor_->setToolTip("Write a color or select.");
    cboColor_->setMinimumContentsLength(16);
    lblColor_->setBuddy(cboColor_);
    lblShowColor_ = new QLabel(this);
    lblShowColor_->setObjectName("lblShowColor");
    lblShowColor_->setToolTip("Selected Color");
    lblShowColor_->setFrameShape(QFrame::Box);
    lblShowColor_->setAutoFillBackground(true);
    lblShowColor_->setMinimumSize(48, 24);
    ShowSwatch(lblShowColor_, 0, 0, 0);
    cmdPalette_ = new QPushButton("Palette", this);
    cmdPalette_->setObjectName("cmdPalette");
    cmdPalette_->setToolTip("Show Palette");
    // Push buttons in a dialog are auto-default, so without this Enter could press Palette.
    cmdPalette_->setAutoDefault(false);
    MakeOkCancel(this, cmdOK_, cmdCancel_);

    auto* grid = new QGridLayout;
    grid->addWidget(lblColor_, 0, 0, 1, 2);
    grid->addWidget(cboColor_, 1, 0);
    grid->addWidget(lblShowColor_, 1, 1);
    grid->setColumnStretch(0, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdPalette_);
    buttons->addStretch(1);
    buttons->addWidget(cmdOK_);
    buttons->addWidget(cmdCancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cboColor_, &QComboBox::editTextChanged, this, [this](const QString& text) { CheckText(text); });
    // Also fires when the picked entry is already the current one, where the text may not change.
    connect(cboColor_, &QComboBox::activated, this,
            [this](int index) { CheckText(cboColor_->itemText(index)); });
    connect(cmdPalette_, &QPushButton::clicked, this, [this] { cmdPalette_Click(); });
    connect(cmdOK_, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { reject(); });

    // Load
    if (!choice_.Caption().empty()) setWindowTitle(ToQt(choice_.Caption()));
    {
        // The first item added to an empty combo box becomes current and would run CheckText; the
        // selection and text are cleared again below.
        const QSignalBlocker block(cboColor_);
        for (const std::string& name : choice_.Names()) cboColor_->addItem(ToQt(name));
        cboColor_->setCurrentIndex(-1);
        cboColor_->clearEditText();
    }
    const QString start = ToQt(choice_.StartText());
    // Runs CheckText through editTextChanged. With an empty start text the swatch stays black and
    // OK ends up disabled.
    if (!start.isEmpty()) cboColor_->setEditText(start);
    // A start colour is offered back even when the check refused it.
    cmdOK_->setEnabled(!cboColor_->currentText().isEmpty());
}

// The corrections made here change the text themselves, so checking_ and the signal blockers keep
// them from starting another check.
void frmColor::CheckText(const QString& text) {
    if (checking_) return;
    checking_ = true;
    const ColorChoice::Checked c = choice_.CheckText(FromQt(text));
    QLineEdit* edit = cboColor_->lineEdit();
    // The row goes first, because setCurrentIndex overwrites the edit text; c.text is then written
    // over it. A negative listIndex leaves the row alone.
    if (c.listIndex >= 0 && cboColor_->currentIndex() != c.listIndex) {
        const QSignalBlocker block(cboColor_);
        cboColor_->setCurrentIndex(c.listIndex);
    }
    if (ToQt(c.text) != edit->text()) {
        const QSignalBlocker block(edit);
        edit->setText(ToQt(c.text));
    }
    // Set last, as both steps above can move the caret.
    if (c.caretToEnd) edit->setCursorPosition(edit->text().size());
    // While the text is refused, the swatch keeps the last accepted colour.
    if (c.okEnabled) ShowSwatch(lblShowColor_, choice_.Red(), choice_.Green(), choice_.Blue());
    cmdOK_->setEnabled(c.okEnabled);
    checking_ = false;
}

void frmColor::cmdPalette_Click() {
    // An empty result leaves the text as it was; a new one is checked like typed text.
    if (std::optional<std::string> chosen = choice_.Palette()) cboColor_->setEditText(ToQt(*chosen));
}

void frmColor::cmdOK_Click() {
    choice_.Ok(FromQt(cboColor_->currentText()));
    accept();
}

void frmColor::ShowModal(QWidget* owner) {
    frmColor dialog(owner);
    dialog.exec();
}

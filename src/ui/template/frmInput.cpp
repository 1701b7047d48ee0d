/*
 * Shows one small dialog whose look and behaviour are decided by InputRules. Form_Load asks
 * rules_.Open for an InputForm and sets the texts and the visible fields from it; OK and Cancel
 * then pass the current Values back to the same rules_ object, which says whether the dialog may
 * close. The rules therefore have to be opened before either button is used, which the constructor
 * sees to by calling Form_Load last.
 */
#include "template/frmInput.h"

#include "common/OkCancelButtons.h"
#include "core/KdError.h"
#include "core/SharedState.h"
#include "main/MainDialogs.h"
#include "platform/QtPlatform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmInput::frmInput(SearchedEditor* editor, QWidget* owner) : QDialog(owner) {
    setObjectName("frmInput");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    lblPrompt_ = new QLabel(this);
    lblPrompt_->setObjectName("lblPrompt");
    lblPrompt_->setWordWrap(true);
    // Prompts explain markup such as <BR>; they are shown as they are written.
    lblPrompt_->setTextFormat(Qt::PlainText);
    lblPrompt_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    txtInput_ = new QLineEdit(this);
    txtInput_->setObjectName("txtInput");
    // Both buttons must exist before they are added to the button box and connected below.
    MakeOkCancel(this, cmdOK_, cmdCancel_);
    chkFlip_ = new QCheckBox("Flip Diagram", this);
    chkFlip_->setObjectName("chkFlip");
    const char* annoCaptions[3] = {"Country", "Title", "ELO"};
    for (int i = 0; i < 3; ++i) {
        lblAnno_[i] = new QLabel(annoCaptions[i], this);
        lblAnno_[i]->setObjectName(QString("lblAnno(%1)").arg(i));
    }
    cboCountryName_ = new QComboBox(this);
    cboCountryName_->setObjectName("cboCountryName");
    cboCountryName_->setToolTip("Players Country");
    cboTitle_ = new QComboBox(this);
    cboTitle_->setObjectName("cboTitle");
    // A title missing from the list may be typed in; the country, by contrast, has to be picked.
    cboTitle_->setEditable(true);
    cboTitle_->setToolTip("Title");
    // Room for the longest title of the list or a typed one.
    cboTitle_->setMinimumContentsLength(6);
    // The width now follows the six characters set above and not the entries, which Form_Load adds
    // later and only for the annotator.
    cboTitle_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    txtElo_ = new QLineEdit(this);
    txtElo_->setObjectName("txtElo");
    txtElo_->setToolTip("ELO (rating)");

    auto* anno = new QGridLayout;
    anno->addWidget(lblAnno_[0], 0, 0, 1, 2);
    anno->addWidget(cboCountryName_, 1, 0, 1, 2);
    anno->addWidget(lblAnno_[1], 2, 0);
    anno->addWidget(lblAnno_[2], 2, 1);
    anno->addWidget(cboTitle_, 3, 0);
    anno->addWidget(txtElo_, 3, 1);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(cmdOK_, QDialogButtonBox::AcceptRole);
    buttons->addButton(cmdCancel_, QDialogButtonBox::RejectRole);
    auto* layout = new QVBoxLayout(this);
    // The stretch gives any spare height to the prompt, so the fields stay together below it.
    layout->addWidget(lblPrompt_, 1);
    layout->addLayout(anno);
    layout->addWidget(chkFlip_);
    layout->addWidget(txtInput_);
    layout->addWidget(buttons);

    connect(cmdOK_, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    // Goes through the reject override, so the button, Escape and the close box all ask the rules
    // first.
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { reject(); });
    Form_Load(editor);
}

// Turns the InputForm into visible widgets. A failure is reported here and not passed on, so the
// constructor still completes; sDialogMode is cleared so that no old request stays in it.
void frmInput::Form_Load(SearchedEditor* editor) {
    try {
        const InputForm form = rules_.Open(editor);
        setWindowTitle(ToQt(form.caption));
        lblPrompt_->setText(ToQt(form.prompt));
        // The annotator's fields take the prompt's place when there is none.
        lblPrompt_->setVisible(!form.showAnnotator || !form.prompt.empty());
        txtInput_->setText(ToQt(form.boxText));
        // With the suggested text selected, the first key typed replaces it.
        txtInput_->selectAll();
        cmdOK_->setText(ToQt(form.okCaption));
        chkFlip_->setVisible(form.showFlip);
        for (QLabel* label : lblAnno_) label->setVisible(form.showAnnotator);
        cboCountryName_->setVisible(form.showAnnotator);
        cboTitle_->setVisible(form.showAnnotator);
        txtElo_->setVisible(form.showAnnotator);
        if (form.showAnnotator) {
            for (const std::string& name : InputRules::CountryNames()) cboCountryName_->addItem(ToQt(name));
            // Adding the first entry to an empty list selects it, so the selection is taken away
            // again; otherwise the first country would count as chosen.
            cboCountryName_->setCurrentIndex(-1);
            for (const std::string& title : InputRules::AnnotatorTitles()) cboTitle_->addItem(ToQt(title));
            cboTitle_->setCurrentIndex(-1);
            cboTitle_->setEditText(QString());
        }
        // The prompt has room for several lines, but the search mode's short one.
        lblPrompt_->setMinimumHeight(fontMetrics().height() * (form.compact ? 2 : 4));
        txtInput_->setMinimumWidth(fontMetrics().averageCharWidth() * 45);
        txtInput_->setFocus();
    } catch (const std::exception& e) {
        sDialogMode.clear();
        ReportError(e.what(), "Error loading frmInput");
    }
}

// Collects the fields whether or not they are visible; the rules have to know which ones count in
// the current mode.
InputValues frmInput::Values() const {
    InputValues v;
    v.text = FromQt(txtInput_->text());
    // Counted in the QString's UTF-16 units, not in the bytes of the converted text: a name such
    // as Zoë counts as 3.
    v.textLength = int(txtInput_->text().size());
    // With nothing selected the country keeps its default value. The title needs no such test, as
    // currentText of an editable list is what stands in its edit field.
    if (cboCountryName_->currentIndex() >= 0) v.country = FromQt(cboCountryName_->currentText());
    v.title = FromQt(cboTitle_->currentText());
    v.elo = FromQt(txtElo_->text());
    v.flip = chkFlip_->isChecked();
    return v;
}

void frmInput::cmdOK_Click() {
    // A false answer keeps the dialog open, with its fields and the state of rules_ intact for
    // another try.
    if (rules_.Ok(Values())) accept();
}

void frmInput::reject() {
    // The rules can refuse to let the dialog go. The close box is then refused too, since QDialog
    // ignores the close event while the window is still visible.
    if (rules_.Cancel(Values())) QDialog::reject();
}

void frmInput::ShowModal(SearchedEditor* editor, QWidget* owner) {
    // Each call has its own dialog and so its own rules_; nothing is carried over from one opening
    // to the next except through shared state.
    frmInput dialog(editor, owner);
    dialog.exec();
}

void RegisterInputDialog() {
    // No editor is passed on either path, so a caller that wants text searched has to call
    // ShowModal with one.
    RegisterMainDialog("frmInput", [](QWidget*) { frmInput::ShowModal(); },
                       [](QWidget* owner) -> std::unique_ptr<QWidget> { return std::make_unique<frmInput>(nullptr, owner); });
}

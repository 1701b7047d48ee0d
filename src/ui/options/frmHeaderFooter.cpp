/*
 * Lets the user name a header and a footer text file, with the decisions left to a rules object
 * and the widgets acting as its view. A user action makes one round: Pull copies the typed names
 * into rules_.form, a rules call works on that form, and Push writes the result back to the
 * widgets. The constructor only builds the widgets, so Load has to follow it to fill the form and
 * the file list. OK makes the same round and closes the dialog only if the rules agree.
 */
#include "options/frmHeaderFooter.h"

#include "main/HelpAddress.h"
#include "platform/QtPlatform.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

frmHeaderFooter::frmHeaderFooter(QWidget* owner) : OptionDialog("frmHeaderFooter", "Header & Footer", owner) {
    auto* label1 = Named(new QLabel("Vantrel can insert text from a separate file into the page header and footer. "
                                    "The text file(s) MUST reside in the same directory as the pgn file, and long "
                                    "file names are NOT supported. The text is inserted exactly as is.",
                                    this),
                         "Label1");
    label1->setWordWrap(true);
    auto* grid = new QGridLayout;
    const char* const labels[2] = {"Header File Name", "Footer File Name"};
    const char* const tips[2] = {"Header file name", nullptr};
    const char* const keys[2] = {"headerfile", "footerfile"};
    // Index 0 is the header and 1 the footer, here and in the form's names. Each takes two grid
    // rows, the label above its box: for the footer, i = 1 gives row 2 for the label and row 3 for
    // the box and its button.
    for (int i = 0; i < 2; ++i) {
        auto* label = new QLabel(labels[i], this);
        label->setObjectName(QString("Label2_%1").arg(i));
        txtHeadFoot_[i] = new QLineEdit(this);
        txtHeadFoot_[i]->setObjectName(QString("txtHeadFoot_%1").arg(i));
        if (tips[i]) txtHeadFoot_[i]->setToolTip(tips[i]);
        FilterTyping(txtHeadFoot_[i], &HeaderFooter::TypedName);
        SetManualKey(txtHeadFoot_[i], keys[i]);
        imgDir_[i] = new QToolButton(this);
        imgDir_[i]->setObjectName(QString("imgDir_%1").arg(i));
        imgDir_[i]->setToolTip("Browse");
        imgDir_[i]->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
        connect(imgDir_[i], &QToolButton::clicked, this, [this, i] {
            // Push rewrites both boxes from the form, so a name typed since the last round would
            // be lost without this Pull.
            Pull();
            rules_.ClickBrowse(i);
            Push();
        });
        grid->addWidget(label, 2 * i, 0, 1, 2);
        grid->addWidget(txtHeadFoot_[i], 2 * i + 1, 0);
        grid->addWidget(imgDir_[i], 2 * i + 1, 1);
    }
    lboFiles_ = Named(new QListWidget(this), "lboFiles");
    // The list stays out of sight until Push finds listVisible set in the form.
    lboFiles_->hide();
    connect(lboFiles_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        Pull();
        rules_.ClickFile(FromQt(item->text()));
        Push();
    });
    lblNoFile_ = Named(new QLabel(this), "lblNoFile");
    MakeNoteLabel(lblNoFile_);
    grid->addWidget(lboFiles_, 0, 2, 4, 1);
    grid->addWidget(lblNoFile_, 4, 0, 1, 3);
    grid->setColumnStretch(0, 1);

    auto* help = MakeHelpButton("Help", [this](Qt::MouseButton) { ShowOwnHelp(); });
    SetF1Response([this] { ShowOwnHelp(); });
    SetHelpFailureSentence("Error showing help.");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label1);
    layout->addLayout(grid);
    layout->addLayout(MakeButtons(false, help));
    label1->setMinimumWidth(fontMetrics().averageCharWidth() * 60);
}

void frmHeaderFooter::Load() {
    Guard("Error loading for for header and footer file.", [this] {
        rules_.Load();
        // Names are appended to whatever the list already holds, so Load is to be called once per
        // dialog.
        for (const std::string& name : rules_.form.files) lboFiles_->addItem(ToQt(name));
    });
    Push();
}

// The Help button and F1 both come here, and one manual entry serves the header and the footer.
void frmHeaderFooter::ShowOwnHelp() { ShowHelpPage(ManualIniLink("headerfile")); }

void frmHeaderFooter::Pull() {
    for (int i = 0; i < 2; ++i) rules_.form.names[i] = FromQt(txtHeadFoot_[i]->text());
}

void frmHeaderFooter::Push() {
    const HeaderFooter::Form& f = rules_.form;
    for (int i = 0; i < 2; ++i) {
        txtHeadFoot_[i]->setText(ToQt(f.names[i]));
        // One flag governs the boxes, the browse buttons and OK, so a form that can't be edited
        // can't be confirmed either.
        EnableTextBox(txtHeadFoot_[i], f.editable);
        imgDir_[i]->setEnabled(f.editable);
    }
    lboFiles_->setVisible(f.listVisible);
    lblNoFile_->setText(ToQt(f.noFileNote));
    cmdOK_->setEnabled(f.editable);
}

void frmHeaderFooter::cmdOK_Click() {
    Pull();
    bool close = false;
    // A failure shows its own description only.
    Guard("", [&] { close = rules_.Ok(); });
    // Ok works on the form, so the widgets are refreshed even when the dialog stays open.
    Push();
    if (close) accept();
}

/*
 * A modal folder chooser that keeps a folder list and a path box in step and, in piece mode,
 * previews the chess pieces found in the folder. Each folder change passes through lboDir_Change,
 * which remembers the folder, updates the box and settles whether OK is enabled. On OK the
 * FolderPicker receives the listed folder with the king's height and decides whether the dialog
 * closes. The mode is taken from sDialogMode at construction, so it must be set beforehand.
 */
#include "stylelibrary/frmDirSearch.h"
#include "common/OkCancelButtons.h"

#include "core/SharedState.h"
#include "platform/QtPlatform.h"
#include "project/ProjectRoad.h"
#include "styles/Layout.h"
#include "stylelibrary/FolderList.h"
#include "stylelibrary/rules/PickerFolder.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

frmDirSearch::frmDirSearch(QWidget* owner) : QDialog(owner), picker_(sDialogMode) {
    setObjectName("frmDirSearch");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    lboDir_ = new FolderList(this);
    lboDir_->setObjectName("lboDir");
    lboDir_->setMinimumHeight(lboDir_->fontMetrics().height() * 16);
    txtDir_ = new QLineEdit(this);
    txtDir_->setObjectName("txtDir");
    txtDir_->setMinimumWidth(txtDir_->fontMetrics().averageCharWidth() * 48);

    QDialogButtonBox* buttons = OkCancelButtons(this, cmdOK_, cmdCancel_);

    auto* left = new QVBoxLayout;
    left->addWidget(lboDir_, 1);
    left->addWidget(txtDir_);
    left->addWidget(buttons);

    // The label, the six pictures and the fit text share one parent, so Form_Load can hide the
    // whole column with a single call outside piece mode.
    pieces_ = new QWidget(this);
    auto* column = new QVBoxLayout(pieces_);
    column->setContentsMargins(0, 0, 0, 0);
    Label1_ = new QLabel(pieces_);
    Label1_->setObjectName("Label1");
    column->addWidget(Label1_);
    for (int i = 0; i < 6; ++i) {
        picView_[i] = new QLabel(pieces_);
        picView_[i]->setObjectName(QString("picView_%1").arg(i));
        column->addWidget(picView_[i]);
    }
    Label2_ = new QLabel(pieces_);
    Label2_->setObjectName("Label2");
    Label2_->setWordWrap(true);
    Label2_->setMinimumWidth(Label2_->fontMetrics().averageCharWidth() * 24);
    column->addWidget(Label2_);
    column->addStretch(1);

    auto* main = new QHBoxLayout(this);
    main->addLayout(left, 1);
    main->addWidget(pieces_);
    main->setSizeConstraint(QLayout::SetMinimumSize);

    connect(lboDir_, &FolderList::FolderChanged, this, [this] { lboDir_Change(); });
    connect(txtDir_, &QLineEdit::editingFinished, this, [this] { txtDir_LostFocus(); });
    connect(cmdOK_, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    // Runs after the connections, so that a folder set here can reach lboDir_Change.
    Form_Load();
}

void frmDirSearch::ShowModal(QWidget* owner) {
    frmDirSearch dialog(owner);
    dialog.exec();
}

void frmDirSearch::Form_Load() {
    setWindowTitle(ToQt(picker_.Caption()));
    pieces_->setVisible(picker_.PieceMode());
    // The picker's own start folder comes first, then the folder last used in a picker, and the
    // root if the list still has none.
    if (!lboDir_->SetFolder(picker_.StartFolder())) lboDir_->SetFolder(CurrentPickerFolder());
    if (lboDir_->Folder().empty()) lboDir_->SetFolder("/");
}

void frmDirSearch::lboDir_Change() {
    SetCurrentPickerFolder(lboDir_->Folder());
    txtDir_->setText(ToQt(lboDir_->Folder()));
    // In piece mode a folder without pieces must not be accepted, so ShowPieces decides about OK;
    // in other modes any folder that can be listed will do.
    if (picker_.PieceMode())
        ShowPieces();
    else
        cmdOK_->setEnabled(true);
}

// A folder typed into the path box takes the list there; an empty box leaves
// nothing to choose.
void frmDirSearch::txtDir_LostFocus() {
    const std::string typed = FromQt(txtDir_->text().trimmed());
    if (typed.empty()) {
        cmdOK_->setEnabled(false);
        return;
    }
    // A path that cannot be opened is replaced by the listed folder, because OK takes the folder
    // from the list and not from this box.
    if (typed != lboDir_->Folder() && !lboDir_->SetFolder(typed)) txtDir_->setText(ToQt(lboDir_->Folder()));
}

void frmDirSearch::SetPiecesVisible(bool visible) {
    for (QLabel* box : picView_) box->setVisible(visible);
}

void frmDirSearch::ShowPieces() {
    // lal counts layouts from 1, so 0 means that none is active; the board size is then passed as
    // 0.
    const int boardSize = cLayouts && lal >= 1 ? ActiveStyle().Ini1().BoardSize() : 0;
    FolderPicker::PieceSet set = FolderPicker::Pieces(lboDir_->Folder(), boardSize);
    // Reset before the early return, so a folder without pieces does not keep the king height of
    // the one shown before.
    kingHeight_ = 0;
    if (!set.found) {
        SetPiecesVisible(false);
        Label1_->clear();
        Label2_->clear();
        cmdOK_->setEnabled(false);
        return;
    }
    Label2_->setText(ToQt(set.fitText));
    for (int i = 0; i < 6; ++i) {
        QPixmap picture;
        if (!set.files[i].empty()) picture.load(ToQt(set.files[i]));
        picView_[i]->setPixmap(picture);
        picView_[i]->setVisible(!picture.isNull());
    }
    // Box 0 holds the king. The label puts height before width: a picture 50 wide and 60 high
    // reads "Size: 60 x 50". Without a picture both are 0.
    const QSize king = picView_[0]->pixmap().size();
    kingHeight_ = king.height();
    Label1_->setText(QString("Size: %1 x %2").arg(king.height()).arg(king.width()));
    SetPiecesVisible(true);
    cmdOK_->setEnabled(true);
}

void frmDirSearch::cmdOK_Click() {
    // Outside piece mode the height is still its initial 0, since ShowPieces alone sets it. A
    // false answer keeps the dialog open.
    if (picker_.Accept(lboDir_->Folder(), kingHeight_)) accept();
}

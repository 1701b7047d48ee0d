/*
 * A modal image chooser in which a folder list feeds a file list, the current file is decoded and
 * shown, and an ImagePicker decides the label, the tiling and whether Select is enabled. Signals
 * drive it: a new folder refills the files in lboDir_Change, a new row is previewed in
 * lboFiles_Click, and Select closes the dialog if the picker agrees. The mode is read from
 * sDialogMode at construction, so it must be set before the dialog is made. The folder last shown
 * is kept outside the dialog through SetCurrentPickerFolder and serves as a fallback start.
 */
#include "stylelibrary/frmBoardConpanel.h"

#include "core/Files.h"
#include "core/KdError.h"
#include "core/SharedState.h"
#include "core/Text.h"
#include "platform/QtPlatform.h"
#include "stylelibrary/FolderList.h"
#include "stylelibrary/frmControlPanelSettings.h"
#include "stylelibrary/rules/PickerFolder.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

frmBoardConpanel::frmBoardConpanel(QWidget* owner) : QDialog(owner), picker_(sDialogMode) {
    setObjectName("frmBoardConpanel");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    const int line = fontMetrics().height();
    const int letter = fontMetrics().averageCharWidth();

    lboDir_ = new FolderList(this);
    lboDir_->setObjectName("lboDir");
    lboDir_->setMinimumSize(letter * 24, line * 14);
    lboFiles_ = new QListWidget(this);
    lboFiles_->setObjectName("lboFiles");
    lboFiles_->setMinimumSize(letter * 24, line * 14);

    lblImage_ = new QLabel(this);
    lblImage_->setObjectName("lblImage");
    lblImage_->setMinimumWidth(letter * 30);
    auto* mosaic = new QGridLayout;
    mosaic->setSpacing(0);
    // Sixteen boxes make a 4 by 4 grid without spacing: i = 6 lands in row 6 / 4 = 1, column 6 % 4
    // = 2.
    for (int i = 0; i < 16; ++i) {
        picView_[i] = new QLabel(this);
        picView_[i]->setObjectName(QString("picView_%1").arg(i));
        mosaic->addWidget(picView_[i], i / 4, i % 4, Qt::AlignLeft | Qt::AlignTop);
    }
    // Row 4 and column 4 hold no box. Their stretch soaks up the spare room, so the tiles stay
    // pressed together at the top left instead of drifting apart when the window grows.
    mosaic->setRowStretch(4, 1);
    mosaic->setColumnStretch(4, 1);

    cmdSelect_ = new QPushButton("Select", this);
    cmdSelect_->setObjectName("cmdSelect");
    cmdSelect_->setToolTip("Select current image");
    cmdSelect_->setDefault(true);
    cmdCancel_ = new QPushButton("Cancel", this);
    cmdCancel_->setObjectName("cmdCancel");
    // Push buttons in a dialog are auto-default, so a focused Cancel would otherwise take Enter
    // away from Select.
    cmdCancel_->setAutoDefault(false);
    cmdSettings_ = new QPushButton("Properties>>", this);
    cmdSettings_->setObjectName("cmdSettings");
    cmdSettings_->setAutoDefault(false);

    auto* preview = new QVBoxLayout;
    preview->addWidget(lblImage_);
    preview->addLayout(mosaic, 1);
    auto* lists = new QHBoxLayout;
    lists->addWidget(lboDir_);
    lists->addWidget(lboFiles_);
    lists->addLayout(preview, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSelect_);
    buttons->addWidget(cmdCancel_);
    buttons->addWidget(cmdSettings_);
    auto* main = new QVBoxLayout(this);
    main->addLayout(lists, 1);
    main->addLayout(buttons);
    main->setSizeConstraint(QLayout::SetMinimumSize);

    connect(lboDir_, &FolderList::FolderChanged, this, [this] { lboDir_Change(); });
    connect(lboFiles_, &QListWidget::currentRowChanged, this, [this] { lboFiles_Click(); });
    connect(cmdSelect_, &QPushButton::clicked, this, [this] { cmdSelect_Click(); });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { reject(); });
    connect(cmdSettings_, &QPushButton::clicked, this, [this] { cmdSettings_Click(); });
    // Comes last: the folder and file set here have to find the widgets built and the signals
    // connected, or the lists and the preview would not follow.
    Form_Load();
}

void frmBoardConpanel::ShowModal(QWidget* owner) {
    frmBoardConpanel dialog(owner);
    dialog.exec();
}

void frmBoardConpanel::Form_Load() {
    try {
        cmdSelect_->setEnabled(false);
        if (picker_.ShowsProperties()) cmdSettings_->setToolTip("More control panel settings");
        cmdSettings_->setVisible(picker_.ShowsProperties());
        setWindowTitle(ToQt(picker_.Caption()));
        const std::string start = picker_.StartPath();
        // The stored path counts if it still exists and its folder can be listed. Otherwise the
        // last picker folder is tried, then the root.
        if (!start.empty() && PathExists(start) && lboDir_->SetFolder(ReturnDir(start))) {
            // The part after the last slash is the file name: in "/img/wood.png" the slash is at
            // 4, so substr(5) gives "wood.png".
            if (FileCheck(start)) SelectFile(start.substr(start.find_last_of('/') + 1));
        } else if (!lboDir_->SetFolder(CurrentPickerFolder())) {
            lboDir_->SetFolder("/");
        }
    } catch (const std::exception& e) {
        ReportError(e.what(), "Error in procedure frmBoardConpanel_Load");
    }
}

// The file with this name, the same letters first, else in other case.
void frmBoardConpanel::SelectFile(const std::string& name) {
    QList<QListWidgetItem*> found = lboFiles_->findItems(ToQt(name), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (found.isEmpty()) found = lboFiles_->findItems(ToQt(name), Qt::MatchFixedString);
    // Changing the current item emits currentRowChanged, so the preview appears as if the user had
    // clicked. With no match nothing is chosen.
    if (!found.isEmpty()) lboFiles_->setCurrentItem(found.first());
}

void frmBoardConpanel::lboDir_Change() {
    try {
        SetCurrentPickerFolder(lboDir_->Folder());
        // Clearing the list can change the current row, and that would call lboFiles_Click in the
        // middle of the refill. The former blocking state is put back afterwards rather than plain
        // false.
        const bool blocked = lboFiles_->blockSignals(true);
        lboFiles_->clear();
        for (const std::string& name : ImageFilesIn(lboDir_->Folder(), picker_.Patterns()))
            lboFiles_->addItem(ToQt(name));
        lboFiles_->blockSignals(blocked);
        picker_.FolderChanged();
        // The image previewed before belongs to the folder just left, so Select waits for a new
        // preview.
        cmdSelect_->setEnabled(false);
        ClearPreview();
    } catch (const std::exception& e) {
        ReportError(e.what(), "Error changing directory. Procedure lboDir_Change in frmBoardConpanel.");
    }
}

void frmBoardConpanel::ClearPreview() {
    lblImage_->clear();
    for (QLabel* box : picView_) {
        box->clear();
        // Hidden as well as emptied, so that a single picture shown after a mosaic does not share
        // the grid with fifteen blank boxes.
        box->hide();
    }
}

void frmBoardConpanel::lboFiles_Click() {
    QListWidgetItem* item = lboFiles_->currentItem();
    // The row signal also comes when the list is left without a current row.
    if (!item) return;
    const std::string path = JoinPath(lboDir_->Folder(), FromQt(item->text()));
    // The reader keeps a readable reason when decoding fails, which is what the message below
    // shows.
    QImageReader reader(ToQt(path));
    QImage image = reader.read();
    if (image.isNull()) {
        // The picker, the button and the old picture are all reset before the message, so nothing
        // of the previous image can be selected while the unreadable row is current.
        picker_.PreviewFailed();
        cmdSelect_->setEnabled(false);
        ClearPreview();
        ReportError(FromQt(reader.errorString()), "Unable to load image");
        return;
    }
    ImagePicker::Preview preview = picker_.Previewed(path, image.width(), image.height());
    ClearPreview();
    const QPixmap picture = QPixmap::fromImage(image);
    // A mosaic repeats the one picture in all 16 boxes, which shows how it looks when tiled;
    // otherwise box 0 alone is filled and the rest stay hidden.
    for (int i = 0; i < (preview.mosaic ? 16 : 1); ++i) {
        picView_[i]->setPixmap(picture);
        picView_[i]->show();
    }
    lblImage_->setText(ToQt(preview.label));
    cmdSelect_->setEnabled(preview.selectEnabled);
}

void frmBoardConpanel::cmdSelect_Click() {
    // A false answer from the picker leaves the dialog open for another choice.
    if (picker_.Select()) accept();
}

void frmBoardConpanel::cmdSettings_Click() { frmControlPanelSettings::ShowModal(nullptr); }

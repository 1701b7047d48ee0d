/*
 * Runs the modal dialog that collects the fields of one IMG tag and previews the chosen picture. A
 * file goes from cmdBrowse_Click to Browsed, which asks ImageRules how to preview it, then fills
 * the boxes and enables the View button. OK hands the boxes to ImageRules::Ok as ImageFields, and
 * the dialog closes when that agrees. The two dialogs share sChosenPath: Browsed sets it for a
 * picture, frmImgDisplay reads it while it is being built, and done clears it, so the full-size
 * view has to be opened while this dialog is still up.
 */
#include "template/frmImage.h"

#include "common/WidestText.h"
#include "common/OkCancelButtons.h"
#include "common/Twips.h"
#include "core/FileDialogs.h"
#include "core/Files.h"
#include "core/KdError.h"
#include "core/SharedState.h"
#include "main/MainDialogs.h"
#include "platform/QtPlatform.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The preview field: room for the largest preview box and its margin.
constexpr int kFieldWidth = 2345 + 2 * 120;
// Both sizes are in twips and are divided by kTwipsPerPixel before Qt gets them. The height comes
// to 2500 + 280 = 2780, the width to 2345 + 240 = 2585.
constexpr int kFieldHeight = 2500 + 2 * 140;

}  // namespace

// The editor is kept apart from the Qt parent: owner may delete this dialog, while editor is just
// a window to bring forward in done, and either may be null.
frmImage::frmImage(QWidget* editor, QWidget* owner) : QDialog(owner), editor_(editor) {
    setObjectName("frmImage");
    setWindowTitle("Image");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto box = [this](const char* name) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(name);
        return edit;
    };
    auto label = [this](const char* text, const char* name) {
        auto* l = new QLabel(text, this);
        l->setObjectName(name);
        return l;
    };
    QLabel* lblPath = label("Image File:", "lblPath");
    txtPath = box("txtPath");
    cmdBrowse = new QToolButton(this);
    cmdBrowse->setObjectName("cmdBrowse");
    cmdBrowse->setToolTip("Browse...");
    cmdBrowse->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    QLabel* lblAlt = label("Alternative Text:", "lblAlt");
    txtAlt = box("txtAlt");
    QLabel* lblWidth = label("Width:", "lblWidth");
    txtWidth = box("txtWidth");
    QLabel* lblMarginTop = label("Margin Top/Bottom:", "lblMarginTop");
    txtMarginTop = box("txtMarginTop");
    QLabel* lblHeight = label("Height:", "lblHeight");
    txtHeight = box("txtHeight");
    QLabel* lblMarginLeft = label("Margin Left/Right:", "lblMarginLeft");
    txtMarginLeft = box("txtMarginLeft");
    QLabel* lblBorder = label("Border:", "lblBorder");
    txtBorder = box("txtBorder");
    QLabel* lblAlign = label("Text Alignment:", "lblAlign");
    cmbAlign = new QComboBox(this);
    cmbAlign->setObjectName("cmbAlign");
    for (const std::string& a : ImageRules::Alignments()) cmbAlign->addItem(ToQt(a));
    // The list is not editable, so this selects an entry that is already there; it has to follow
    // the loop that adds them.
    cmbAlign->setCurrentText("Bottom");

    fraImage = new QFrame(this);
    fraImage->setObjectName("fraImage");
    fraImage->setFrameShape(QFrame::Box);
    // The #fraImage selector keeps the grey to the frame itself, so the picture label inside does
    // not inherit it.
    fraImage->setStyleSheet("#fraImage { background: #c0c0c0; }");
    // Room for the largest preview; the picture sits in its top left corner.
    fraImage->setMinimumSize(kFieldWidth / kTwipsPerPixel, kFieldHeight / kTwipsPerPixel);
    imgImage = new QLabel(fraImage);
    imgImage->setObjectName("imgImage");
    auto* field = new QVBoxLayout(fraImage);
    // The left and top margins are one share of the 2 * 120 and 2 * 140 added to the field's size;
    // the other share stays free on the right and below.
    field->setContentsMargins(120 / kTwipsPerPixel, 140 / kTwipsPerPixel, 0, 0);
    field->addWidget(imgImage, 0, Qt::AlignLeft | Qt::AlignTop);
    cmdView = new QToolButton(this);
    cmdView->setObjectName("cmdView");
    cmdView->setToolTip("View Full Size");
    cmdView->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    // There is nothing to view yet; Browsed enables the button once a file has gone through
    // without an error.
    cmdView->setEnabled(false);
    lblHelp = new QLabel(this);
    lblHelp->setObjectName("lblHelp");
    lblHelp->setWordWrap(true);
    lblHelp->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Three lines are reserved from the start, so that help texts of different length do not push
    // the layout about as the mouse moves.
    lblHelp->setMinimumHeight(lblHelp->fontMetrics().lineSpacing() * 3);

    // Whole numbers only in the number boxes.
    auto* digits = new QRegularExpressionValidator(QRegularExpression("[0-9]*"), this);
    // One validator serves all five boxes. Its pattern also matches an empty text, so a number may
    // be left out, and it sets no upper limit.
    for (QLineEdit* number : {txtWidth, txtHeight, txtBorder, txtMarginLeft, txtMarginTop})
    {
        number->setValidator(digits);
        FitToWidestText(number);
    }

    auto* grid = new QGridLayout;
    grid->addWidget(lblPath, 0, 0);
    grid->addWidget(txtPath, 0, 1, 1, 3);
    grid->addWidget(cmdBrowse, 0, 4);
    grid->addWidget(lblAlt, 1, 0);
    grid->addWidget(txtAlt, 1, 1, 1, 4);
    grid->addWidget(lblWidth, 2, 0);
    grid->addWidget(txtWidth, 2, 1);
    grid->addWidget(lblMarginTop, 2, 2);
    grid->addWidget(txtMarginTop, 2, 3, 1, 2);
    grid->addWidget(lblHeight, 3, 0);
    grid->addWidget(txtHeight, 3, 1);
    grid->addWidget(lblMarginLeft, 3, 2);
    grid->addWidget(txtMarginLeft, 3, 3, 1, 2);
    grid->addWidget(lblBorder, 4, 0);
    grid->addWidget(txtBorder, 4, 1);
    grid->addWidget(lblAlign, 4, 2);
    grid->addWidget(cmbAlign, 4, 3, 1, 2);
    grid->setRowStretch(5, 1);
    auto* preview = new QVBoxLayout;
    preview->addWidget(fraImage);
    preview->addWidget(cmdView, 0, Qt::AlignHCenter);
    auto* top = new QHBoxLayout;
    top->addLayout(grid, 1);
    top->addLayout(preview);
    auto* buttons = OkCancelButtons(this, cmdOK, cmdCancel, "&OK");
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lblHelp, 1);
    bottom->addWidget(buttons, 0, Qt::AlignBottom);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(bottom);
    txtPath->setMinimumWidth(fontMetrics().averageCharWidth() * 30);

    // A label points to the name of its box, so that hovering over either shows the same help. The
    // keys have to be widgets, because the loop below casts them back to QWidget without a check.
    helpOf_ = {{txtPath, "txtPath"},           {lblPath, "txtPath"},         {txtAlt, "txtAlt"},
               {lblAlt, "txtAlt"},             {txtWidth, "txtWidth"},       {lblWidth, "txtWidth"},
               {txtHeight, "txtHeight"},       {lblHeight, "txtHeight"},     {txtBorder, "txtBorder"},
               {lblBorder, "txtBorder"},       {txtMarginTop, "txtMarginTop"}, {lblMarginTop, "txtMarginTop"},
               {txtMarginLeft, "txtMarginLeft"}, {lblMarginLeft, "txtMarginLeft"}, {lblAlign, "lblAlign"},
               {cmdView, "cmdView"}};
    for (const auto& [widget, name] : helpOf_) {
        // Without tracking, a widget reports mouse moves only while a button is held down, and the
        // help would not follow the pointer.
        static_cast<QWidget*>(widget)->setMouseTracking(true);
        widget->installEventFilter(this);
    }
    connect(cmdBrowse, &QToolButton::clicked, this, [this] { cmdBrowse_Click(); });
    connect(cmdView, &QToolButton::clicked, this, [this] { cmdView_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
}

frmImage::~frmImage() = default;

// Looks up the help for the widget under the pointer. The event is then passed on to the base
// class, so the watched boxes and buttons go on working as usual.
bool frmImage::eventFilter(QObject* watched, QEvent* event) {
    // A disabled button gets no mouse moves, but still the Enter event.
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
        auto it = helpOf_.find(watched);
        if (it != helpOf_.end()) lblHelp->setText(ToQt(ImageRules::HelpText(it->second)));
    }
    return QDialog::eventFilter(watched, event);
}

// Takes the texts just as they stand, numbers included; judging empty or unsuitable values is left
// to ImageRules.
ImageFields frmImage::Fields() const {
    ImageFields f;
    f.path = FromQt(txtPath->text());
    f.alt = FromQt(txtAlt->text());
    f.width = FromQt(txtWidth->text());
    f.height = FromQt(txtHeight->text());
    f.marginTop = FromQt(txtMarginTop->text());
    f.marginLeft = FromQt(txtMarginLeft->text());
    f.border = FromQt(txtBorder->text());
    f.align = FromQt(cmbAlign->currentText());
    return f;
}

void frmImage::cmdBrowse_Click() {
    std::string chosen;
    // A cancelled file dialog or an empty choice leaves the boxes and the preview as they were.
    if (!ShowOpenFileDialog("Select File", "image", chosen, "", "single") || chosen.empty()) return;
    Browsed(chosen);
}

// Shows the preview that suits the file and then writes its URL. An exception skips the lines
// after the switch, so a picture that cannot be loaded leaves txtPath alone, while the old preview
// is removed.
void frmImage::Browsed(const std::string& chosen) {
    // A picture that is a fifo or a device is never opened: its reading might never end.
    if (SpecialFileRefused(chosen)) return;
    try {
        switch (ImageRules::PreviewOf(chosen)) {
        case ImageRules::Preview::Picture: {
            sChosenPath = chosen;
            QPixmap picture(ToQt(chosen));
            // QPixmap does not throw on a file it cannot read; it comes out null, which is turned
            // into an exception here to reach the handler below.
            if (picture.isNull()) throw KdError("Invalid picture: " + chosen);
            // PreviewBox is given the size in units of 15 to the pixel: a picture of 200 by 100
            // pixels goes in as 3000 by 1500. The box it returns is divided back to pixels for
            // scaling, and the picture fills it exactly, so the proportions are those PreviewBox
            // chose.
            const int w = picture.width() * 15, h = picture.height() * 15;
            const ImageRules::Box b = ImageRules::PreviewBox(w, h);
            imgImage->setPixmap(picture.scaled(b.width / kTwipsPerPixel, b.height / kTwipsPerPixel,
                                               Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
            // The tag gets the picture's real size in pixels, not that of the scaled preview: 200
            // and 100 in the example above.
            txtWidth->setText(QString::number(picture.width()));
            txtHeight->setText(QString::number(picture.height()));
            break;
        }
        // No pixmap is loaded in this case; a text in the help label takes the place of a preview,
        // and the width and height boxes keep their contents.
        case ImageRules::Preview::Png:
            lblHelp->setText(ImageRules::PngText());
            break;
        case ImageRules::Preview::None:
            break;
        }
        txtPath->setText(ToQt(ImageRules::UrlOf(chosen)));
        cmdView->setEnabled(true);
    } catch (const std::exception& e) {
        imgImage->clear();
        ReportError(e.what(), "Procedure cmdBrowse_Click");
    }
}

void frmImage::cmdView_Click() {
    try {
        // The display is built afresh at each click, since it reads sChosenPath in its
        // constructor. It has no parent, so this dialog asks for the focus back afterwards.
        frmImgDisplay display;
        display.exec();
        activateWindow();
    } catch (const std::exception& e) {
        ReportError(e.what(), "Procedure cmdView_Click, frmImage");
    }
}

void frmImage::cmdOK_Click() {
    // When Ok returns false the dialog stays open with everything that was typed.
    if (ImageRules::Ok(Fields())) accept();
}

// Every way out: Cancel, Escape and the close box answer nothing.
void frmImage::done(int result) {
    // accept and reject both end up here. An accepted dialog must leave sDialogMode alone, because
    // the caller finds the answer there.
    if (result != QDialog::Accepted) sDialogMode.clear();
    sChosenPath.clear();
    imgImage->clear();
    QDialog::done(result);
    // Comes after the base call, which hides the dialog, so that the editor is raised over what is
    // left on the screen.
    if (editor_) {
        editor_->activateWindow();
        editor_->raise();
    }
}

// Blocks until the dialog is closed. The dialog lives on the stack, so its widgets are gone on
// return and the answer survives only in the shared state.
void frmImage::ShowModal(QWidget* editor) {
    frmImage dialog(editor);
    dialog.exec();
}

frmImgDisplay::frmImgDisplay(QWidget* owner) : QDialog(owner) {
    setObjectName("frmImgDisplay");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QFileInfo(ToQt(sChosenPath)).fileName());
    picBox = new QLabel(this);
    picBox->setObjectName("picBox");
    picBox->setPixmap(QPixmap(ToQt(sChosenPath)));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 10);
    layout->addWidget(picBox);
    // Ties the window to the size its contents ask for, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // The size has to be settled before width() is used. With an area from 0 to 1919 and a
        // window 400 wide, the left edge lands at 1919 - 400 - 7 = 1512, near the top right
        // corner.
        adjustSize();
        move(area.right() - width() - 7, area.top() + 7);
    }
}

// Each name gets one function that runs the dialog modally and one that just makes the form.
// Started from here, the image dialog has no editor to bring forward.
void RegisterImageDialog() {
    RegisterMainDialog("frmImage", [](QWidget*) { frmImage::ShowModal(); },
                       [](QWidget*) -> std::unique_ptr<QWidget> { return std::make_unique<frmImage>(); });
    RegisterMainDialog(
        "frmImgDisplay",
        [](QWidget* owner) {
            frmImgDisplay display(owner);
            display.exec();
        },
        MakeForm<frmImgDisplay>);
}

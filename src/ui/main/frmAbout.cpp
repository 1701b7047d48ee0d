/*
 * Builds the about box in code and opens the program's web address in the help viewer when the
 * link is clicked. The link label does not handle the mouse itself: the dialog watches it through
 * an event filter, which passes the click to lblUrl_Click.
 */
#include "main/frmAbout.h"

#include "main/HelpAddress.h"
#include "main/frmHtmPreview.h"
#include "platform/Platform.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

frmAbout::frmAbout(QWidget* owner) : QDialog(owner) {
    setObjectName("frmAbout");
    setWindowTitle("About Kordane");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    auto* title = new QLabel("Kordane");
    title->setObjectName("lblTitle");
    QFont titleFont = title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 2);
    title->setFont(titleFont);
    auto* version = new QLabel("2.0, October 2003");
    version->setObjectName("Label1");
    auto* description = new QLabel(
        "Kordane is an interface for making webpages with Vantrel, the pgn to html/JavaScript conversion utility.");
    description->setObjectName("lblDescription");
    description->setWordWrap(true);
    // Word wrap alone would let the layout choose a narrow column; about 45 average characters
    // keeps the lines readable.
    description->setMinimumWidth(description->fontMetrics().averageCharWidth() * 45);
    auto* icon = new QLabel;
    icon->setObjectName("picIcon");
    icon->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(48, 48));
    // Both %1 marks are replaced by the one argument, so the address is the link's target and its
    // text.
    lblUrl_ = new QLabel(QString("<a href=\"%1\">%1</a>").arg(kKordaneSiteUrl));
    lblUrl_->setObjectName("lblUrl");
    // With text interaction off the label does not follow the link itself, so the click is handled
    // once, in eventFilter.
    lblUrl_->setTextInteractionFlags(Qt::NoTextInteraction);
    lblUrl_->setCursor(Qt::PointingHandCursor);
    lblUrl_->installEventFilter(this);
    auto* line = new QFrame;
    line->setObjectName("Line1");
    line->setFrameShape(QFrame::HLine);
    line->setLineWidth(2);
    cmdOK_ = new QPushButton("&OK");
    cmdOK_->setObjectName("cmdOK");
    cmdOK_->setDefault(true);
    connect(cmdOK_, &QPushButton::clicked, this, &QDialog::accept);

    auto* grid = new QGridLayout(this);
    grid->addWidget(title, 0, 0, 1, 2);
    grid->addWidget(version, 1, 0, 1, 2);
    grid->addWidget(description, 2, 0);
    grid->addWidget(icon, 2, 1, Qt::AlignTop);
    grid->addWidget(lblUrl_, 3, 0, 1, 2);
    grid->addWidget(line, 4, 0, 1, 2);
    grid->addWidget(cmdOK_, 5, 1, Qt::AlignRight);
    // The box keeps the size its contents give it.
    grid->setSizeConstraint(QLayout::SetFixedSize);
}

bool frmAbout::eventFilter(QObject* watched, QEvent* event) {
    // The release of any mouse button counts as a click. Returning true ends the event here; other
    // events go on to QDialog.
    if (watched == lblUrl_ && event->type() == QEvent::MouseButtonRelease) {
        lblUrl_Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmAbout::lblUrl_Click() {
    // ShowHelpSubject reports errors from its own viewer, so this catches what is thrown before
    // that viewer is opened.
    try {
        ShowHelpSubject(kKordaneSiteUrl);
    } catch (const std::exception& e) {
        platform().MsgBox(e.what(), MsgButtons::OK, MsgIcon::None, "Error");
    }
}

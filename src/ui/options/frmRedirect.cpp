/*
 * Edits one value, the page to which Netscape 4 visitors are redirected. That value lives in
 * rules_.box, and every handler copies the text box into it before calling the rules. Loading and
 * browsing copy it back to the screen, while OK only hands it over and closes the dialog if the
 * rules accept it.
 */
#include "options/frmRedirect.h"

#include "main/HelpAddress.h"
#include "platform/QtPlatform.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

frmRedirect::frmRedirect(QWidget* owner) : OptionDialog("frmRedirect", "Redirect NS4 Users", owner) {
    auto* explanation = Named(new QLabel("You can redirect to another page if the visitor uses Netscape 4.x and is "
                                         "trying to read a page type that is not viewable with that browser. For "
                                         "instance Netscape 4.x does not support the IFRAME.",
                                         this),
                              "lblRedirect_0");
    explanation->setWordWrap(true);
    txtRedirect_ = Named(new QLineEdit(this), "txtRedirect");
    auto* imgBrowse = Named(new QToolButton(this), "imgBrowse", "Browse");
    imgBrowse->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    connect(imgBrowse, &QToolButton::clicked, this, [this] {
        // The typed text goes in first because the box is rewritten below; if browsing leaves the
        // value alone, the user gets back what was typed and not an older value.
        rules_.box = FromQt(txtRedirect_->text());
        Guard("Error selecting redirection file.", [this] { rules_.ClickBrowse(); });
        txtRedirect_->setText(ToQt(rules_.box));
    });
    auto* help = MakeHelpButton("Vantrel Manual Help",
                                [this](Qt::MouseButton) { ShowHelpPage(ManualIniLink("ns4redirect")); });

    auto* grid = new QGridLayout;
    grid->addWidget(Named(new QLabel("Page to redirect to:", this), "lblRedirect_1"), 0, 0, 1, 2);
    grid->addWidget(txtRedirect_, 1, 0);
    grid->addWidget(imgBrowse, 1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(explanation);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(MakeButtons(true, help));
    // The strut gives the dialog a width of at least 60 average characters, so the wrapped
    // explanation and the file name have room.
    layout->addStrut(fontMetrics().averageCharWidth() * 60);
}

void frmRedirect::Load() {
    Guard("Error loading form for NS4-redirection.", [this] { rules_.Load(); });
    // This runs whether or not loading succeeded, so the box shows what the rules hold at that
    // point.
    txtRedirect_->setText(ToQt(rules_.box));
}

void frmRedirect::cmdOK_Click() {
    rules_.box = FromQt(txtRedirect_->text());
    // Closing needs a clear yes from Ok; a failure leaves this false and the dialog open with the
    // text as typed.
    bool close = false;
    Guard("Error setting property for redirection file.", [&] { close = rules_.Ok(); });
    if (close) accept();
}

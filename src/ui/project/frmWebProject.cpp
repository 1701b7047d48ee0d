/*
 * Shows and edits the folders of the active project and lists its files for upload. Load takes the
 * contents from logic_ and the project from the shared page list, and OK hands both folders back
 * to logic_, which decides whether the dialog may close. Every accepted way out passes through
 * Finish, so logic_ hears of the closing once. Open windows are kept in a list, through which
 * other code can find the window of a given project and update it. The folder picker communicates
 * through the shared dialog channels, which must be set before it runs and cleared afterwards.
 */
#include "ui/project/frmWebProject.h"

#include "platform/QtPlatform.h"
#include "core/DialogChannels.h"
#include "core/KdError.h"
#include "core/SharedState.h"
#include "main/HelpAddress.h"
#include "project/WebPages.h"
#include "styles/Layouts.h"
#include "styles/StyleFiles.h"
#include "common/NameComboBox.h"
#include "common/Pickers.h"
#include "common/WholeTextOnFocus.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

#include <algorithm>
#include <vector>

namespace {


// The pointers are not owned: the constructor adds a window and the destructor takes it out, so an
// entry never outlives its window. The static inside the function is built on first use.
std::vector<frmWebProject*>& OpenWindows() {
    static std::vector<frmWebProject*> windows;
    return windows;
}

// Replaces the old lines and shows the first one; an empty list selects nothing, index -1.
void Fill(NameComboBox* box, const std::vector<std::string>& lines) {
    box->clear();
    for (const std::string& line : lines) box->AddName(ToQt(line));
    box->setCurrentIndex(lines.empty() ? -1 : 0);
}

// The folder the picker opens in for its mode.
std::string PickerStart() {
    // lal counts from 1. With 5 layouts, 1 to 5 are accepted, while 0 or 6 gives an empty start
    // folder instead of reaching Item.
    if (!cLayouts || lal < 1 || lal > cLayouts->Count()) return std::string();
    const Layout& layout = cLayouts->Item(lal);
    // The text must match the mode set in Image1_Click; any other mode gets the CSS folder.
    return SameText(sDialogMode, "Local HTML Directory") ? layout.PathHtml() : layout.PathWebCss();
}

}  // namespace

std::function<void(QWidget*, const std::string&)> frmWebProject::showFolderPicker =
    [](QWidget*, const std::string&) { ShowFolderPicker(nullptr); };

frmWebProject::frmWebProject(const std::string& caption, QWidget* owner) : QDialog(owner) {
    setObjectName("frmWebProject");
    setWindowTitle(ToQt(caption));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    OpenWindows().push_back(this);

    auto named = [this](auto* w, const char* name, const char* tip = nullptr) {
        w->setObjectName(name);
        if (tip) w->setToolTip(tip);
        return w;
    };
    auto* lblPathHtml = named(new QLabel("Where to save HTML", this), "lblPathHtml");
    txtPathHtml_ = named(new QLineEdit(this), "txtPathHtml", "Local HTML directory");
    auto* lblPathCss = named(new QLabel("Where to save Css stylesheet", this), "lblPathCss");
    txtPathCss_ = named(new QLineEdit(this), "txtPathCss", "Local CSS directory");
    for (int i = 0; i < 2; ++i) {
        Image1_[i] = named(new QToolButton(this), i == 0 ? "Image1_0" : "Image1_1", "Browse");
        Image1_[i]->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
        Image1_[i]->setCursor(Qt::PointingHandCursor);
        connect(Image1_[i], &QToolButton::clicked, this, [this, i] { Image1_Click(i); });
    }
    lblPgnFiles_ = named(new QLabel("Pgn files in project", this), "lblPgnFiles");
    cboPgnFiles_ = named(new NameComboBox(this), "cboPgnFiles", "Pgn Files To Convert");
    lblHtmlUpload_ = named(new QLabel("HTML file(s) to upload", this), "lblHtmlUpload");
    cboUploadHtml_ = named(new NameComboBox(this), "cboUploadHtml", "HTML File(s) for upload");
    auto* lblCssUpload = named(new QLabel("CSS files to upload", this), "lblCssUpload");
    cboCss_ = named(new NameComboBox(this), "cboCss");
    auto* lblJsUpload = named(new QLabel("Java Script file to upload", this), "lblJsUpload");
    txtJsUpload_ = named(new QLineEdit(this), "txtJsUpload", "JavaScript File For upload");
    txtJsUpload_->setReadOnly(true);
    cmdOK_ = named(new QPushButton("OK", this), "cmdOK");
    cmdOK_->setDefault(true);
    cmdCancel_ = named(new QPushButton("Cancel", this), "cmdCancel");
    // Push buttons in a dialog are auto-default in Qt, so a focused Cancel would take Enter away
    // from OK. The help button is treated the same way.
    cmdCancel_->setAutoDefault(false);
    cmdHelp_ = named(new QPushButton(this), "cmdHelp", "Help");
    cmdHelp_->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    cmdHelp_->setAutoDefault(false);

    auto* grid = new QGridLayout(this);
    grid->addWidget(lblPathHtml, 0, 0, 1, 2);
    grid->addWidget(txtPathHtml_, 1, 0);
    grid->addWidget(Image1_[0], 1, 1);
    grid->addWidget(lblPathCss, 2, 0, 1, 2);
    grid->addWidget(txtPathCss_, 3, 0);
    grid->addWidget(Image1_[1], 3, 1);
    grid->addWidget(lblPgnFiles_, 4, 0, 1, 2);
    grid->addWidget(cboPgnFiles_, 5, 0, 1, 2);
    grid->addWidget(lblHtmlUpload_, 0, 2);
    grid->addWidget(cboUploadHtml_, 1, 2);
    grid->addWidget(lblCssUpload, 2, 2);
    grid->addWidget(cboCss_, 3, 2);
    grid->addWidget(lblJsUpload, 4, 2);
    grid->addWidget(txtJsUpload_, 5, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK_);
    buttons->addWidget(cmdCancel_);
    buttons->addWidget(cmdHelp_);
    grid->addLayout(buttons, 6, 0, 1, 3);
    grid->setColumnMinimumWidth(0, 260);
    grid->setColumnMinimumWidth(2, 220);

    for (QLineEdit* box : {txtPathHtml_, txtPathCss_, txtJsUpload_}) SelectWholeTextOnFocus(*box);
    // textChanged also fires for setText, so the folder set by Load or chosen in the picker passes
    // through the same handler as typed text.
    connect(txtPathHtml_, &QLineEdit::textChanged, this, [this] { txtPathHtml_Change(); });
    connect(cmdOK_, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdHelp_, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });
}

frmWebProject::~frmWebProject() {
    auto& windows = OpenWindows();
    windows.erase(std::remove(windows.begin(), windows.end(), this), windows.end());
}

// A window not yet loaded has a null project_, so a null argument is turned away first or it would
// match such a window. Projects are compared by address, not by name.
frmWebProject* frmWebProject::OpenFor(const WebPage* project) {
    if (!project) return nullptr;
    for (frmWebProject* w : OpenWindows())
        if (w->project_ == project) return w;
    return nullptr;
}

void frmWebProject::Load() {
    try {
        project_ = cWebPages ? &cWebPages->Item(lActivePage) : nullptr;
    } catch (const std::exception&) {
        // Without an active project the dialog still opens and fills, but OpenFor cannot find it.
        project_ = nullptr;
    }
    ProjectPathsContents c = logic_.Load();
    const bool sources = !c.pgnFiles.empty();
    cboPgnFiles_->setVisible(sources);
    lblPgnFiles_->setVisible(sources);
    Fill(cboPgnFiles_, c.pgnFiles);
    Fill(cboUploadHtml_, c.htmlUpload);
    if (!c.htmlUploadLabel.empty()) lblHtmlUpload_->setText(ToQt(c.htmlUploadLabel));
    Fill(cboCss_, c.cssUpload);
    // The HTML folder goes in before the CSS folder because setting it can copy it into an empty
    // CSS box. The stored CSS folder then overwrites that copy, even when it is empty itself.
    txtPathHtml_->setText(ToQt(c.pathHtml));
    txtPathCss_->setText(ToQt(c.pathCss));
    // If both stored folders are equal, a remembered copy would make the CSS box follow the next
    // edit; clearing it prevents that.
    followedHtml_.clear();  // stored folders are the user's own
    txtJsUpload_->setText(ToQt(c.jsUpload));
    txtPathHtml_->setEnabled(c.htmlFolderEditable);
    Image1_[0]->setEnabled(c.htmlFolderEditable);
}

// An empty CSS box takes the HTML folder, and keeps following it while the
// user types it letter by letter; a CSS folder of the user's own stays.
void frmWebProject::txtPathHtml_Change() {
    // With an empty CSS box, typing "w" puts "w" in both. Typing "we" finds the CSS box still
    // equal to followedHtml_, "w", and copies again. Once the user changes the CSS box to "x", the
    // two differ and it is left alone.
    const QString css = txtPathCss_->text();
    if (css.isEmpty() || (!followedHtml_.isEmpty() && css == followedHtml_)) {
        followedHtml_ = txtPathHtml_->text();
        txtPathCss_->setText(followedHtml_);
    }
}

void frmWebProject::Image1_Click(int index) {
    // The mode must be set before PickerStart, which reads it to choose between the two folders of
    // the layout.
    SetDialogChannels({.mode = index == 0 ? "Local HTML Directory" : "Local Css Directory"});
    showFolderPicker(this, PickerStart());
    // An empty path means nothing was chosen, so the box keeps its text. The path is read before
    // the channels are cleared.
    if (!sChosenPath.empty()) (index == 0 ? txtPathHtml_ : txtPathCss_)->setText(ToQt(sChosenPath));
    ClearDialogChannels();
}

void frmWebProject::cmdOK_Click() {
    std::string css = FromQt(txtPathCss_->text());
    const bool close = logic_.Ok(FromQt(txtPathHtml_->text()), css);
    // css is written back whether or not the dialog closes, so the box shows what logic_.Ok left
    // in it.
    txtPathCss_->setText(ToQt(css));
    if (close) Finish(QDialog::Accepted);
}

void frmWebProject::cmdCancel_Click() {
    if (logic_.Cancel()) Finish(QDialog::Rejected);
}

void frmWebProject::cmdHelp_Click() {
    try {
        ShowHelpSubject(ProgramHelpPage("projectinfo.htm"));
    } catch (const std::exception& e) {
        ReportError(e.what(), "Error displaying help.");
    }
}

// finished_ is set before done so that a close event during the closing does not ask the user
// again or call Closed twice.
void frmWebProject::Finish(int result) {
    finished_ = true;
    logic_.Closed();
    done(result);
}

void frmWebProject::closeEvent(QCloseEvent* event) {
    // The close box applies nothing and asks as Cancel does; No keeps the dialog open.
    if (!finished_ && !logic_.Cancel()) {
        event->ignore();
        return;
    }
    event->accept();
    if (!finished_) Finish(QDialog::Rejected);
}

// QDialog answers Esc with reject, which would end the dialog without logic_.Cancel or Finish.
// Other keys, Enter included, keep their usual handling.
void frmWebProject::keyPressEvent(QKeyEvent* event) {
    // Esc does not cancel this dialog.
    if (event->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(event);
}

void ShowProjectPathsDialog(QWidget* owner, const std::string& caption) {
    frmWebProject dialog(caption, owner);
    dialog.Load();
    dialog.exec();
}

void ShowProjectPathsForActiveStyle(QWidget* owner) {
    try {
        // Thrown inside the try so that a missing layout list is reported in the same way as an
        // lal that Item refuses.
        if (!cLayouts) throw KdError("Object variable or With block variable not set");
        ShowProjectPathsDialog(owner, cLayouts->Item(lal).Key());
    } catch (const std::exception& e) {
        ReportError(e.what(), "Error showing the project paths.");
    }
}

// Does nothing unless there is an active project with at least one planned page and a window
// loaded for it. Only the text box changes; the name is derived from the first planned page.
void ShowSeparateJsFile() {
    try {
        if (!cWebPages) return;
        WebPage& page = cWebPages->Item(lActivePage);
        frmWebProject* window = frmWebProject::OpenFor(&page);
        const NameListPtr& planned = page.HtmlFileNames();
        if (!window || !planned || planned->empty()) return;
        window->txtJsUpload()->setText(ToQt(ProjectPathsLogic::JsFileName(planned->front())));
    } catch (const std::exception&) {
        // No active project: there is no window to tell.
    }
}

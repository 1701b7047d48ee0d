#include "main/frmHtmPreview.h"

#include "browser/BrowserLoader.h"
#include "common/KeptPlace.h"
#include "common/WindowTitleFit.h"
#include "core/SharedState.h"
#include "main/BrowserRules.h"
#include "main/HelpAddress.h"
#include "main/ViewCommands.h"
#include "main/frmMain.h"
#include "platform/Platform.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

namespace {

frmHtmPreview* previewWindow = nullptr;
bool showingHelp = false;
std::function<void(const std::string&)> helpViewerOverride;

// An address as the browser opens it: a URL as it stands, a path as a local
// file (an anchor after "#"), "~/" as the home folder, a name beside the page
// shown (in folder) as that file when it is there, anything else as the web
// address a browser makes of it.
QUrl AddressToUrl(const std::string& address, const QString& folder = QString()) {
    QString text = QString::fromStdString(address);
    if (text.contains("://") || text.startsWith("about:")) return QUrl(text);
    if (text.startsWith("~/")) text = QDir::homePath() + text.mid(1);
    const int hash = text.indexOf('#');
    QString path = hash < 0 ? text : text.left(hash);
    if (!path.startsWith('/') && !folder.isEmpty() && QFileInfo::exists(QDir(folder).filePath(path)))
        path = QDir(folder).filePath(path);
    if (!path.startsWith('/')) return QUrl::fromUserInput(text);
    QUrl url = QUrl::fromLocalFile(QDir::cleanPath(path));
    if (hash >= 0) url.setFragment(text.mid(hash + 1));
    return url;
}

// What the preview shows when the last run made no page.
const QUrl kNoPage("about:blank");
const char* const kCaption = "Layout Preview";

struct BrowserButton {
    const char* key;
    QStyle::StandardPixmap icon;
};
const BrowserButton kButtons[] = {{"Back", QStyle::SP_ArrowBack},
                                  {"Forward", QStyle::SP_ArrowForward},
                                  {"Stop", QStyle::SP_BrowserStop},
                                  {"Refresh", QStyle::SP_BrowserReload},
                                  {"Home", QStyle::SP_DirHomeIcon}};

}  // namespace

frmHtmPreview::frmHtmPreview(bool helpViewer, QWidget* parent) : QDialog(parent), helpViewer_(helpViewer) {
    setObjectName("frmHtmPreview");
    // The caption is the page's title or address, of any length: the window
    // keeps the width the user gave it, and the window manager shortens it.
    LeaveTitleOutOfWidth(*this);
    setWindowTitle(kCaption);
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    setSizeGripEnabled(true);

    toolBar_ = new QToolBar(this);
    toolBar_->setObjectName("tbToolBar");
    for (const BrowserButton& b : kButtons) {
        std::string key = b.key;
        QAction* a = toolBar_->addAction(style()->standardIcon(b.icon), b.key);
        a->setObjectName(QString("tbToolBar") + b.key);
        connect(a, &QAction::triggered, this, [this, key] { tbToolBar_ButtonClick(key); });
    }
    address_ = new QComboBox;
    address_->setObjectName("cboAddress");
    address_->setEditable(true);
    address_->setInsertPolicy(QComboBox::NoInsert);
    // The address box takes the toolbar's free width as the window grows.
    address_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    address_->setMinimumContentsLength(30);
    toolBar_->addWidget(address_);

    timer_ = new QTimer(this);
    timer_->setObjectName("timTimer");
    timer_->setInterval(3);
    connect(timer_, &QTimer::timeout, this, [this] { timTimer_Timer(); });

    BrowserView::Events events;
    events.loadStarted = [this] { busy_ = true; };
    events.loadFinished = [this](bool) {
        busy_ = false;
        DownloadComplete();
    };
    // The address box follows the page as its navigation commits, so it shows
    // the page even when the engine never reports that page's end of load.
    events.urlChanged = [this](const QUrl& url) {
        ShowAddress(url);
        ShowCaption();
    };
    // The title follows the page shown in whatever order the engine reports
    // its address, its title and its end of load.
    events.titleChanged = [this] { ShowCaption(); };
    browser_ = MakeBrowserView(this, events);
    browser_->Widget()->setObjectName("brwPreview");

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar_);
    layout->addWidget(browser_->Widget(), 1);

    // Enter opens the text as typed: the box neither keeps it as an entry nor
    // swaps it for an entry that matches it but for case.
    address_->setDuplicatesEnabled(true);
    connect(address_->lineEdit(), &QLineEdit::returnPressed, this, [this] { cboAddress_Click(); });
    connect(address_, qOverload<int>(&QComboBox::activated), this, [this] { cboAddress_Click(); });

    // Form_Load
    if (iHtmPreviewPosX == 0) iHtmPreviewPosX = 2895;
    if (iHtmPreviewPosY == 0) iHtmPreviewPosY = 2500;
    if (iHtmPreviewWidth == 0) iHtmPreviewWidth = 10155;
    if (iHtmPreviewHeight == 0) iHtmPreviewHeight = 4000;
    // The preview and the help viewer each keep a place of their own; a help
    // viewer opens at the preview's only while none was ever kept for it.
    // Placed before it is first shown, so the frame opens at the kept place.
    PixelRect place = PlaceFromTwips(iHtmPreviewPosX, iHtmPreviewPosY, iHtmPreviewWidth, iHtmPreviewHeight);
    if (helpViewer_ && iHelpWidth > 0 && iHelpHeight > 0)
        place = PlaceFromTwips(iHelpPosX, iHelpPosY, iHelpWidth, iHelpHeight);
    place_ = new KeptPlace(*this, helpViewer_ ? KeepInTwips(iHelpPosX, iHelpPosY, iHelpWidth, iHelpHeight)
                                              : KeepInTwips(iHtmPreviewPosX, iHtmPreviewPosY, iHtmPreviewWidth,
                                                            iHtmPreviewHeight));
    if (helpViewer_ && !(iHelpWidth > 0 && iHelpHeight > 0)) place_->KeepFirstPlace();
    place_->Restore(place);
    bHtmPreviewLoaded = true;
}

frmHtmPreview::~frmHtmPreview() {
    if (previewWindow == this) previewWindow = nullptr;
    // The view goes first, while what its events reach still exists.
    delete browser_->Widget();
}

frmHtmPreview* frmHtmPreview::PreviewLoaded() { return previewWindow; }

frmHtmPreview& frmHtmPreview::Preview() {
    if (!previewWindow) previewWindow = new frmHtmPreview(false, MainForm());
    return *previewWindow;
}

bool frmHtmPreview::ShowingHelp() { return showingHelp; }

std::string frmHtmPreview::LocationName() const {
    if (browser_->Url() == kNoPage) return kCaption;
    QString title = browser_->Title();
    if (title.isEmpty()) title = browser_->Url().toString();
    return title.toStdString();
}

void frmHtmPreview::LoadHtmBar(QWidget* owner) {
    TakeOwner(owner);
    show();
    if (frmMain* main = MainForm()) main->activateWindow();
}

void frmHtmPreview::TakeOwner(QWidget* owner) {
    owner_ = owner;
    // Qt's parent is the owner's window, never a widget inside it: a browser
    // view that has drawn a page, moved under a widget of the main window,
    // switches the main window's drawing over to the browser's kind, and the
    // main window then no longer repaints what closed windows uncovered.
    QWidget* ownerWindow = owner ? owner->window() : nullptr;
    if (ownerWindow && parentWidget() != ownerWindow) setParent(ownerWindow, windowFlags());
}

void frmHtmPreview::UnloadHtmPreview() {
    bHtmPreviewLoaded = false;
    close();
}

void frmHtmPreview::timTimer_Timer() {
    if (busy_) {
        setWindowTitle("Working...");
        return;
    }
    timer_->stop();
    ShowCaption();
}

void frmHtmPreview::ShowCaption() {
    if (!busy_) setWindowTitle(QString::fromStdString(LocationName()));
}

void frmHtmPreview::Navigate(const std::string& address) {
    if (home_.empty()) home_ = address;
    // A name typed without a folder is looked for beside the page shown.
    const QUrl shown = browser_->Url();
    const QString folder = shown.isLocalFile() ? QFileInfo(shown.toLocalFile()).absolutePath() : QString();
    // No address: an empty page, which joins neither the history nor Home,
    // under an empty address box: the earlier address is no longer shown.
    if (address.empty()) ShowAddress(kNoPage);
    browser_->Load(address.empty() ? kNoPage : AddressToUrl(address, folder));
    busy_ = true;
}

void frmHtmPreview::cboAddress_Click() {
    if (bUpdatingAddresses_) return;
    std::string address = address_->currentText().trimmed().toStdString();
    // Enter on an empty box opens nothing.
    if (address.empty()) return;
    timer_->start();
    if (NeedsSecurityAlert(address))
        platform().MsgBox(SecurityAlertText(), MsgButtons::OK, MsgIcon::Critical, "Security Alert");
    Navigate(address);
}

void frmHtmPreview::DownloadComplete() {
    ShowCaption();
    ShowAddress(browser_->Url());
}

void frmHtmPreview::ShowAddress(const QUrl& shown) {
    if (shown.isEmpty()) return;
    // The empty page (Back to the one shown while a run went on, too) has
    // no address: the box shows none rather than the page left.
    if (shown == kNoPage) {
        bUpdatingAddresses_ = true;
        address_->setCurrentIndex(-1);
        address_->clearEditText();
        bUpdatingAddresses_ = false;
        return;
    }
    std::string url = shown.toString().toStdString();
    bUpdatingAddresses_ = true;
    PushHistory(history_, url);
    address_->clear();
    for (const std::string& entry : history_) address_->addItem(QString::fromStdString(entry));
    address_->setCurrentIndex(0);
    bUpdatingAddresses_ = false;
}

void frmHtmPreview::tbToolBar_ButtonClick(const std::string& key) {
    timer_->start();
    if (key == "Back") {
        browser_->Back();
    } else if (key == "Forward") {
        browser_->Forward();
    } else if (key == "Home") {
        // Home is the page this window was first opened on.
        if (!home_.empty()) browser_->Load(AddressToUrl(home_));
    } else if (key == "Stop") {
        timer_->stop();
        browser_->Stop();
        busy_ = false;
        ShowCaption();
    } else if (key == "Refresh") {
        if (!helpViewer_) {
            if (frmMain* main = MainForm()) main->View().PreviewAgain();
        }
        browser_->Reload();
    }
    bAbort = false;
    platform().SetBusyCursor(false);
}

void frmHtmPreview::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && helpViewer_ && isMinimized()) showNormal();
}

void frmHtmPreview::closeEvent(QCloseEvent* event) {
    place_->KeepNow();
    if (helpViewer_) {
        QDialog::closeEvent(event);
        return;
    }
    if (!bHtmPreviewUnload) {
        event->ignore();
        bHtmPreviewVisible = false;
        hide();
        return;
    }
    bHtmPreviewLoaded = false;
    // The unload is done: a preview loaded again later only hides when the
    // user closes it, as its pages stay wanted.
    bHtmPreviewUnload = false;
    event->accept();
    if (previewWindow == this) previewWindow = nullptr;
    deleteLater();
}

void ShowHelpSubject(const HelpLink& subject) {
    std::string page;
    if (!RequireManualBase(subject, page)) return;
    if (helpViewerOverride) {
        helpViewerOverride(page);
        return;
    }
    try {
        showingHelp = true;
        frmHtmPreview viewer(true, MainForm());
        viewer.timTimer()->start();
        viewer.Navigate(page);
        viewer.exec();
    } catch (const std::exception& e) {
        platform().MsgBox(e.what(), MsgButtons::OK, MsgIcon::Critical, "Error Showing Help Subject");
    }
    showingHelp = false;
}

void SetHelpSubjectViewer(std::function<void(const std::string&)> viewer) {
    helpViewerOverride = std::move(viewer);
}

void NavigatePreview(const std::string& url) {
    frmHtmPreview& preview = frmHtmPreview::Preview();
    preview.timTimer()->start();
    preview.Navigate(url);
    preview.timTimer_Timer();
}

void ShowPreview() {
    frmHtmPreview& preview = frmHtmPreview::Preview();
    // Hidden as the window manager minimized it with the main window, it
    // keeps that state, and would be shown minimized.
    if (preview.isMinimized()) preview.setWindowState(preview.windowState() & ~Qt::WindowMinimized);
    if (!preview.isVisible()) preview.show();
}

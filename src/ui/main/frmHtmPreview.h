#pragma once

#include "main/HelpAddress.h"

#include <QDialog>
#include <QPointer>

#include <functional>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QTimer;
class QUrl;
class QToolBar;
class BrowserView;
class KeptPlace;

// The built-in browser. The one preview window shows the pages of the last
// converter run and only hides when closed; a help viewer is made for each
// help page, shown modally over the main window and destroyed on close.
class frmHtmPreview : public QDialog {
    Q_OBJECT
public:
    explicit frmHtmPreview(bool helpViewer, QWidget* parent = nullptr);
    ~frmHtmPreview() override;

    // The preview window when it is loaded, else nullptr.
    static frmHtmPreview* PreviewLoaded();
    // The preview window, loaded when needed.
    static frmHtmPreview& Preview();
    // True while a help viewer is open.
    static bool ShowingHelp();

    // Makes owner the preview's owner, shows it and gives the focus back to the main window.
    void LoadHtmBar(QWidget* owner);
    // Makes owner the preview's owner and leaves it hidden: a window shown and
    // hidden again before the window manager framed it would open a frame's
    // height away from its place when next shown.
    void TakeOwner(QWidget* owner);
    // Really closes the preview (callers set bHtmPreviewUnload first).
    void UnloadHtmPreview();
    // Caption "Working..." while the page loads; otherwise the timer stops and
    // the caption shows the page's title.
    void timTimer_Timer();
    // An empty address shows an empty page under the window's own caption.
    void Navigate(const std::string& address);
    void cboAddress_Click();
    void tbToolBar_ButtonClick(const std::string& key);

    BrowserView* brwPreview() const { return browser_; }
    QComboBox* cboAddress() const { return address_; }
    QTimer* timTimer() const { return timer_; }
    bool IsHelpViewer() const { return helpViewer_; }
    bool Busy() const { return busy_; }
    const std::vector<std::string>& History() const { return history_; }

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void DownloadComplete();
    // Unless a page is loading, the caption shows the page's title.
    void ShowCaption();
    // Puts the shown page's address first in the address box and its history.
    void ShowAddress(const QUrl& shown);
    std::string LocationName() const;

    bool helpViewer_;
    bool busy_ = false;
    bool bUpdatingAddresses_ = false;
    QPointer<QWidget> owner_;
    std::vector<std::string> history_;
    std::string home_;
    QToolBar* toolBar_;
    QComboBox* address_;
    QTimer* timer_;
    BrowserView* browser_;
    KeptPlace* place_;
};

// The preview road's entry points for the project model: navigate the
// preview and show it.
void NavigatePreview(const std::string& url);
void ShowPreview();

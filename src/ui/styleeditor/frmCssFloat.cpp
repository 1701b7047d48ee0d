#include "styleeditor/frmCssFloat.h"

#include "common/KeptPlace.h"
#include "core/KdError.h"
#include "core/SharedState.h"

#include <QAction>
#include <QCloseEvent>
#include <QMdiArea>
#include <QScreen>
#include <QPlainTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {

frmCssFloat* loaded = nullptr;

void UncheckViewCommand(QWidget* owner) {
    QAction* action = owner ? owner->findChild<QAction*>("mnuViewCssTextWindow") : nullptr;
    if (action) action->setChecked(false);
}

// Placed over the top of the main window, the window would hide its title
// bar, menus and toolbar and the caption of the document window at the top
// of its work area: at its first showing in a run it goes to the bottom
// right corner of the work area instead, beside the document windows'
// captions whatever the toolbar shows later. True when it moved the window.
bool KeepClearOfOwnersTop(QWidget& window, const QWidget& owner) {
    const auto* area = owner.findChild<QMdiArea*>();
    if (!area || !owner.isVisible()) return false;
    const QRect work(area->mapToGlobal(QPoint(0, 0)), area->size());
    const QRect ownerFrame = ShownFrame(owner);
    const int captionHeight = 2 * owner.fontMetrics().height();
    const QRect top(ownerFrame.topLeft(), QPoint(ownerFrame.right(), work.top() + captionHeight));
    if (!QRect(window.pos(), window.size()).intersects(top)) return false;
    PixelRect frame = FrameOnScreen(window);
    const double ratio = window.screen() ? window.screen()->devicePixelRatio() : 1;
    const QPoint corner = (work.bottomRight() + QPoint(1, 1)) * ratio;
    frame.left = corner.x() - frame.width;
    frame.top = corner.y() - frame.height;
    PlaceFrameOnScreen(window, frame);
    return true;
}

}  // namespace

frmCssFloat* CssFloatLoaded() { return loaded; }

frmCssFloat& CssFloat() {
    if (!loaded) new frmCssFloat();
    return *loaded;
}

frmCssFloat::frmCssFloat() : QWidget(nullptr, Qt::Tool), txtCssBlock_(new QPlainTextEdit(this)), pendingHide_(new QTimer(this)) {
    setObjectName("frmCssFloat");
    setWindowTitle("CSS Text Display");
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    pendingHide_->setSingleShot(true);
    pendingHide_->setInterval(100);
    connect(pendingHide_, &QTimer::timeout, this, &QWidget::hide);
    txtCssBlock_->setObjectName("txtCssBlock");
    txtCssBlock_->setReadOnly(true);
    txtCssBlock_->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtCssBlock_->setToolTip("For Viewing Only");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(txtCssBlock_);

    const bool stored = CssBarPositionX && CssBarPositionY && CssBarWidth && CssBarHeight;
    if (CssBarPositionX == 0) CssBarPositionX = 7215;
    if (CssBarPositionY == 0) CssBarPositionY = 1695;
    if (CssBarWidth == 0) CssBarWidth = 4335;
    if (CssBarHeight == 0) CssBarHeight = 2175;
    place_ = new KeptPlace(*this, KeepInTwips(CssBarPositionX, CssBarPositionY, CssBarWidth, CssBarHeight));
    if (!stored) place_->KeepFirstPlace();
    place_->Restore(PlaceFromTwips(CssBarPositionX, CssBarPositionY, CssBarWidth, CssBarHeight));
    loaded = this;
    bCssBarLoaded = true;
}

frmCssFloat::~frmCssFloat() {
    if (loaded == this) {
        loaded = nullptr;
        bCssBarLoaded = false;
    }
}

void frmCssFloat::LoadCSSBar(QWidget* frm, bool show) {
    try {
        if (!frm) throw KdError("Object variable not set");
        owner_ = frm;
        // Owned by frm: floats above it and stays a tool window of its own.
        // A new owner makes the window anew, which forgets its frame: it is
        // placed again at its kept frame.
        const bool firstShowing = !testAttribute(Qt::WA_WState_Created);
        if (parentWidget() != frm) {
            setParent(frm, windowFlags());
            place_->Restore(PlaceFromTwips(CssBarPositionX, CssBarPositionY, CssBarWidth, CssBarHeight));
        }
        // Where the program put it is where the user last saw it: kept so,
        // it comes back there though the main window moves later.
        if (firstShowing && KeepClearOfOwnersTop(*this, *frm)) place_->KeepFirstPlace();
        if (show) this->show();
        frm->activateWindow();
    } catch (const std::exception& e) {
        ReportError(e.what(), "Error loading floating window with css text. Procedure LoadCSSBar.");
    }
}

void frmCssFloat::SetCssText(const std::string& text) {
    cssText_ = text;
    QString shown = QString::fromStdString(text);
    shown.remove('\r');
    txtCssBlock_->setPlainText(shown);
}

void frmCssFloat::HideUnlessShownAgain() {
    if (!isVisible()) return;
    pendingHide_->start();
}

void frmCssFloat::KeepPlace() { place_->KeepNow(); }

void frmCssFloat::setVisible(bool visible) {
    pendingHide_->stop();
    // Its first place is the one the user last saw, however it goes away.
    if (!visible && isVisible()) place_->KeepNow();
    // Minimised with the main window, the window would be shown minimised
    // again, and the window manager then minimises the main window with it:
    // the main window could not be brought back.
    if (visible) setWindowState(windowState() & ~Qt::WindowMinimized);
    QWidget::setVisible(visible);
}

void frmCssFloat::Form_Activate() {
    if (owner_) owner_->activateWindow();
}

bool frmCssFloat::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) Form_Activate();
    return QWidget::event(e);
}

void frmCssFloat::closeEvent(QCloseEvent* e) {
    KeepPlace();
    if (bCssBarUnload) {
        bCssBarLoaded = false;
        if (loaded == this) loaded = nullptr;
        owner_ = nullptr;
        setAttribute(Qt::WA_DeleteOnClose);
        e->accept();
    } else {
        e->ignore();
        hide();
        UncheckViewCommand(owner_);
        bCssBarWanted = false;
    }
    bCssBarVisible = false;
}

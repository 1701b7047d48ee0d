/*
 * Shows the basic page styles as clickable panels on tabs and applies the chosen one. The
 * constructor builds one panel for each entry of PageStyles and tags the widgets in it with a
 * styleNumber property; the event filter reads that tag to turn a mouse press or release anywhere
 * in a panel into a style number. The PageStyleChooser member holds the selection and does the
 * work on OK, while this class keeps the label, the borders and the OK button in step with it.
 */
#include "stylelibrary/frmPageStyle.h"
#include "common/OkCancelButtons.h"

#include "core/KdError.h"
#include "main/HelpAddress.h"
#include "platform/Platform.h"
#include "platform/QtPlatform.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// %1 is the panel's object name and %2 its border. Selecting by name matters because QLabel is a
// QFrame too: without it the labels inside the panel would also take the background and border.
const char kPanelStyle[] = "QFrame#%1 { background: white; border: %2; }";

// The small labelled boxes that sketch a page kind inside its panel.
QWidget* Sketch(int number, QWidget* parent) {
    auto* sketch = new QWidget(parent);
    auto* row = new QHBoxLayout(sketch);
    row->setContentsMargins(0, 0, 0, 0);
    auto add = [&](const char* text) {
        auto* part = new QLabel(text, sketch);
        // The name uses the count before the box is added, so numbering starts at 0: for style 5
        // the boxes run from lblStyle5_0 (Left frame) to lblStyle5_3 (Right frame).
        part->setObjectName(QString("lblStyle%1_%2").arg(number).arg(row->count()));
        part->setFrameShape(QFrame::Box);
        part->setAlignment(Qt::AlignCenter);
        part->setMargin(4);
        row->addWidget(part);
    };
    // Style 5 gets Left frame, Board, Menu, Right frame; 6 and 8 get Board, Menu; the others get
    // Board alone.
    if (number == 5) add("Left frame");
    add("Board");
    if (number == 5 || number == 6 || number == 8) add("Menu");
    if (number == 5) add("Right frame");
    row->addStretch(1);
    return sketch;
}

}  // namespace

frmPageStyle::frmPageStyle(QWidget* owner) : QDialog(owner) {
    setObjectName("frmPageStyle");
    setWindowTitle("Basic Styles");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    ssPageStyle_ = new QTabWidget(this);
    ssPageStyle_->setObjectName("ssPageStyle");
    QGridLayout* grid = nullptr;
    for (const PageStyle& style : PageStyles()) {
        // A new tab starts when the tab text differs from the last one added, so styles of one tab
        // must stand next to each other in PageStyles; a stray one would open a second tab with
        // the same text.
        if (ssPageStyle_->count() == 0 || ssPageStyle_->tabText(ssPageStyle_->count() - 1) != style.tab) {
            auto* page = new QWidget(ssPageStyle_);
            grid = new QGridLayout(page);
            ssPageStyle_->addTab(page, style.tab);
        }
        const int place = grid->count();
        // Panels fill two columns row by row: the third on a tab has place 2 and goes to row 1,
        // column 0.
        grid->addWidget(MakePanel(style), place / 2, place % 2);
    }

    lblSelected_ = new QLabel(this);
    lblSelected_->setObjectName("lblSelected");
    lblSelected_->setToolTip("Currently Selected Style");
    lblSelected_->setStyleSheet("font-weight: bold; color: #000080;");
    cmdHelp_ = new QToolButton(this);
    cmdHelp_->setObjectName("cmdHelp");
    cmdHelp_->setToolTip("Left click for Kordane help; right for Vantrel manual.");
    cmdHelp_->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    // The help button goes through the event filter because a button's clicked signal answers to
    // the left mouse button only, and the right one has its own page here.
    cmdHelp_->installEventFilter(this);
    QDialogButtonBox* buttons = OkCancelButtons(this, cmdOK_, cmdCancel_);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lblSelected_, 1);
    bottom->addWidget(cmdHelp_);
    bottom->addWidget(buttons);
    auto* main = new QVBoxLayout(this);
    main->addWidget(ssPageStyle_, 1);
    main->addLayout(bottom);
    // Keeps the window from being dragged smaller than the layout's minimum, which includes the
    // minimum sizes set in MakePanel.
    main->setSizeConstraint(QLayout::SetMinimumSize);

    connect(cmdOK_, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    // Needs the panels, the label and the OK button, so it runs after they all exist.
    Form_Load();
}

// One style's caption above its white panel; the panel holds the text and,
// for the page kinds that have one, the sketch.
QWidget* frmPageStyle::MakePanel(const PageStyle& style) {
    // Style numbers start at 1 and the arrays at 0, so style 15 uses the last slot; a number
    // outside 1 to 15 would write past the arrays.
    const int i = style.number - 1;
    auto* cell = new QWidget(this);
    auto* column = new QVBoxLayout(cell);
    column->setContentsMargins(0, 0, 0, 0);
    lblStyle_[i] = new QLabel(style.caption, cell);
    lblStyle_[i]->setObjectName(QString("lblStyle_%1").arg(i));
    lblStyle_[i]->setAlignment(Qt::AlignCenter);
    lblStyle_[i]->setWordWrap(true);
    column->addWidget(lblStyle_[i]);

    frStyle_[i] = new QFrame(cell);
    frStyle_[i]->setObjectName(QString("frStyle_%1").arg(i));
    frStyle_[i]->setStyleSheet(QString(kPanelStyle).arg(frStyle_[i]->objectName(), "none"));
    frStyle_[i]->setToolTip("Click to select");
    frStyle_[i]->setCursor(Qt::PointingHandCursor);
    auto* inside = new QVBoxLayout(frStyle_[i]);
    QWidget* text = nullptr;
    if (style.number == 6 || style.number == 7) {
        auto* box = new QPlainTextEdit(frStyle_[i]);
        box->setObjectName(QString("txtStyle%1").arg(style.number));
        box->setReadOnly(true);
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        box->setPlainText(QString(style.text).remove('\r'));
        // Mouse events in a text box arrive at its viewport, not at the box itself, so the
        // viewport needs the filter as well.
        box->viewport()->installEventFilter(this);
        text = box;
    } else {
        auto* label = new QLabel(style.text, frStyle_[i]);
        label->setObjectName(QString("lblStyle%1_text").arg(style.number));
        label->setWordWrap(true);
        text = label;
    }
    // Whichever widget the text became, it carries the style number; a child that is to react to
    // clicks by itself needs both this property and the filter.
    text->setProperty("styleNumber", style.number);
    text->installEventFilter(this);
    inside->addWidget(text);
    if (style.number == 3) {
        auto* wrap = new QLabel("With the board in a left aligned table the pgn move text will \"word wrap\" if it is "
                                "long enough.",
                                frStyle_[i]);
        wrap->setObjectName("lblStyle3_wrap");
        wrap->setWordWrap(true);
        wrap->setProperty("styleNumber", style.number);
        wrap->installEventFilter(this);
        inside->addWidget(wrap);
    }
    if (style.number <= 8) {
        QWidget* sketch = Sketch(style.number, frStyle_[i]);
        // Only the boxes are tagged. A click in the gap beside them is passed up by Qt to the
        // panel, which has the tag too.
        for (QWidget* part : sketch->findChildren<QWidget*>()) {
            part->setProperty("styleNumber", style.number);
            part->installEventFilter(this);
        }
        inside->addWidget(sketch);
    }
    inside->addStretch(1);
    // At its narrowest the panel still holds its wrapped texts in full: a
    // window made small (a small screen, or dragged smaller) may not cut them.
    const int width = fontMetrics().averageCharWidth() * 48;
    // Must follow the filling of the layout, since the height is computed from its contents. With
    // 7 pixel characters and 16 pixel lines the width is 336 and the least height 144; if the
    // texts need 180 at that width, 180 is used.
    frStyle_[i]->setMinimumSize(width, std::max(fontMetrics().height() * 9, inside->totalHeightForWidth(width)));
    frStyle_[i]->setProperty("styleNumber", style.number);
    frStyle_[i]->installEventFilter(this);
    column->addWidget(frStyle_[i], 1);
    return cell;
}

void frmPageStyle::ShowModal(QWidget* owner) {
    frmPageStyle dialog(owner);
    dialog.exec();
}

void frmPageStyle::UpdateTreeView() { PageStyleChooser::UpdateTreeView(); }

void frmPageStyle::Form_Load() {
    // Load comes first because Enabled and the selected style are read from the chooser below.
    chooser_.Load();
    // Styles 9 and 10 are the ones that may be unavailable; their panels, at indexes 8 and 9, are
    // greyed and the caption is replaced.
    for (int n : {9, 10}) {
        if (chooser_.Enabled(n)) continue;
        frStyle_[n - 1]->setEnabled(false);
        lblStyle_[n - 1]->setText(PageStyleChooser::DisabledCaption());
    }
    ShowSelected();
    ssPageStyle_->setCurrentIndex(0);
}

void frmPageStyle::ShowSelected() {
    lblSelected_->setText(ToQt(chooser_.SelectedText()));
    // Selected is 0 while nothing is chosen, and OK stays off until then.
    cmdOK_->setEnabled(chooser_.Selected() != 0);
}

void frmPageStyle::StyleMouseDown(int number) {
    // The filter sees mouse events before the widget handles them, even on a disabled panel, so
    // availability is checked here and again on release.
    if (!chooser_.Enabled(number)) return;
    QFrame* panel = frStyle_[number - 1];
    panel->setStyleSheet(QString(kPanelStyle).arg(panel->objectName(), "1px solid black"));
}

void frmPageStyle::StyleMouseUp(int number) {
    if (!chooser_.Enabled(number)) return;
    QFrame* panel = frStyle_[number - 1];
    // Takes away the border drawn by StyleMouseDown; the black line shows only while the button is
    // held.
    panel->setStyleSheet(QString(kPanelStyle).arg(panel->objectName(), "none"));
    chooser_.Select(number);
    ShowSelected();
}

bool frmPageStyle::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cmdHelp_ && event->type() == QEvent::MouseButtonRelease) {
        cmdHelp_MouseUp(static_cast<QMouseEvent*>(event)->button());
        // The button still has to get the release itself, or it would stay drawn as pressed.
        return false;
    }
    QObject* owner = watched;
    // The viewport has no number of its own, so its parent, the text box, is asked. One step up is
    // enough for that case.
    if (owner->property("styleNumber").isNull() && owner->parent()) owner = owner->parent();   // text box viewport
    const QVariant number = owner->property("styleNumber");
    if (!number.isNull()) {
        // A press on a label can travel on to the panel and come through here a second time; both
        // carry the same number, so the repeat changes nothing.
        if (event->type() == QEvent::MouseButtonPress) StyleMouseDown(number.toInt());
        if (event->type() == QEvent::MouseButtonRelease) StyleMouseUp(number.toInt());
    }
    return QDialog::eventFilter(watched, event);
}

void frmPageStyle::cmdOK_Click() {
    // Tells the handler below whether the busy cursor is still on, so it is switched off once
    // whether Apply or Finish fails.
    bool busy = true;
    platform().SetBusyCursor(true);
    try {
        chooser_.Apply();
        // The dialog disappears before Finish runs, but only after Apply has succeeded; if Apply
        // throws, it is still visible behind the error box.
        hide();
        platform().SetBusyCursor(false);
        busy = false;
        chooser_.Finish();
    } catch (const std::exception& e) {
        if (busy) platform().SetBusyCursor(false);
        ReportError(e.what(), "Error selecting basic page layout");
    }
    // Reached after an error as well, so the dialog closes either way.
    accept();
}

// The help viewer comes up over the main window; the chooser stays open under it.
void frmPageStyle::cmdHelp_MouseUp(Qt::MouseButton button) {
    try {
        ShowHelpSubject(PageStyleChooser::HelpPage(button == Qt::RightButton));
    } catch (const std::exception& e) {
        ReportError(e.what(), "Error displaying help.");
    }
}

#include "platform/QtBoxes.h"

#include "common/WindowTitleFit.h"
#include "platform/NameBreaks.h"
#include "platform/QtPlatform.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QScreen>
#include <QStyle>
#include <QTextDocument>

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace {

// The message box as shown. Its text keeps a word's leading hyphens to the
// word; what the user copies from it is the text as written.
class ProgramBox : public QMessageBox {
public:
    ProgramBox(Icon icon, const QString& title, const QString& text, QWidget* owner)
        : QMessageBox(icon, title, WithLeadingHyphensHeld(text), NoButton, owner) {
        QClipboard* clipboard = QApplication::clipboard();
        auto unhold = [this, clipboard](QClipboard::Mode mode) {
            const QString copied = clipboard->text(mode);
            if (isVisible() && copied != WithoutHyphenHolds(copied)) clipboard->setText(WithoutHyphenHolds(copied), mode);
        };
        connect(clipboard, &QClipboard::dataChanged, this, [unhold] { unhold(QClipboard::Clipboard); });
        connect(clipboard, &QClipboard::selectionChanged, this, [unhold] { unhold(QClipboard::Selection); });
    }

protected:
    // Qt fits the box's height to its text, but at a fractional scale the
    // window comes a pixel lower than asked, which cuts the foot of the
    // last line: the box grows until its text has the rows it needs.
    void resizeEvent(QResizeEvent* event) override {
        QMessageBox::resizeEvent(event);
        auto* label = findChild<QLabel*>("qt_msgbox_label");
        if (!label || !label->isVisible() || !label->wordWrap() || grown_ >= 3) return;
        const int missing = label->heightForWidth(label->width()) - label->height();
        if (missing <= 0) return;
        ++grown_;
        setFixedHeight(std::max(height(), minimumHeight()) + missing);
    }

private:
    int grown_ = 0;
};

// A question with Yes and No only has no way to cancel: Escape and closing
// the window (its close box, or the window manager's key for it) leave it up
// until Yes or No is pressed, instead of answering No for the user.
class YesNoBox : public ProgramBox {
public:
    using ProgramBox::ProgramBox;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->matches(QKeySequence::Cancel)) return;
        ProgramBox::keyPressEvent(event);
    }
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

struct ButtonSpec {
    QMessageBox::StandardButton qt;
    MsgResult result;
};

std::vector<ButtonSpec> ButtonsOf(MsgButtons buttons) {
    using B = QMessageBox;
    switch (buttons) {
    case MsgButtons::OK: return {{B::Ok, MsgResult::OK}};
    case MsgButtons::OKCancel: return {{B::Ok, MsgResult::OK}, {B::Cancel, MsgResult::Cancel}};
    case MsgButtons::YesNo: return {{B::Yes, MsgResult::Yes}, {B::No, MsgResult::No}};
    case MsgButtons::YesNoCancel:
        return {{B::Yes, MsgResult::Yes}, {B::No, MsgResult::No}, {B::Cancel, MsgResult::Cancel}};
    case MsgButtons::RetryCancel: return {{B::Retry, MsgResult::Retry}, {B::Cancel, MsgResult::Cancel}};
    case MsgButtons::AbortRetryIgnore:
        return {{B::Abort, MsgResult::Abort}, {B::Retry, MsgResult::Retry}, {B::Ignore, MsgResult::Ignore}};
    }
    return {{B::Ok, MsgResult::OK}};
}

QMessageBox::Icon IconOf(MsgIcon icon) {
    switch (icon) {
    case MsgIcon::Critical: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::Exclamation: return QMessageBox::Warning;
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

// Qt fits a message box to its layout whenever it sizes it (as it is shown,
// and again later), leaving room for a short title only. The row of buttons
// spans the box, so its minimum width makes the layout as wide as the title.
void ReserveTitleRoom(QMessageBox& box) {
    auto* buttons = box.findChild<QDialogButtonBox*>();
    if (!buttons || !box.layout()) return;
    const QMargins margins = box.layout()->contentsMargins() + box.contentsMargins();
    buttons->setMinimumWidth(TitleBarWidth(box.windowTitle(), &box) - margins.left() - margins.right());
}

// The most room a message's text takes: half the screen each way.
QSize TextRoomOnScreen(const QWidget* owner) {
    const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().size() / 2 : QSize(640, 480);
}

// A text that does not fit that room in a label (a converter's log: many
// lines, or a word longer than the box is wide) goes into a read-only pane
// that wraps every line, a long word anywhere, and scrolls, so that the box
// and its buttons stay on the screen.
void ShowLongTextInPane(QMessageBox& box, const QString& text, QSize room) {
    auto* label = box.findChild<QLabel*>("qt_msgbox_label");
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!label || !grid) return;
    QString lines = text;
    lines.replace("\r\n", "\n").replace('\r', '\n');
    const QRect wrapped =
        label->fontMetrics().boundingRect(QRect(0, 0, room.width(), INT_MAX), Qt::TextWordWrap, lines);
    if (wrapped.width() <= room.width() && wrapped.height() <= room.height()) return;

    auto* pane = new QPlainTextEdit(&box);
    pane->setObjectName("msgboxTextPane");
    pane->setReadOnly(true);
    pane->setFocusPolicy(Qt::ClickFocus);   // keys stay with the buttons
    pane->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    pane->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    pane->setPlainText(lines);
    // The pane shows the text wrapped at the room's width, as tall as the
    // text up to the room's height.
    const qreal margin = pane->document()->documentMargin();
    QTextDocument measure;
    measure.setDefaultFont(pane->font());
    measure.setDocumentMargin(margin);
    QTextOption wrap;
    wrap.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    measure.setDefaultTextOption(wrap);
    measure.setPlainText(lines);
    measure.setTextWidth(room.width() + 2 * margin);
    // The pane scrolls unless the last line has a line's room below it.
    const int textHeight = std::min(int(std::ceil(measure.size().height())) + pane->fontMetrics().lineSpacing(),
                                    room.height() + int(2 * margin));
    const int frame = 2 * pane->frameWidth();
    const int scrollBar = pane->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    pane->setMinimumSize(room.width() + int(2 * margin) + frame + scrollBar, textHeight + frame);

    int row = 0, column = 0, rows = 1, columns = 1;
    grid->getItemPosition(grid->indexOf(label), &row, &column, &rows, &columns);
    grid->addWidget(pane, row, column, rows, columns);
    label->hide();
}

}  // namespace

std::unique_ptr<QMessageBox> MakeMessageBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                                            const std::string& title, int defaultButton, QWidget* owner) {
    std::unique_ptr<QMessageBox> box;
    if (buttons == MsgButtons::YesNo)
        box = std::make_unique<YesNoBox>(IconOf(icon), ToQt(title), ToQt(text), owner);
    else
        box = std::make_unique<ProgramBox>(IconOf(icon), ToQt(title), ToQt(text), owner);
    box->setTextFormat(Qt::PlainText);
    const std::vector<ButtonSpec> specs = ButtonsOf(buttons);
    for (const ButtonSpec& s : specs) box->addButton(s.qt);
    ReserveTitleRoom(*box);
    ShowLongTextInPane(*box, box->text(), TextRoomOnScreen(owner));
    if (defaultButton >= 1 && defaultButton <= int(specs.size())) box->setDefaultButton(specs[defaultButton - 1].qt);
    return box;
}

MsgResult MessageBoxAnswer(MsgButtons buttons, int pressed) {
    for (const ButtonSpec& s : ButtonsOf(buttons))
        if (s.qt == pressed) return s.result;
    // A box ended without a button answers as its escape button would; a
    // Yes/No box can be ended so only by the program, never by the user.
    return buttons == MsgButtons::YesNo ? MsgResult::No
           : buttons == MsgButtons::OK  ? MsgResult::OK
                                        : MsgResult::Cancel;
}

std::unique_ptr<QInputDialog> MakeInputBox(const std::string& prompt, const std::string& title,
                                           const std::string& defaultText, QWidget* owner) {
    auto box = std::make_unique<QInputDialog>(owner);
    box->setWindowTitle(ToQt(title));
    box->setInputMode(QInputDialog::TextInput);
    box->setLabelText(ToQt(prompt));
    box->setTextValue(ToQt(defaultText));
    if (auto* label = box->findChild<QLabel*>()) {
        label->setTextFormat(Qt::PlainText);
        // A long prompt wraps instead of stretching the box across the screen.
        label->setWordWrap(true);
        // The layout keeps the box to its contents' width, so the title's room is the label's.
        const int margins = 2 * box->style()->pixelMetric(QStyle::PM_LayoutLeftMargin);
        label->setMinimumWidth(std::max(label->fontMetrics().averageCharWidth() * 40,
                                        TitleBarWidth(box->windowTitle(), box.get()) - margins));
    }
    return box;
}

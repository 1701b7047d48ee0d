#include "platform/QtBoxes.h"

#include "common/WindowTitleFit.h"
#include "platform/QtPlatform.h"

#include <QLabel>
#include <QShowEvent>
#include <QStyle>

#include <algorithm>

#include <vector>

namespace {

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

// Qt sizes a message box to its text as it is shown, leaving room for only a
// short title; the box widens after that.
class TitledMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        WidenToTitle(*this);
    }
};

}  // namespace

std::unique_ptr<QMessageBox> MakeMessageBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                                            const std::string& title, int defaultButton, QWidget* owner) {
    auto box = std::make_unique<TitledMessageBox>(IconOf(icon), ToQt(title), ToQt(text), QMessageBox::NoButton,
                                                  owner);
    box->setTextFormat(Qt::PlainText);
    const std::vector<ButtonSpec> specs = ButtonsOf(buttons);
    for (const ButtonSpec& s : specs) box->addButton(s.qt);
    if (defaultButton >= 1 && defaultButton <= int(specs.size())) box->setDefaultButton(specs[defaultButton - 1].qt);
    return box;
}

MsgResult MessageBoxAnswer(MsgButtons buttons, int pressed) {
    for (const ButtonSpec& s : ButtonsOf(buttons))
        if (s.qt == pressed) return s.result;
    // Closing the box answers as its escape button would.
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
                                        TitleBarWidth(box->windowTitle()) - margins));
    }
    return box;
}

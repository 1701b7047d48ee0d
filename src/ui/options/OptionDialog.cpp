/*
 * Gives the option dialogs their common behaviour: OK and Cancel, two-column layout, F1 help,
 * hover hints and filtered text boxes. Controls carry their help subject as a dynamic property,
 * and F1 searches from the focused control upwards for one. Hints are kept per frame and shown in
 * one label, driven by the event filter and by mouse moves over the dialog. Help pages are opened
 * through RunHidden, with errors reported under helpSentence_.
 */
#include "options/OptionDialog.h"

#include "common/OkCancelButtons.h"
#include "common/WidestText.h"
#include "common/WrappedTextRoom.h"
#include "core/KdError.h"
#include "main/HelpAddress.h"
#include "options/rules/OptionFrame.h"
#include "platform/QtPlatform.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValidator>

namespace {

const char* const kManualKey = "manualKey";
const char* const kHelpPage = "helpPage";

// Keeps what keep leaves of the text, typed or pasted, with the cursor
// after the same characters.
class KeepValidator : public QValidator {
public:
    KeepValidator(QObject* parent, std::function<std::string(const std::string&)> keep)
        : QValidator(parent), keep_(std::move(keep)) {}
    State validate(QString& input, int& pos) const override {
        // The cursor is worked out from the old text, so this must come before input is replaced.
        // With digits only, "12a3" and the cursor after the "a" gives the prefix "12", so position
        // 2 in "123".
        pos = int(ToQt(keep_(FromQt(input.left(pos)))).size());
        input = ToQt(keep_(FromQt(input)));
        // The text has already been cut down to what is allowed, so no input is refused outright.
        return Acceptable;
    }

private:
    std::function<std::string(const std::string&)> keep_;
};

// A help button that reports which mouse button was let go over it.
class HelpButton : public QToolButton {
public:
    HelpButton(QWidget* parent, std::function<void(Qt::MouseButton)> released)
        : QToolButton(parent), released_(std::move(released)) {}

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        // Read before the base class handles the release, since that may run click handlers.
        // Letting go outside the button reports nothing.
        const bool over = rect().contains(event->position().toPoint());
        QToolButton::mouseReleaseEvent(event);
        if (over && (event->button() == Qt::LeftButton || event->button() == Qt::RightButton))
            released_(event->button());
    }
    void keyReleaseEvent(QKeyEvent* event) override {
        // Space on the focused button counts as the left mouse button.
        QToolButton::keyReleaseEvent(event);
        // A held key sends repeated releases; only the real one counts.
        if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) released_(Qt::LeftButton);
    }

private:
    std::function<void(Qt::MouseButton)> released_;
};

}  // namespace

OptionDialog::OptionDialog(const char* formName, const char* caption, QWidget* owner) : HidingModalDialog(owner) {
    setObjectName(formName);
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
}

// Returns a row that has no parent yet; the caller must add it to a layout, as LayOutInColumns
// does.
QHBoxLayout* OptionDialog::MakeButtons(bool okDefault, QWidget* before) {
    MakeOkCancel(this, cmdOK_, cmdCancel_);
    cmdOK_->setDefault(okDefault);
    // Push buttons in a QDialog are auto-default unless told otherwise, so clearing the default
    // alone could still let Enter press OK.
    cmdOK_->setAutoDefault(okDefault);
    connect(cmdOK_, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    auto* row = new QHBoxLayout;
    if (before) row->addWidget(before);
    row->addStretch();
    row->addWidget(cmdOK_);
    row->addWidget(cmdCancel_);
    return row;
}

void OptionDialog::LayOutInColumns(QLayout* left, QLayout* right, QLayout* buttons, int widthInChars) {
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(buttons);
    // In a vertical layout a strut sets the least width: 80 characters averaging 7 pixels keep the
    // dialog at least 560 wide.
    layout->addStrut(fontMetrics().averageCharWidth() * widthInChars);
}

void OptionDialog::SetManualKey(QWidget* control, const char* key) { control->setProperty(kManualKey, key); }

void OptionDialog::SetF1Page(QWidget* control, const std::string& page) {
    control->setProperty(kHelpPage, QString::fromStdString(page));
}

void OptionDialog::ShowHelpPage(const HelpLink& page) {
    // Page and sentence are captured by copy, so the work depends on neither the caller's argument
    // nor this object. Errors are caught inside it and don't pass through RunHidden.
    RunHidden([page, sentence = helpSentence_] {
        try {
            ShowHelpSubject(page);
        } catch (const std::exception& e) {
            ReportError(e.what(), sentence);
        }
    });
}

QToolButton* OptionDialog::MakeHelpButton(const char* tooltip, std::function<void(Qt::MouseButton)> released) {
    auto* button = Named(new HelpButton(this, std::move(released)), "cmdHelp", tooltip);
    button->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    return button;
}

void OptionDialog::SetHintLabel(QLabel* label, const QString& resting) {
    hint_ = label;
    resting_ = resting;
    MakeNoteLabel(label);
    label->setWordWrap(true);
    // Without tracking, the dialog gets mouse moves only while a button is held, and the hint
    // wouldn't follow the pointer.
    setMouseTracking(true);
    ReserveHintRoom();
}

// The frame must be a descendant of this dialog and live as long as it is used, because
// mouseMoveEvent maps positions into it through a plain pointer. A second call for the same frame
// replaces its text.
void OptionDialog::AddHint(QWidget* frame, const QString& text) {
    hints_[frame] = text;
    frame->installEventFilter(this);
    ReserveHintRoom();
}

// Called from both SetHintLabel and AddHint, so they may come in either order; until there is a
// label it does nothing.
void OptionDialog::ReserveHintRoom() {
    if (!hint_) return;
    QStringList texts{resting_};
    for (const auto& entry : hints_) texts << entry.second;
    ReserveRoomForTexts(hint_, texts);
}

// Returns false once a std::exception has been reported, so the caller can tell a failed handler
// from a finished one.
bool OptionDialog::Guard(const std::string& sentence, const std::function<void()>& handler) {
    try {
        handler();
        return true;
    } catch (const std::exception& e) {
        ReportError(e.what(), sentence);
        return false;
    }
}

void OptionDialog::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        event->accept();
        F1(focusWidget());
        return;
    }
    QDialog::keyReleaseEvent(event);
}

void OptionDialog::F1(QWidget* control) {
    // The page of the control, or of the compound control it is part of.
    for (QWidget* w = control; w && w != this; w = w->parentWidget()) {
        QVariant key = w->property(kManualKey);
        if (key.isValid()) {
            ShowHelpPage(ManualIniLink(key.toString().toStdString()));
            return;
        }
        QVariant page = w->property(kHelpPage);
        if (page.isValid()) {
            ShowHelpPage(page.toString().toStdString());
            return;
        }
    }
    if (f1Response_) f1Response_();
}

void OptionDialog::showEvent(QShowEvent* event) {
    // Text boxes take the key release themselves, so F1 is caught on its way to them.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
    QDialog::showEvent(event);
}

void OptionDialog::mouseMoveEvent(QMouseEvent* event) {
    // Moves over controls without tracking of their own come up here too.
    if (hint_) {
        // Starts from the resting text, which is how the label returns to it once the pointer is
        // over none of the frames.
        QString text = resting_;
        for (const auto& [object, hint] : hints_) {
            auto* frame = static_cast<QWidget*>(object);
            if (frame->isVisible() && frame->rect().contains(frame->mapFrom(this, event->position().toPoint())))
                text = hint;
        }
        hint_->setText(text);
    }
    QDialog::mouseMoveEvent(event);
}

bool OptionDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1 &&
        watched->isWidgetType()) {
        F1(static_cast<QWidget*>(watched));
        // Swallows the key; passed on, it could reach keyReleaseEvent and ask for help twice.
        return true;
    }
    if (hint_ && event->type() == QEvent::Enter) {
        auto it = hints_.find(watched);
        if (it != hints_.end()) hint_->setText(it->second);
    }
    return QDialog::eventFilter(watched, event);
}

void FilterTyping(QLineEdit* box, std::function<std::string(const std::string&)> keep) {
    box->setValidator(new KeepValidator(box, std::move(keep)));
}

void MakeNumberBox(QLineEdit* box) {
    FilterTyping(box, [](const std::string& text) { return DigitsOnly(text); });
    FitToWidestText(box);
}

int NumberBoxValue(const QLineEdit* box) { return NumberBoxValue(FromQt(box->text())); }

void EnableTextBox(QLineEdit* box, bool enabled) {
    box->setEnabled(enabled);
    QPalette palette = box->palette();
    // A disabled box is filled with the active button colour, so it looks different from one that
    // can be edited.
    palette.setColor(QPalette::Disabled, QPalette::Base, palette.color(QPalette::Active, QPalette::Button));
    box->setPalette(palette);
}

void MakeNoteLabel(QLabel* label) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 0, 128));
    label->setPalette(palette);
}

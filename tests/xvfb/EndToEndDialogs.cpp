#include "EndToEndDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>

namespace {
constexpr int kPollMs = 50;
// About 15 seconds on a loaded machine before a dialog counts as stuck.
constexpr int kStuckPolls = 300;

bool IsDialog(QWidget& w, const std::string& name) {
    return w.objectName().toStdString() == name || name == w.metaObject()->className();
}
}  // namespace

EndToEndDialogs::EndToEndDialogs() {
    timer_.setInterval(kPollMs);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start();
}

EndToEndDialogs::~EndToEndDialogs() { EXPECT_EQ("", Pending()) << "dialogs that never came up"; }

void EndToEndDialogs::When(const std::string& dialog, std::function<void(QWidget&)> act) {
    steps_.push_back({dialog, std::move(act)});
}

std::string EndToEndDialogs::Pending() const {
    std::string pending;
    for (const Step& s : steps_) pending += s.dialog + "; ";
    return pending;
}

void EndToEndDialogs::Poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible()) {
        answered_ = nullptr;
        stuck_ = nullptr;
        return;
    }
    if (modal == answered_) {
        // The click is on its way, or the dialog refused to close.
        if (++stuckPolls_ < kStuckPolls) return;
    }
    if (!steps_.empty() && modal != answered_ && IsDialog(*modal, steps_.front().dialog)) {
        Step step = std::move(steps_.front());
        steps_.pop_front();
        answered_ = modal;
        stuckPolls_ = 0;
        QPointer<QWidget> target = modal;
        // The step may open further modal dialogs; it runs outside this poll so
        // that the poll goes on answering them.
        QTimer::singleShot(0, modal, [target, act = std::move(step.act)] {
            if (!target) return;
            try {
                act(*target);
            } catch (const std::exception&) {
                // The failure is recorded; the dialog is closed below when it stays.
            }
        });
        return;
    }
    if (modal != stuck_) {
        stuck_ = modal;
        stuckPolls_ = 0;
        return;
    }
    if (++stuckPolls_ < kStuckPolls) return;
    ADD_FAILURE() << "modal dialog " << modal->metaObject()->className() << " \""
                  << modal->windowTitle().toStdString() << "\" was not expected or not answered; next step: "
                  << (steps_.empty() ? std::string("none") : steps_.front().dialog);
    stuckPolls_ = 0;
    if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->QDialog::done(QDialog::Rejected);
    else modal->hide();
}

void Click(QWidget& dialog, const char* button) { ControlOf<QAbstractButton>(dialog, button).click(); }

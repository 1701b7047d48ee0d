#include "common/HidingModalDialog.h"

#include <utility>

int HidingModalDialog::exec() {
    for (;;) {
        running_ = true;
        const int result = QDialog::exec();
        running_ = false;
        if (!pending_) return result;
        std::exchange(pending_, nullptr)();
        ReturnToKeptPlace();
    }
}

void HidingModalDialog::RunHidden(std::function<void()> work) {
    if (isVisible()) {
        keptFrame_ = pos();
        keptSize_ = size();
    }
    if (running_) {
        // Only the first request counts until the dialog is back.
        if (!pending_) pending_ = std::move(work);
        hide();
        return;
    }
    const bool shown = isVisible();
    hide();
    work();
    if (!shown) return;
    ReturnToKeptPlace();
    show();
}

void HidingModalDialog::ReturnToKeptPlace() {
    // A window's place is its frame's; without this the dialog is centred
    // again, on a frame guessed before the window manager framed it.
    if (keptFrame_) move(*keptFrame_);
    // Shown again, a dialog never resized by the program takes its layout's
    // size hint once more, not the size the user or the window manager gave it.
    if (keptSize_) resize(*keptSize_);
}

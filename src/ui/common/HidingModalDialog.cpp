#include "common/HidingModalDialog.h"

#include <utility>

int HidingModalDialog::exec() {
    for (;;) {
        running_ = true;
        const int result = QDialog::exec();
        running_ = false;
        if (!pending_) return result;
        std::exchange(pending_, nullptr)();
    }
}

void HidingModalDialog::RunHidden(std::function<void()> work) {
    if (running_) {
        // Only the first request counts until the dialog is back.
        if (!pending_) pending_ = std::move(work);
        hide();
        return;
    }
    const bool shown = isVisible();
    hide();
    work();
    if (shown) show();
}

#pragma once

#include <QDialog>
#include <QPoint>
#include <QSize>

#include <functional>
#include <optional>

// A modal dialog that steps aside for windows it opens over the main window
// (a help page, and the boxes and pickers on the way to it): the dialog
// hides, they come up alone, and the dialog comes back, modal again, with
// what the user had entered.
class HidingModalDialog : public QDialog {
public:
    using QDialog::QDialog;

    // Runs the dialog modally; the runs that hiding ends are resumed.
    int exec() override;

protected:
    // Runs work while the dialog is hidden. Inside exec the dialog's own
    // modal run ends first (a modal Qt dialog that hides ends its run), so
    // work runs once the current event is handled, before exec shows the
    // dialog again.
    void RunHidden(std::function<void()> work);

private:
    // Where the dialog's frame was when it stepped aside, and its size.
    void ReturnToKeptPlace();

    std::function<void()> pending_;
    std::optional<QPoint> keptFrame_;
    std::optional<QSize> keptSize_;
    bool running_ = false;
};

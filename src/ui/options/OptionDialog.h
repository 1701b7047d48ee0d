#pragma once

#include "common/HidingModalDialog.h"
#include "main/HelpAddress.h"

#include <QString>

#include <functional>
#include <map>
#include <string>

class QHBoxLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QToolButton;

// The window every option dialog is built on: modal, without minimise and
// maximise buttons, its close box answering as Cancel. It gives the dialogs
// their OK and Cancel buttons, F1 on a control (the manual page of the
// setting that control edits), help pages shown over the dialog, help
// buttons, hint labels and number boxes. A dialog fills its controls in its
// own Load and stores in its OK handler; see ShowOptionDialog.
class OptionDialog : public HidingModalDialog {
public:
    OptionDialog(const char* formName, const char* caption, QWidget* owner);

    // Shows the help page while the dialog is hidden; the dialog comes back
    // with what the user typed. A failure is reported with the dialog's help
    // sentence.
    void ShowHelpPage(const HelpLink& page);

protected:
    // OK and Cancel (named cmdOK and cmdCancel) at the right of a row, after
    // the given extra widget (a help button). okDefault: Enter presses OK.
    QHBoxLayout* MakeButtons(bool okDefault = true, QWidget* before = nullptr);
    // Lays the dialog out in two equal columns above the button row, at
    // least widthInChars average characters wide.
    void LayOutInColumns(QLayout* left, QLayout* right, QLayout* buttons, int widthInChars);
    virtual void cmdOK_Click() = 0;
    // Cancel, Esc and the close box end here; by default they close the dialog.
    virtual void cmdCancel_Click() { QDialog::reject(); }
    void reject() override { cmdCancel_Click(); }

    // F1 released on control (or on a part of it) shows the manual page of
    // this settings key.
    void SetManualKey(QWidget* control, const char* key);
    // F1 released on control shows this page (a full path or address).
    void SetF1Page(QWidget* control, const std::string& page);
    // What F1 on a control without a page of its own does; nothing unless set.
    void SetF1Response(std::function<void()> response) { f1Response_ = std::move(response); }
    // The sentence of the error box when a help page cannot be shown.
    void SetHelpFailureSentence(const std::string& sentence) { helpSentence_ = sentence; }

    // A small picture button named cmdHelp; released tells which mouse button
    // was let go (left or right), so that a dialog may open two pages.
    QToolButton* MakeHelpButton(const char* tooltip, std::function<void(Qt::MouseButton)> released);

    // The hint label: its text follows the mouse over the frames given with
    // AddHint and returns to resting over the rest of the dialog.
    void SetHintLabel(QLabel* label, const QString& resting = QString());
    void AddHint(QWidget* frame, const QString& text);

    // Runs a handler of the dialog; a failure is reported in the "Error" box
    // with the handler's sentence. Answers whether the handler ran through.
    bool Guard(const std::string& sentence, const std::function<void()>& handler);

    void keyReleaseEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    QPushButton* cmdOK_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;

private:
    // The hint label keeps room for the tallest of the texts it shows.
    void ReserveHintRoom();
    void F1(QWidget* control);

    std::function<void()> f1Response_;
    std::string helpSentence_ = "Error displaying help.";
    QLabel* hint_ = nullptr;
    QString resting_;
    std::map<QObject*, QString> hints_;
};

// A box that keeps only what keep leaves of any text typed or pasted into it.
void FilterTyping(QLineEdit* box, std::function<std::string(const std::string&)> keep);
// A box that takes digits only: typed and pasted text keep their digits.
void MakeNumberBox(QLineEdit* box);
// The number the box's text begins with (0 when none).
int NumberBoxValue(const QLineEdit* box);
// Enables or disables a text box; a disabled one takes the dialog's grey.
void EnableTextBox(QLineEdit* box, bool enabled);
// Dark blue text, the colour of the dialogs' notes and hint labels.
void MakeNoteLabel(QLabel* label);
// Names a widget as its form does and gives it a tooltip.
template <class W>
W* Named(W* widget, const char* name, const char* tooltip = nullptr) {
    widget->setObjectName(name);
    if (tooltip) widget->setToolTip(tooltip);
    return widget;
}

// Shows a new dialog D modally over owner after its Load has filled it; the
// window is destroyed when it closes. D has a constructor D(QWidget* owner)
// and a Load().
template <class D>
void ShowOptionDialog(QWidget* owner) {
    D dialog(owner);
    dialog.Load();
    dialog.exec();
}

#pragma once

#include <QPointer>
#include <QWidget>

#include <string>

class KeptPlace;
class QPlainTextEdit;
class QTimer;

// The small floating window that shows the CSS text of the selected rule, for
// viewing only. It floats above its owner, the main window, and closing it only
// hides it until the program ends. Its place and size live in the shared
// CssBar values, in twips.
class frmCssFloat : public QWidget {
    Q_OBJECT
public:
    frmCssFloat();
    ~frmCssFloat() override;

    // Makes frm the owner, shows the window unless show is false, and gives
    // the focus back to frm.
    void LoadCSSBar(QWidget* frm, bool show = true);

    // The text box's text as the program wrote it (CR LF line ends).
    void SetCssText(const std::string& text);
    const std::string& CssText() const { return cssText_; }
    QPlainTextEdit* txtCssBlock() const { return txtCssBlock_; }

    // Keeps the window's place as it is now when none is stored for it yet
    // (the program's first place), as its closing does.
    void KeepPlace();

    // Gives the focus back to the owner.
    void Form_Activate();

    // Hides the window a moment later unless it is shown again first. One
    // stylesheet window handing the activation to another hides and shows it
    // within milliseconds, and a window hidden before the window manager has
    // mapped it and shown again at once can be left unmapped for good.
    void HideUnlessShownAgain();
    void setVisible(bool visible) override;

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    QPlainTextEdit* txtCssBlock_;
    QPointer<QWidget> owner_;
    std::string cssText_;
    KeptPlace* place_;
    QTimer* pendingHide_;
};

// The window when it is loaded, else nullptr.
frmCssFloat* CssFloatLoaded();
// The window, loaded (not shown) when it is not loaded yet.
frmCssFloat& CssFloat();

#pragma once

#include <QDialog>

#include <string>

class QPlainTextEdit;
class QPushButton;

// The read-only text of a project's properties, shown modally over the main
// window. Closing it lets the project open a new one.
class frmText : public QDialog {
    Q_OBJECT
public:
    explicit frmText(QWidget* owner);
    ~frmText() override;

    // Shows text read-only (CR LF line ends are shown as line breaks).
    void SetText(const std::string& text);
    QPlainTextEdit* txtText() const { return txtText_; }
    QPushButton* cmdClose() const { return cmdClose_; }

private:
    void Form_Unload();
    QPlainTextEdit* txtText_;
    QPushButton* cmdClose_;
    bool unloaded_ = false;
};

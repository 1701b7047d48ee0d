#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The about box: the program's name, version, what it is for and its web site.
class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* owner);

    QLabel* lblUrl() const { return lblUrl_; }
    QPushButton* cmdOK() const { return cmdOK_; }
    void lblUrl_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* lblUrl_;
    QPushButton* cmdOK_;
};

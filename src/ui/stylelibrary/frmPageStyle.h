#pragma once

#include "stylelibrary/rules/PageStyleChooser.h"

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;
class QTabWidget;
class QToolButton;

// The basic page style chooser: fifteen panels on four tabs; a click selects
// a style and OK switches the active project's page to it.
class frmPageStyle : public QDialog {
    Q_OBJECT
public:
    explicit frmPageStyle(QWidget* owner = nullptr);

    static void ShowModal(QWidget* owner);
    // Tells the active project's stylesheet window to rebuild its page tree.
    static void UpdateTreeView();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* MakePanel(const PageStyle& style);
    void Form_Load();
    void StyleMouseDown(int number);
    void StyleMouseUp(int number);
    void cmdOK_Click();
    void cmdHelp_MouseUp(Qt::MouseButton button);
    void ShowSelected();

    PageStyleChooser chooser_;
    QTabWidget* ssPageStyle_;
    QFrame* frStyle_[15];
    QLabel* lblStyle_[15];
    QLabel* lblSelected_;
    QToolButton* cmdHelp_;
    QPushButton* cmdOK_;
    QPushButton* cmdCancel_;
};

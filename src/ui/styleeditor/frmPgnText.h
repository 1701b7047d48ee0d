#pragma once

#include "project/StyleSheetWindow.h"
#include "styleeditor/rules/SelectorCommands.h"
#include "styleeditor/rules/SelectorTrees.h"

#include <QWidget>

class QGroupBox;
class QLabel;
class QListWidget;
class QMdiArea;
class QMdiSubWindow;
class QPushButton;
class QToolButton;
class QTreeWidget;

// A project's stylesheet window: the MDI child that shows the rules of the
// project's stylesheets as selector trees with the selected rule's fonts.
// Activating it makes its project the active one; closing it ends the project.
class frmPgnText : public QWidget, public StyleSheetWindow {
    Q_OBJECT
public:
    frmPgnText();

    // Adds the window to the MDI area and loads it for the active project.
    void Open(QMdiArea* area);
    // The size a project window opens at, its frame not counted.
    static QSize DesignedSize();

    std::string Caption() const override;
    void SetCaption(const std::string& caption);
    void CloseWindow() override;

    void InitIframeTree() override;
    void InitCrossTree() override;
    void HideCrossTree() override;
    void DisplaySelectorFonts() override;
    void UpdateCssToolBar() override;
    void FillTree() override;
    void FillCrossTree() override;
    void FillIframeTree() override;
    void MakeTreeIndex() override;
    void MakeCrossTreeIndex() override;
    void MakeIframeTreeIndex() override;

    void Form_Load();
    void Form_Activate();
    void Form_Deactivate();

    // The plain state behind the controls (tests read it).
    SelectorTrees& Trees() { return trees_; }
    SelectorCommands& Commands() { return commands_; }

    QLabel* Label1;
    QTreeWidget* tvwSelectors;
    QPushButton* cmdNewSelector;
    QPushButton* cmdRemoveSelector;
    QToolButton* cmdHelp;
    QLabel* Label2;
    QTreeWidget* tvwCross;
    QGroupBox* frFontFamily;
    QListWidget* lboFontFamily;
    QToolButton* cmdFontOrder[3];
    QPushButton* cmdNewCross;
    QPushButton* cmdRemoveCross;

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    void OnNodeClicked(QTreeWidget* tree);
    // Brings the controls in line with the plain state after a command.
    void Sync();
    void ShowHelpPage(const std::string& name);
    QWidget* MainWindow() const;
    QMdiSubWindow* SubWindow() const;

    SelectorTrees trees_;
    SelectorCommands commands_{trees_};
    int pageVersion_ = -1;
    int crossVersion_ = -1;
    bool syncing_ = false;
};

// Makes the active project's stylesheet window in area, not shown yet: it
// takes the style's caption and shows the tree of the page's extra
// stylesheet (cross table or iframe), or none.
void OpenStylesheetWindow(QMdiArea* area);

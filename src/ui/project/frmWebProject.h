#pragma once

#include "project/ProjectPathsLogic.h"

#include <QDialog>

#include <functional>
#include <string>

class NameComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class WebPage;

// The project paths dialog: where the active project's pages and stylesheets
// are written, and which files will have to be uploaded. Each showing loads
// it afresh from the project.
class frmWebProject : public QDialog {
    Q_OBJECT
public:
    // caption: the project's key on the New Webpage road, the style's key from the Page menu.
    explicit frmWebProject(const std::string& caption, QWidget* owner = nullptr);
    ~frmWebProject() override;

    // Fills the controls from the active project and remembers that project.
    void Load();

    // The project the window was loaded for; null before Load.
    WebPage* Project() const { return project_; }
    // The open project paths window of a project; null when none is open.
    static frmWebProject* OpenFor(const WebPage* project);

    QLineEdit* txtJsUpload() const { return txtJsUpload_; }

    // The folder picker in the mode held by sDialogMode; it answers in
    // sChosenPath and leaves it as it was when cancelled. Replaced by tests.
    static std::function<void(QWidget* owner, const std::string& startFolder)> showFolderPicker;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Image1_Click(int index);
    void txtPathHtml_Change();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();
    void Finish(int result);

    ProjectPathsLogic logic_;
    WebPage* project_ = nullptr;
    bool finished_ = false;
    QString followedHtml_;  // the HTML box's text that the CSS box last copied
    QLineEdit* txtPathHtml_;
    QLineEdit* txtPathCss_;
    QToolButton* Image1_[2];
    QLabel* lblPgnFiles_;
    NameComboBox* cboPgnFiles_;
    QLabel* lblHtmlUpload_;
    NameComboBox* cboUploadHtml_;
    NameComboBox* cboCss_;
    QLineEdit* txtJsUpload_;
    QPushButton* cmdOK_;
    QPushButton* cmdCancel_;
    QPushButton* cmdHelp_;
};

// Shows a new project paths dialog for the active project, modal over owner.
void ShowProjectPathsDialog(QWidget* owner, const std::string& caption);
// The Page menu's entry: the dialog captioned with the active style's key.
void ShowProjectPathsForActiveStyle(QWidget* owner);
// Shows the active project's separate JavaScript file, named after its first
// planned page, in that project's open project paths window, if one is open.
void ShowSeparateJsFile();

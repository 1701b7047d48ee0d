#pragma once

#include "main/HelpAddress.h"
#include "main/HelpIndex.h"

#include <QWidget>

#include <memory>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class frmMain;

// A help index window inside the main window: the topics of the program's
// help or of the converter's manual as a tree and as a title search; Show
// opens the chosen topic's page in a help viewer.
class frmHelp : public QWidget {
    Q_OBJECT
public:
    // Takes its kind from sDialogMode ("Kordane" or "Vantrel") and clears it.
    explicit frmHelp(frmMain& main);
    ~frmHelp() override;

    static bool ProgramHelpOpen();
    static bool ConverterHelpOpen();

    void cmdSearch_Click();
    void cmdOK_Click();

    QTabWidget* SSTab1() const { return tab_; }
    QTreeWidget* tvwHelp1() const { return tree_; }
    QLineEdit* txtFind() const { return txtFind_; }
    QPushButton* cmdSearch() const { return cmdSearch_; }
    QListWidget* lboFound() const { return lboFound_; }
    const HelpIndex* Index() const { return index_.get(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    void Form_Unload();
    // The address of a topic's page, built when it is shown.
    HelpLink TopicLink(const HelpTopic& topic) const;

    frmMain& main_;
    bool program_ = false;
    bool converter_ = false;
    bool unloaded_ = false;
    std::unique_ptr<HelpIndex> index_;
    std::vector<HelpTopic> found_;
    QTabWidget* tab_;
    QTreeWidget* tree_;
    QLabel* lblFind_;
    QLineEdit* txtFind_;
    QPushButton* cmdSearch_;
    QListWidget* lboFound_;
    QPushButton* cmdOK_;
    QPushButton* cmdClose_;
};

#pragma once

#include "common/EditedTextFile.h"
#include "styles/TemplateEditorWindow.h"
#include "template/rules/TemplateEditorRules.h"

#include <QWidget>

#include <functional>
#include <map>
#include <string>
#include <vector>

class PlainTextArea;
class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenuBar;
class QPushButton;
class QToolButton;
struct HtmlWrap;

// The document window in which the HTML template of a magazine is edited
// as plain text, with its own menu bar. It belongs to the magazine project
// whose key is its tag; activating it makes that project the active one.
// The main toolbar calls its public slots by name.
class frmHtmText : public QWidget, public TemplateEditorWindow {
    Q_OBJECT
public:
    explicit frmHtmText(const std::string& tag);
    ~frmHtmText() override;

    // Adds the window to the MDI area, loads it and shows it.
    void Open(QMdiArea* area);

    // AppWindow and TemplateEditorWindow
    std::string Caption() const override;
    void CloseWindow() override { Form_Unload(1); }
    std::string Tag() const override { return rules_.Tag(); }
    bool QuerySave() override;

    // A menu item by its object name; nullptr when none.
    QAction* Item(const std::string& name) const;
    // Runs handler when the named menu item is chosen and enables the item
    // (the template commands' items wait for theirs).
    void OnCommand(const std::string& name, std::function<void()> handler);

    QMdiSubWindow* SubWindow() const;
    TemplateEditorRules& Rules() { return rules_; }
    EditedTextFile& File() { return file_; }

    PlainTextArea* rtbText;
    QToolButton* cmdHelp;
    QPushButton* cmdSave;

public slots:
    void InsertCommand(const QString& sCommand);
    void Form_Unload(int Cancel);
    void mnuEditCopy_Click();
    void mnuEditCut_Click();
    void mnuEditFind_Click();
    void mnuEditPaste_Click();
    void mnuFilesSave_Click();
    void mnuFormatAlign_Click(int Index);
    void mnuFormatBold_Click();
    void mnuFormatItalics_Click();
    void mnuFormatPreformat_Click();
    void mnuFormatUnderline_Click();
    void mnuInsertAnchor_Click();
    void mnuInsertDiv_Click(int Index);
    void mnuInsertImage_Click();
    void mnuInsertLink_Click();
    void mnuInsertParagraph_Click();
    void mnuFileRevert_Click();
    void mnuFileRestore_Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenus();
    void Form_Load();
    void Form_Activate();
    void Form_Deactivate();
    void rtbText_Change();
    void ApplyWrap(const HtmlWrap& wrap);
    void RunWrap(const std::string& command);
    // Shows the template text without marking anything changed.
    void ShowText();
    bool Save();
    void GiveWayToOwnSave(bool mine);

    TemplateEditorRules rules_;
    EditedTextFile file_{EditedBytes::Kind::Html};
    QMenuBar* menuBar_;
    std::map<std::string, QAction*> items_;
    std::vector<QAction*> windowList_;
    bool unloading_ = false;
    bool holdsSaveKey_ = false;
};

// Registers the template editor and its dialogs with the main window, and
// the close question with the stylesheet windows' close sequence.
void RegisterTemplateEditor();

#pragma once

#include "common/EditedTextFile.h"
#include "pgneditor/rules/PgnEditorRules.h"
#include "pgneditor/rules/PgnMarkup.h"

#include <QWidget>

#include <functional>
#include <map>
#include <string>

class PlainTextArea;
class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenuBar;
class QPushButton;
class QToolButton;
class SearchedEditor;

// The document window in which a project's first PGN file is edited as
// plain text, with its own menu bar for the file, the clipboard, the
// player information and the converter's markup. It keeps a backup of the
// file as it was when it opened. The main toolbar calls its public slots by name.
class frmPgnEdit : public QWidget {
    Q_OBJECT
public:
    frmPgnEdit();
    ~frmPgnEdit() override;

    // Loads the window from the active project and, once loaded, adds it to
    // the MDI area and shows it; false when it cannot open, the window then
    // outside the area and the caller's to drop.
    bool Open(QMdiArea* area);
    // Loads the window from the active project's first source; false (after
    // the box saying why) when it cannot open, the project then as before.
    bool Form_Load();

    // A menu item by its object name; nullptr when none.
    QAction* Item(const std::string& name) const;
    QMdiSubWindow* SubWindow() const;
    PgnEditorRules& Rules() { return rules_; }
    // True while the text holds edits that are not saved.
    bool Modified() const { return modified_; }
    // Asks about unsaved edits; false when the user cancelled.
    bool QuerySave();

    PlainTextArea* rtbText;
    QPushButton* cmdOK;
    QToolButton* cmdHelp;

    // The markup commands' dialogs; tests put scripted ones in.
    MarkupDialogs dialogs;
    std::function<void()> showEventChooser;
    // The input dialog in its search mode, for Find; set at start-up.
    static std::function<void(SearchedEditor* editor, QWidget* owner)> showFind;

public slots:
    void mnuEditEvent_Click(int Index);
    void mnuFilesSave_Click();
    void mnuFileRevert_Click();
    void mnuFileRestore_Click();
    void mnuFileClose_Click();
    void mnuPlayersSupply_Click();
    void mnuPlayersTags_Click(int Index);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenus();
    void OnCommand(const std::string& name, std::function<void()> handler);
    void Form_Activate();
    void Form_Deactivate();
    void GiveWayToOwnKeys(bool mine);
    bool Save();
    void Insert(const std::string& text);
    // Shows the file's text, unchanged.
    void ShowText();

    PgnEditorRules rules_;
    EditedTextFile file_;
    QMenuBar* menuBar_;
    std::map<std::string, QAction*> items_;
    bool modified_ = false;
    bool holdsKeys_ = false;
    bool closed_ = false;
};

// Asks every open PGN editor about its unsaved edits (or only that of the
// project with key, when given); false as soon as the user cancels.
bool QuerySavePgnEditors(const std::string& key = std::string());

// The editor and the player information dialog join the main window's forms;
// the stylesheet window gets the hook that closes a project's editor.
void RegisterPgnEditor();

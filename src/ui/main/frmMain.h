#pragma once

#include "common/ScreenPlacement.h"
#include "main/MainWindow.h"
#include "platform/Platform.h"

#include <QMainWindow>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class KeptPlace;
class QAction;
class QMdiArea;
class QMenu;
class QToolBar;
class FileCommands;
class ViewCommands;
class StyleCommands;
class PageCommands;
class MagazineCommands;
class HelpCommands;

// The program's only top-level window: an MDI frame with the menu bar, the
// toolbar and the status bar. It restores its place at start, and on close it
// asks the save questions, stores its place and the configuration and empties
// the backup folder. Each menu's commands live in their own class.
class frmMain : public QMainWindow, public AppWindow, public MainWindowServices {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    std::string Caption() const override;
    void CloseWindow() override { close(); }
    QWidget* Widget() override { return this; }
    QMdiArea* MdiArea() const override { return mdiArea_; }
    QToolBar* ToolBar() const { return toolBar_; }

    QAction* Item(const std::string& name) const override;
    std::string ItemShortcut(const std::string& name) const override;
    // A toolbar position, 1 to 22, separators counted.
    QAction* Button(int position) const;
    void ShowButtons(int first, int last, bool visible) override;

    // MenuTarget
    void SetItemVisible(const std::string& name, bool visible) override;
    void SetItemEnabled(const std::string& name, bool enabled) override;
    void SetItemChecked(const std::string& name, bool checked) override;
    bool ItemChecked(const std::string& name) const override;
    void SetButtonVisible(int position, bool visible) override;
    void SetButtonTooltip(int position, const std::string& tooltip) override;

    void UpdateMenu() override;
    // Sets the marks of the View menu's switches from what they switch: the
    // toolbar and the status bar as shown, the CSS text window as switched on.
    // Runs whenever the View menu opens, so the marks never lag behind a
    // change made elsewhere (the first start, a context menu, a close box).
    void ShowViewMarks();

    // Runs handler when the named item is chosen. Qt has already flipped a
    // checkable item's mark by then; it is put back first, so handlers read
    // the mark as it was before the click and set it themselves.
    void OnCommand(const std::string& name, std::function<void()> handler);

    void mnuFileExit_Click();
    void mnuWindowCascade_Click() override;
    void mnuWindowTileHorizontal_Click() override;
    void mnuWindowTileVertical_Click() override;
    void mnuWindowArrangeIcons_Click() override;

    void FillWindowList(QMenu* menu, std::vector<QAction*>& listed) override;
    QWidget* ActiveChild() const override;

    FileCommands& File() { return *file_; }
    ViewCommands& View() { return *view_; }
    PageCommands& Page() { return *page_; }
    MagazineCommands& Magazine() { return *magazine_; }
    HelpCommands& Help() { return *help_; }

    // Ends the program once the exit sequence is done; tests replace it.
    std::function<void()> endProgram;

    // Keeps the CSS text window's place for the configuration file that the
    // exit writes before the window closes.
    std::function<void()> keepCssTextPlace;

protected:
    void setVisible(bool visible) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenus();
    void BuildToolBar();
    void MDIForm_Load();
    void MDIForm_Resize();
    // False when the exit stops: a project's save did not reach its end.
    bool MDIForm_QueryUnload();
    void MDIForm_Unload();

    QMdiArea* mdiArea_;
    QToolBar* toolBar_ = nullptr;
    QMenu* windowMenu_ = nullptr;
    std::map<std::string, QAction*> items_;
    std::vector<QAction*> buttons_;
    std::vector<QAction*> windowListActions_;
    bool loaded_ = false;
    bool closing_ = false;
    // The frame where the user last left the window, written to the settings at exit.
    KeptPlace* place_ = nullptr;
    std::optional<PixelRect> keptFrame_;

    std::unique_ptr<FileCommands> file_;
    std::unique_ptr<ViewCommands> view_;
    std::unique_ptr<StyleCommands> style_;
    std::unique_ptr<PageCommands> page_;
    std::unique_ptr<MagazineCommands> magazine_;
    std::unique_ptr<HelpCommands> help_;
};

// The main window once the program has made it, else nullptr.
frmMain* MainForm();

/*
 * Runs the main window from its first show to the end of the program. Menus and toolbar are built
 * from tables into items_, looked up by name, and buttons_, looked up by position; the later calls
 * that show, enable, mark or connect a command go through these two, so both must be filled before
 * handlers are attached. UpdateMenu picks one of three menu states from the shared project
 * collection and active page. Closing is a chain of questions, each able to stop it, and only
 * after the last do the unload steps store places and configuration, close the helper windows and
 * remove the backups.
 */
#include "main/frmMain.h"
#include "common/KeptPlace.h"
#include "common/MenuBarHoldingKeys.h"
#include "common/TitleBarPresses.h"
#include "common/WindowTitleFit.h"
#include "styles/TemplateEditorWindow.h"

#include "core/CommonDialog.h"
#include "core/Config.h"
#include "core/KdError.h"
#include "core/SharedState.h"
#include "main/ActiveMenuProject.h"
#include "main/FileCommands.h"
#include "main/HelpCommands.h"
#include "main/MagazineCommands.h"
#include "main/MainMenuTable.h"
#include "main/MenuRules.h"
#include "main/PageCommands.h"
#include "main/StyleCommands.h"
#include "main/ViewCommands.h"
#include "main/WindowPlacement.h"
#include "main/frmHtmPreview.h"
#include "project/PreviewSave.h"
#include "project/Startup.h"
#include "project/WebPages.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QWindowStateChangeEvent>

#include <filesystem>
#include <utility>

namespace {

frmMain* theMainForm = nullptr;

// The questions asked at close, by name, in registration order.
std::vector<std::pair<std::string, std::function<bool()>>>& CloseQueries() {
    // Held inside the function so that the list exists at the first registration, even one made
    // while other statics are still being set up.
    static std::vector<std::pair<std::string, std::function<bool()>>> queries;
    return queries;
}

QString Text(const std::string& s) { return QString::fromUtf8(s.c_str()); }

// The toolbar's pictures; the buttons without one show their key.
QIcon ButtonIcon(const std::string& key, QStyle* style) {
    if (key == "View") return style->standardIcon(QStyle::SP_FileDialogContentsView);
    if (key == "NoMagGames") return style->standardIcon(QStyle::SP_FileDialogListView);
    if (key == "Save") return style->standardIcon(QStyle::SP_DialogSaveButton);
    return QIcon();
}

// Removes only the regular files directly in the folder; subfolders stay. A folder that can't be
// opened sets ec and gives an empty loop, and a file that can't be removed is passed over, so
// neither stops the exit.
void DeleteBackupFiles() {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path backup = fs::path(platform().AppPath()) / "Backup";
    for (const auto& entry : fs::directory_iterator(backup, ec)) {
        std::error_code ignored;
        if (entry.is_regular_file(ignored)) fs::remove(entry.path(), ignored);
    }
}

}  // namespace

frmMain* MainForm() { return theMainForm; }
MainWindowServices* MainWindow() { return theMainForm; }
QWidget* MainWindowWidget() { return theMainForm; }

// Registering a name again replaces its question but keeps its place in the order, so a repeated
// registration never asks twice.
void RegisterCloseQuery(const std::string& name, std::function<bool()> query) {
    for (auto& [registered, asked] : CloseQueries())
        if (registered == name) {
            asked = std::move(query);
            return;
        }
    CloseQueries().emplace_back(name, std::move(query));
}

// Stops at the first question answered with false, so the ones after it are not asked. An entry
// holding an empty function counts as a yes.
bool RunCloseQueries() {
    for (const auto& [name, query] : CloseQueries())
        if (query && !query()) return false;
    return true;
}

frmMain::frmMain(QWidget* parent) : QMainWindow(parent), mdiArea_(new QMdiArea(this)) {
    setObjectName("frmMain");
    // A maximised document window adds its name to the title, of any length.
    LeaveTitleOutOfWidth(*this);
    setWindowTitle("Kordane");
    mdiArea_->setObjectName("mdiArea");
    // A document window larger than the area (its contents need more room
    // than a small main window has) stays within reach.
    mdiArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdiArea_);
    PressTitleBarsWhereThePointerIs(*mdiArea_);
    statusBar()->setObjectName("sbStatusBar");
    // The menus come before the OnCommand calls below, which look their items up in items_ and
    // throw for a name that isn't there.
    BuildMenus();
    BuildToolBar();
    resize(900, 650);
    // Set before the window can be closed; a caller may put another function here, or an empty
    // one, which closeEvent skips.
    endProgram = [] { QApplication::quit(); };

    file_ = std::make_unique<FileCommands>(*this);
    view_ = std::make_unique<ViewCommands>(*this);
    style_ = std::make_unique<StyleCommands>(*this);
    page_ = std::make_unique<PageCommands>(*this);
    magazine_ = std::make_unique<MagazineCommands>(*this);
    help_ = std::make_unique<HelpCommands>(*this);

    OnCommand("mnuFileExit", [this] { mnuFileExit_Click(); });
    OnCommand("mnuWindowCascade", [this] { mnuWindowCascade_Click(); });
    OnCommand("mnuWindowTileHorizontal", [this] { mnuWindowTileHorizontal_Click(); });
    OnCommand("mnuWindowTileVertical", [this] { mnuWindowTileVertical_Click(); });
    OnCommand("mnuWindowArrangeIcons", [this] { mnuWindowArrangeIcons_Click(); });

    // Set last, so while the command objects above are being made MainForm() doesn't yet return
    // this window.
    theMainForm = this;
    oMainForm = this;
}

frmMain::~frmMain() {
    // Cleared only when it still points here, so destroying one window can't unregister another
    // that took its place.
    if (theMainForm == this) theMainForm = nullptr;
    if (oMainForm == this) oMainForm = nullptr;
}

std::string frmMain::Caption() const { return windowTitle().toStdString(); }

// Walks the table once, so a submenu's row must stand before the rows that name it as parent;
// menus.at throws otherwise. An empty parent puts a submenu on the menu bar, while separators and
// plain items need a parent menu.
void frmMain::BuildMenus() {
    std::map<std::string, QMenu*> menus;
    for (const MenuItemSpec& spec : MainMenuItems()) {
        QMenu* parentMenu = *spec.parent ? menus.at(spec.parent) : nullptr;
        QAction* action = nullptr;
        if (spec.flags & kSubmenu) {
            QMenu* menu = parentMenu ? parentMenu->addMenu(spec.caption) : menuBar()->addMenu(spec.caption);
            menu->setObjectName(spec.name);
            menus[spec.name] = menu;
            // The submenu's own action goes into items_, so hiding or disabling it by name acts on
            // the whole menu.
            action = menu->menuAction();
        } else if (spec.flags & kSeparator) {
            action = parentMenu->addSeparator();
        } else {
            action = parentMenu->addAction(spec.caption);
            if (*spec.shortcut) action->setShortcut(QKeySequence(spec.shortcut));
        }
        action->setObjectName(spec.name);
        action->setCheckable(spec.flags & kCheckable);
        action->setChecked(spec.flags & kChecked);
        action->setEnabled(!(spec.flags & kDisabled));
        action->setVisible(!(spec.flags & kHidden));
        items_[spec.name] = action;
    }
    ShowWhenHoldingKeys(menuBar());
    windowMenu_ = menus.at("mnuWindow");
    connect(menus.at("mnuView"), &QMenu::aboutToShow, this, [this] { ShowViewMarks(); });
    // The window list is rebuilt each time the menu opens, so it needs no updating when document
    // windows come, go or change title.
    connect(windowMenu_, &QMenu::aboutToShow, this, [this] { FillWindowList(windowMenu_, windowListActions_); });
}

void frmMain::BuildToolBar() {
    toolBar_ = addToolBar("Toolbar");
    toolBar_->setObjectName("tbToolBar");
    toolBar_->setMovable(false);
    for (const ToolButtonSpec& spec : MainToolButtons()) {
        std::string key = spec.key;
        QAction* action = nullptr;
        if (key.empty()) {
            action = toolBar_->addSeparator();
        } else {
            action = toolBar_->addAction(ButtonIcon(key, style()), Text(key));
            action->setObjectName(Text(ToolButtonName(key)));
            action->setToolTip(spec.tooltip);
            action->setData(Text(key));
            // The key is captured by copy because the handler outlives this loop. view_ is still
            // empty here and is read only when the button is pressed, after the constructor has
            // filled it.
            connect(action, &QAction::triggered, this, [this, key] { view_->tbToolBar_ButtonClick(key); });
            items_[ToolButtonName(key)] = action;
        }
        // Separators are stored too, so that positions count them; they get no name and no entry
        // in items_.
        buttons_.push_back(action);
    }
}

void frmMain::OnCommand(const std::string& name, std::function<void()> handler) {
    QAction* action = items_.at(name);
    connect(action, &QAction::triggered, this, [action, handler = std::move(handler)] {
        // With the toolbar mark on, a click has already turned it off; this turns it on again and
        // the handler reads "on". setChecked doesn't emit triggered, so the handler isn't entered
        // twice.
        if (action->isCheckable()) action->setChecked(!action->isChecked());
        handler();
    });
}

// An unknown name gives nullptr here, whereas the SetItem methods and ItemChecked throw
// std::out_of_range for it.
QAction* frmMain::Item(const std::string& name) const {
    auto it = items_.find(name);
    return it == items_.end() ? nullptr : it->second;
}

// Reads the shortcut text from the menu table, not from the action. A name that isn't in the
// table, such as a toolbar button's, gives an empty string.
std::string frmMain::ItemShortcut(const std::string& name) const {
    for (const MenuItemSpec& spec : MainMenuItems())
        if (name == spec.name) return spec.shortcut;
    return std::string();
}

// Positions start at 1: position 1 is buttons_[0], and 0 or one past the last gives nullptr.
QAction* frmMain::Button(int position) const {
    return position >= 1 && position <= int(buttons_.size()) ? buttons_[position - 1] : nullptr;
}

// Both ends are included. Positions outside the toolbar are skipped, because SetButtonVisible
// ignores a missing button.
void frmMain::ShowButtons(int first, int last, bool visible) {
    for (int b = first; b <= last; ++b) SetButtonVisible(b, visible);
}

void frmMain::SetItemVisible(const std::string& name, bool visible) { items_.at(name)->setVisible(visible); }
void frmMain::SetItemEnabled(const std::string& name, bool enabled) { items_.at(name)->setEnabled(enabled); }
void frmMain::SetItemChecked(const std::string& name, bool checked) {
    QAction* a = items_.at(name);
    // Made checkable first, so that an item the table doesn't flag as checkable can show a mark
    // too.
    a->setCheckable(true);
    a->setChecked(checked);
}
bool frmMain::ItemChecked(const std::string& name) const { return items_.at(name)->isChecked(); }
void frmMain::SetButtonVisible(int position, bool visible) {
    if (QAction* a = Button(position)) a->setVisible(visible);
}
void frmMain::SetButtonTooltip(int position, const std::string& tooltip) {
    if (QAction* a = Button(position)) a->setToolTip(Text(tooltip));
}

void frmMain::ShowViewMarks() {
    // Asks isHidden rather than isVisible: MDIForm_Load calls this before the main window is
    // shown, when isVisible would be false for every child and clear both marks.
    SetItemChecked("mnuViewToolbar", !toolBar_->isHidden());
    SetItemChecked("mnuViewStatusBar", !statusBar()->isHidden());
    SetItemChecked("mnuViewCssTextWindow", bCssBarVisible);
}

void frmMain::UpdateMenu() {
    ShowViewMarks();
    if (!cWebPages) {
        MenuRules(*this, ProjectsState::NoCollection, nullptr).UpdateMenu();
        return;
    }
    // lActivePage counts from 1. With three projects, 1 to 3 are active ones, while 0 or 4 falls
    // into the state without a project.
    if (cWebPages->Count() == 0 || lActivePage < 1 || lActivePage > cWebPages->Count()) {
        MenuRules(*this, ProjectsState::NoProject, nullptr).UpdateMenu();
        return;
    }
    // Reading the active project may throw; the error is reported here and the menu keeps whatever
    // had been set up to that point.
    try {
        ActiveMenuProject project;
        MenuRules(*this, ProjectsState::Active, &project).UpdateMenu();
    } catch (const std::exception& e) {
        ReportError(e.what(), "Error updating menu.");
    }
}

QWidget* frmMain::ActiveChild() const {
    QMdiSubWindow* sub = mdiArea_->activeSubWindow();
    return sub ? sub->widget() : nullptr;
}

// Start, minimize and close

void frmMain::setVisible(bool visible) {
    if (visible && !loaded_) {
        // Set before loading, so that a show caused by the loading itself can't start it again.
        // Loading comes before the base call so that the window appears at its place at once
        // instead of jumping there.
        loaded_ = true;
        MDIForm_Load();
    }
    QMainWindow::setVisible(visible);
}

void frmMain::MDIForm_Load() {
    // Each frame that place_ reports lands in keptFrame_, which stays empty until the first
    // report; MDIForm_Unload writes it only when it holds one.
    place_ = new KeptPlace(*this, [this](const PixelRect& frame) { keptFrame_ = frame; });
    if (MainPlacementStored()) {
        place_->Restore(ReadMainPlacement(), 320, 240);
    } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
        // The available geometry leaves out taskbars and docks, so the first placement is worked
        // out from the free part of the screen.
        const QRect avail = screen->availableGeometry();
        const PixelRect first = FirstStartPlacement({avail.x(), avail.y(), avail.width(), avail.height()});
        move(first.left, first.top);
        resize(first.width, first.height);
        place_->KeepFirstPlace();
    }

    SetItemEnabled("mnuFileClose", false);
    SetItemEnabled("mnuFileSave", false);
    ShowViewMarks();
    SetItemEnabled("mnuViewCssTextWindow", false);
    SetItemEnabled("mnuViewPreview", false);
    SetItemEnabled("mnuViewWebpageProperties", false);
    SetButtonTooltip(1, "Web Browser");
    // With no project open the editing buttons have nothing to act on.
    ShowButtons(2, 22, false);
}

void frmMain::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) MDIForm_Resize();
}

// Acts only on the change to minimized; restoring or maximizing leaves the preview as it is.
void frmMain::MDIForm_Resize() {
    if (!isMinimized()) return;
    frmHtmPreview* preview = frmHtmPreview::PreviewLoaded();
    if (preview && preview->isVisible()) preview->close();
}

void frmMain::mnuFileExit_Click() { close(); }

void frmMain::closeEvent(QCloseEvent* event) {
    // Once the exit has run, a further close, such as one caused by quitting the application, is
    // accepted without asking or unloading again.
    if (closing_) {
        event->accept();
        return;
    }
    // Unsaved template and PGN text is settled before the projects' own questions.
    if (!QuerySaveTemplates() || !RunCloseQueries()) {
        event->ignore();
        return;
    }
    if (!MDIForm_QueryUnload()) {
        // MDIForm_QueryUnload raised the flag. It has to come down on each path that keeps the
        // program running, or the rest of the program would go on as if it were ending.
        bAppClosing = false;
        event->ignore();
        return;
    }
    mdiArea_->closeAllSubWindows();
    if (!mdiArea_->subWindowList().isEmpty()) {
        // A child window refused to close: the program goes on.
        bAppClosing = false;
        event->ignore();
        return;
    }
    // Set before unloading, so that a close event arriving during the steps below doesn't start
    // the exit a second time.
    closing_ = true;
    MDIForm_Unload();
    event->accept();
    if (endProgram) endProgram();
}

bool frmMain::MDIForm_QueryUnload() {
    // Raised before the saving starts, so it is already set while SaveOnExit runs and while the
    // document windows are closed after it.
    bAppClosing = true;
    return SaveOnExit();
}

void frmMain::MDIForm_Unload() {
    // Each step runs even when one before it failed, so the configuration is
    // always written and the backups always removed.
    auto step = [](const std::function<void()>& work) {
        try {
            work();
        } catch (const std::exception& e) {
            platform().MsgBox(e.what(), MsgButtons::OK, MsgIcon::Critical, "Error Closing Kordane");
        }
    };
    // Closed while minimized, the window leaves the place stored before.
    step([this] {
        // Returns before both the keeping and the writing, so the stored place isn't touched.
        if (isMinimized()) return;
        if (place_) place_->KeepNow();
        if (keptFrame_) WriteMainPlacement(*keptFrame_);
    });
    // The CSS text window's first place is written with the others, though
    // the window closes after.
    step([this] {
        if (keepCssTextPlace) keepCssTextPlace();
    });
    // Comes after the step that keeps the CSS text window's place, so that the file includes it.
    step([] { WriteCfg(); });
    step([] {
        if (!bCssBarLoaded) return;
        bCssBarUnload = true;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->inherits("frmCssFloat")) w->close();
    });
    step([] {
        if (!bHtmPreviewLoaded) return;
        // The flag must be set before the call, since without it closing the preview only hides
        // it.
        bHtmPreviewUnload = true;
        if (frmHtmPreview* preview = frmHtmPreview::PreviewLoaded()) preview->UnloadHtmPreview();
    });
    step([] {
        colCrossCss.reset();
        oCommonDialog.reset();
    });
    DeleteBackupFiles();
    LetGoOfAppFolder();
}

// Window menu

void frmMain::FillWindowList(QMenu* menu, std::vector<QAction*>& listed) {
    for (QAction* a : listed) {
        menu->removeAction(a);
        // Removing an action from the menu doesn't destroy it. Deleting it later, from the event
        // loop, keeps it alive for any signal still being delivered.
        a->deleteLater();
    }
    listed.clear();
    const auto subs = mdiArea_->subWindowList();
    if (subs.isEmpty()) return;
    listed.push_back(menu->addSeparator());
    int number = 1;
    for (QMdiSubWindow* sub : subs) {
        // Gives "&1 Title", "&2 Title" and so on, the digit being the access key. The title is
        // filled in last, so a "%1" inside it isn't taken for a placeholder.
        QAction* a = menu->addAction(QString("&%1 %2").arg(number++).arg(sub->windowTitle()));
        a->setCheckable(true);
        a->setChecked(sub == mdiArea_->activeSubWindow());
        connect(a, &QAction::triggered, this, [this, sub] { mdiArea_->setActiveSubWindow(sub); });
        listed.push_back(a);
    }
}

void frmMain::mnuWindowCascade_Click() { mdiArea_->cascadeSubWindows(); }

namespace {
// The child windows that are neither hidden nor minimized, in stacking order.
QList<QMdiSubWindow*> TiledWindows(QMdiArea* area) {
    QList<QMdiSubWindow*> list;
    for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::CreationOrder))
        if (sub->isVisible() && !sub->isMinimized()) list << sub;
    return list;
}
}  // namespace

void frmMain::mnuWindowTileHorizontal_Click() {
    auto subs = TiledWindows(mdiArea_);
    if (subs.isEmpty()) return;
    QRect area = mdiArea_->viewport()->rect();
    // Whole pixels: three windows in a height of 500 get 166 each, at 0, 166 and 332, and the last
    // 2 pixels stay free. The empty check above also prevents a division by zero.
    int h = area.height() / int(subs.size());
    for (int i = 0; i < subs.size(); ++i) {
        // Brings a maximized window back to normal first, so that the geometry set next takes
        // effect.
        subs[i]->showNormal();
        subs[i]->setGeometry(0, i * h, area.width(), h);
    }
}

void frmMain::mnuWindowTileVertical_Click() {
    auto subs = TiledWindows(mdiArea_);
    if (subs.isEmpty()) return;
    QRect area = mdiArea_->viewport()->rect();
    // The same division across the width: four windows in 1000 pixels get 250 each, at 0, 250, 500
    // and 750, in the order they were created.
    int w = area.width() / int(subs.size());
    for (int i = 0; i < subs.size(); ++i) {
        subs[i]->showNormal();
        subs[i]->setGeometry(i * w, 0, w, area.height());
    }
}

void frmMain::mnuWindowArrangeIcons_Click() {
    QRect area = mdiArea_->viewport()->rect();
    // y is the bottom edge of the current row, starting at the foot of the area; rows grow
    // upwards.
    int x = 0, y = area.height();
    for (QMdiSubWindow* sub : mdiArea_->subWindowList(QMdiArea::CreationOrder)) {
        if (!sub->isMinimized()) continue;
        QSize size = sub->size();
        // In an area 500 wide and 300 high, icons of 200 by 30 go to (0, 270) and (200, 270); the
        // third would reach 600, so it starts a new row at (0, 240). The x > 0 test lets an icon
        // wider than the area stay in its row instead of leaving an empty one below.
        if (x > 0 && x + size.width() > area.width()) {
            x = 0;
            y -= size.height();
        }
        sub->move(x, y - size.height());
        x += size.width();
    }
}

/*
 * Shows a project's stylesheet rules in an MDI child and keeps that child tied to the shared
 * active-project state. The rules live in trees_ and commands_; the widgets are only a picture of
 * them. A click runs a method on one of the two, and Sync() then redraws, with syncing_ holding
 * back the signals the redraw causes. Open() adds the window to the area, hooks up activation,
 * loads and shows it. Form_Activate() points the shared indexes at this window's project, and
 * closeEvent() lets ProjectWindowClose decide whether the window may go.
 */
#include "styleeditor/frmPgnText.h"

#include "core/KdError.h"
#include "common/MdiPlacement.h"
#include "core/SharedState.h"
#include "css/StyleSheet.h"
#include "platform/Platform.h"
#include "project/ProjectDialogs.h"
#include "project/ProjectRoad.h"
#include "project/ProjectWindows.h"
#include "project/WebPages.h"
#include "styles/Layouts.h"
#include "common/PgnTextServices.h"
#include "common/MdiActivation.h"
#include "styleeditor/frmCssFloat.h"
#include "styleeditor/rules/FontOrder.h"
#include "styleeditor/rules/ProjectWindowClose.h"
#include "styleeditor/rules/SelectorTables.h"
#include "styleeditor/rules/SheetAccess.h"
#include "core/Text.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace {

QString Qt8(const std::string& text) { return QString::fromStdString(text); }

// Draws a selector tree whose nodes changed; every item carries its node index.
void Render(QTreeWidget* view, const SelectorTree& tree) {
    view->clear();
    std::vector<QTreeWidgetItem*> items;
    for (int i = 1; i <= tree.Count(); ++i) {
        const SelectorTree::Node& node = tree.Item(i);
        // Node indexes count from 1 and items from 0: a parent at index 3 is items[2]. An empty
        // key gives 0, a top-level item. A parent has to come before its children in the tree, or
        // its item would not exist yet.
        const int parent = node.parentKey.empty() ? 0 : tree.IndexOf(node.parentKey);
        auto* item = parent ? new QTreeWidgetItem(items[parent - 1]) : new QTreeWidgetItem(view);
        item->setText(0, Qt8(node.text));
        item->setData(0, Qt::UserRole, i);
        items.push_back(item);
    }
    for (int i = 1; i <= tree.Count(); ++i)
        if (tree.Item(i).expanded) items[i - 1]->setExpanded(true);
}

// Makes the item whose stored index equals Selected() current. Index 0 means no selection: the
// loop does not run, and the null item clears the view's current item.
void ShowSelection(QTreeWidget* view, const SelectorTree& tree) {
    QTreeWidgetItem* wanted = nullptr;
    for (QTreeWidgetItemIterator it(view); *it && tree.Selected(); ++it)
        if ((*it)->data(0, Qt::UserRole).toInt() == tree.Selected()) wanted = *it;
    if (wanted != view->currentItem()) view->setCurrentItem(wanted);
}

bool IsF1(QEvent* e) {
    return e->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F1;
}

}  // namespace

frmPgnText::frmPgnText() {
    setObjectName("frmPgnText");
    setWindowTitle("Pgn Text Layout");
    setAttribute(Qt::WA_DeleteOnClose);

    Label1 = new QLabel(Qt8(trees_.label1));
    Label1->setObjectName("Label1");
    Label1->setWordWrap(true);
    tvwSelectors = new QTreeWidget;
    tvwSelectors->setObjectName("tvwSelectors");
    tvwSelectors->setHeaderHidden(true);
    tvwSelectors->setToolTip("Stylesheet selectors (F1 for help)");
    cmdNewSelector = new QPushButton("Add");
    cmdNewSelector->setObjectName("cmdNewSelector");
    cmdNewSelector->setToolTip("Add New Selector");
    cmdRemoveSelector = new QPushButton("Remove");
    cmdRemoveSelector->setObjectName("cmdRemoveSelector");
    cmdRemoveSelector->setToolTip("Remove Selector");
    cmdHelp = new QToolButton;
    cmdHelp->setObjectName("cmdHelp");
    cmdHelp->setToolTip("Help");
    cmdHelp->setText("?");
    Label2 = new QLabel(Qt8(trees_.label2));
    Label2->setObjectName("Label2");
    Label2->setWordWrap(true);
    tvwCross = new QTreeWidget;
    tvwCross->setObjectName("tvwCross");
    tvwCross->setHeaderHidden(true);
    tvwCross->setToolTip("Stylesheet selectors (F1 for help)");
    frFontFamily = new QGroupBox("Fonts In Selected Order (Font-Family)");
    frFontFamily->setObjectName("frFontFamily");
    frFontFamily->setToolTip("Fonts In Selected Order");
    lboFontFamily = new QListWidget;
    lboFontFamily->setObjectName("lboFontFamily");
    lboFontFamily->setToolTip("Fonts In Selected Order");
    const char* tips[3] = {"Move Up", "Move Down", "Delete Font"};
    const QStyle::StandardPixmap icons[3] = {QStyle::SP_ArrowUp, QStyle::SP_ArrowDown,
                                             QStyle::SP_TrashIcon};
    auto* fontButtons = new QVBoxLayout;
    // The loop index is at once the array place, the picture and the command: the third button
    // sends cmdFontOrder_Click(2).
    for (int i = 0; i < 3; ++i) {
        cmdFontOrder[i] = new QToolButton;
        cmdFontOrder[i]->setObjectName(QString("cmdFontOrder_%1").arg(i));
        cmdFontOrder[i]->setToolTip(tips[i]);
        cmdFontOrder[i]->setIcon(style()->standardIcon(icons[i]));
        fontButtons->addWidget(cmdFontOrder[i]);
        connect(cmdFontOrder[i], &QToolButton::clicked, this, [this, i] {
            commands_.cmdFontOrder_Click(i);
            Sync();
        });
    }
    fontButtons->addStretch();
    cmdNewCross = new QPushButton("Add");
    cmdNewCross->setObjectName("cmdNewCross");
    cmdNewCross->setToolTip("Add New Selector");
    cmdRemoveCross = new QPushButton("Remove");
    cmdRemoveCross->setObjectName("cmdRemoveCross");
    cmdRemoveCross->setToolTip("Remove Selector");

    // Left: the page's selectors; right: the second tree over the selected rule's fonts.
    auto* pageHead = new QHBoxLayout;
    pageHead->addWidget(Label1, 1);
    pageHead->addWidget(cmdHelp, 0, Qt::AlignTop);
    auto* pageButtons = new QHBoxLayout;
    pageButtons->addWidget(cmdNewSelector);
    pageButtons->addWidget(cmdRemoveSelector);
    pageButtons->addStretch();
    auto* left = new QVBoxLayout;
    left->addLayout(pageHead);
    left->addWidget(tvwSelectors, 1);
    left->addLayout(pageButtons);

    auto* fonts = new QHBoxLayout(frFontFamily);
    fonts->addWidget(lboFontFamily, 1);
    fonts->addLayout(fontButtons);
    auto* crossButtons = new QVBoxLayout;
    crossButtons->addWidget(cmdNewCross);
    crossButtons->addWidget(cmdRemoveCross);
    crossButtons->addStretch();
    auto* lower = new QHBoxLayout;
    lower->addWidget(frFontFamily, 1);
    lower->addLayout(crossButtons);
    auto* right = new QVBoxLayout;
    right->addWidget(Label2);
    right->addWidget(tvwCross, 1);
    right->addLayout(lower, 1);

    auto* columns = new QHBoxLayout(this);
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    resize(DesignedSize());

    // The trees reach SelectorCommands through this hook. It refreshes the font list in commands_,
    // but the list box shows it only at the next Sync().
    trees_.showSelectedRule = [this] {
        commands_.DisplaySelectorFonts();
        commands_.UpdateCssToolBar();
    };
    commands_.showCssText = [](const std::string& text) { CssFloat().SetCssText(text); };

    // Wraps a SelectorCommands method into a slot that runs it and then redraws. Without the
    // Sync() a command would change the state and leave the controls as they were.
    auto command = [this](void (SelectorCommands::*handler)()) {
        return [this, handler] {
            (commands_.*handler)();
            Sync();
        };
    };
    connect(cmdNewSelector, &QPushButton::clicked, this, command(&SelectorCommands::cmdNewSelector_Click));
    connect(cmdNewCross, &QPushButton::clicked, this, command(&SelectorCommands::cmdNewCross_Click));
    connect(cmdRemoveSelector, &QPushButton::clicked, this,
            command(&SelectorCommands::cmdRemoveSelector_Click));
    connect(cmdRemoveCross, &QPushButton::clicked, this, command(&SelectorCommands::cmdRemoveCross_Click));
    // A click, or a move with the keys, selects a node.
    for (QTreeWidget* tree : {tvwSelectors, tvwCross}) {
        // Both signals are needed: the keys cause only currentItemChanged, while a click on the
        // node that is already current causes only itemClicked. A click on another node causes
        // both, so the handler can run twice for it.
        connect(tree, &QTreeWidget::itemClicked, this, [this, tree] { OnNodeClicked(tree); });
        connect(tree, &QTreeWidget::currentItemChanged, this, [this, tree] { OnNodeClicked(tree); });
    }
    connect(lboFontFamily, &QListWidget::currentRowChanged, this, [this](int row) {
        // Clearing and refilling the list in Sync() also changes the row. Without the guard that
        // would overwrite fontSelected before Sync() has used it to restore the choice.
        if (!syncing_) commands_.fontSelected = row;
    });
    cmdHelp->installEventFilter(this);
    for (QWidget* w : {static_cast<QWidget*>(tvwSelectors), static_cast<QWidget*>(tvwCross),
                       static_cast<QWidget*>(cmdNewSelector), static_cast<QWidget*>(cmdNewCross),
                       static_cast<QWidget*>(lboFontFamily)})
        w->installEventFilter(this);

    Sync();
}

std::string frmPgnText::Caption() const { return windowTitle().toStdString(); }

void frmPgnText::SetCaption(const std::string& caption) { setWindowTitle(Qt8(caption)); }

QMdiSubWindow* frmPgnText::SubWindow() const { return qobject_cast<QMdiSubWindow*>(parentWidget()); }

void frmPgnText::CloseWindow() {
    // Inside an area the frame is what has to close; it passes the close on to this widget, so
    // closeEvent() still decides.
    if (QMdiSubWindow* sub = SubWindow())
        sub->close();
    else
        close();
}

QWidget* frmPgnText::MainWindow() const {
    // oMainForm counts only if it is a widget. Failing that, the top-level window around this one
    // is used, and the result is null when there is none.
    if (auto* main = dynamic_cast<QWidget*>(oMainForm)) return main;
    return window() != this ? window() : nullptr;
}

QSize frmPgnText::DesignedSize() { return QSize(844, 398); }

void frmPgnText::Open(QMdiArea* area) {
    QMdiSubWindow* sub = area->addSubWindow(this);
    // Set up before show(), so that it is in place for the first activation.
    new MdiActivation(this, area, [this] { Form_Activate(); }, [this] { Form_Deactivate(); });
    Form_Load();
    show();
    // The window opens at its designed size (more if its texts need it),
    // wholly inside the area when the area is large enough.
    FitIntoArea(sub, DesignedSize().expandedTo(sizeHint()).expandedTo(minimumSizeHint()));
}

void frmPgnText::Form_Load() {
    try {
        platform().SetCommandEnabled("mnuViewCssTextWindow", true);
        Layout& layout = ActiveStyle();
        RequiredSheet(layout.StyleSheet()).WriteNewCss();
        QWidget* main = MainWindow();
        // The first project, and a viewer being made, set up what the projects share: the floating
        // CSS bar, the start address of the preview and the HTML bar. Later projects refresh only
        // the menu.
        if (cLayouts->Count() < 2 || bCreatingViewer) {
            // The View menu's mark only shows this switch; it is not a second one.
            // Switched off, the window is not shown at all: shown and hidden at
            // once, it flashed up, and the window manager now and then lost it
            // when it was shown again shortly after.
            CssFloat().LoadCSSBar(main, bCssBarVisible);
            sPreviewUrl = platform().AppPath() + "/help/kdintro.htm";
            if (pgnTextServices().loadHtmBar) pgnTextServices().loadHtmBar(this);
        } else {
            RunUpdateMenu();
        }
        trees_.FillTree();
        lBodyIndex = TreeIndexEntry(RequiredSheet(layout.StyleSheet()), 1);
        commands_.UpdateCssToolBar();
        commands_.DisplaySelectorFonts();
        trees_.removeSelectorVisible = false;
        Sync();
        if (SameText(layout.Ini2().HtmlType(), "magazine") && SubWindow()) SubWindow()->lower();
    } catch (const std::exception& e) {
        Sync();
        ReportError(e.what(), "Error loading frmPgnText.");
    }
}

// Points the shared state at this window's project each time the window becomes active: the active
// page and layout first, since ActiveStyle() below is asked for that project's style, then the
// sheet entries and menus.
void frmPgnText::Form_Activate() {
    try {
        QWidget* main = MainWindow();
        if (SubWindow() && SubWindow()->isMinimized()) {
            if (main) main->activateWindow();
            platform().ProcessEvents();
        }
        // The CSS bar and the preview are extras; a failure in showing them must not stop the
        // project from becoming active.
        try {
            if (bCssBarVisible && !bCreatingViewer) CssFloat().show();
            if (bHtmPreviewVisible && pgnTextServices().showPreview) pgnTextServices().showPreview();
        } catch (...) {
        }
        // With no layouts left there is no style to activate, so the window closes itself. The
        // return matters, as the code below would ask for the active style.
        if (!cLayouts || cLayouts->Count() == 0) {
            CloseWindow();
            if (main) main->activateWindow();
            return;
        }
        // With several projects the caption is the key that finds the page and layout, so it has
        // to stay in step with the layout's caption name. A lone project uses index 1 throughout.
        if (cLayouts->Count() > 1) {
            lActivePage = SetActivebPage(Caption());
            SetActiveLayout(Caption());
        } else {
            lActivePage = 1;
            lal = 1;
            lASCross = 1;
        }
        Layout& layout = ActiveStyle();
        CssSheet& sheet = RequiredSheet(layout.StyleSheet());
        // Each window keeps its own tree selection, but lAS is shared by all of them. It is set
        // again from this tree, or it would still point at the rule of the window left before.
        lAS = TreeIndexEntry(sheet, trees_.tvwSelectors.Selected());
        trees_.TakeSecondSelection();
        commands_.UpdateCssToolBar();
        for (const char* menu : {"mnuLayout", "mnuPage", "mnuFormat", "mnuStyle"})
            projectDialogs().SetMenuVisible(menu, true);
        platform().SetCommandEnabled("mnuFileSave", true);
        platform().SetCommandEnabled("mnuFileClose", true);
        RunUpdateMenu();
        lBodyIndex = TreeIndexEntry(sheet, 1);
        trees_.label1 = "Selectors in game page stylesheet, " + layout.StyleSheetName() +
                        ". Selected items are formatted from the Css Format menu.";
        Sync();
        if (!bCreatingViewer && !SameText(layout.Ini2().CrossLink(), "off") &&
            !SameText(layout.Ini2().HtmlType(), "batch"))
            tvwSelectors->setFocus();
    } catch (const std::exception& e) {
        ReportError(e.what(), "Error in procedure Form_Activate, frmPgnText.");
    }
}

void frmPgnText::Form_Deactivate() {
    try {
        if (bCssBarVisible && CssFloatLoaded()) CssFloatLoaded()->HideUnlessShownAgain();
        if (bHtmPreviewVisible && pgnTextServices().hidePreview) pgnTextServices().hidePreview();
    } catch (...) {
    }
}

// Hands the steps of closing a project to ProjectWindowClose as callbacks and lets its Run()
// decide. On a false result the event is ignored and the window stays open; an accepted close also
// deletes the widget.
void frmPgnText::closeEvent(QCloseEvent* e) {
    ProjectWindowClose closing;
    PgnTextServices& services = pgnTextServices();
    closing.unloadPgnEditor = services.unloadPgnEditor;
    closing.querySaveTemplate = services.querySaveTemplate;
    closing.hideCssBar = [] {
        if (frmCssFloat* bar = CssFloatLoaded()) bar->hide();
    };
    closing.unloadPreview = services.unloadPreview;
    closing.unloadMagPartner = UnloadMagPartner;
    closing.updateMenu = RunUpdateMenu;
    if (closing.Run(Caption()))
        e->accept();
    else
        e->ignore();
}

void frmPgnText::OnNodeClicked(QTreeWidget* tree) {
    // Redrawing changes the current item too; without this test Sync() would come back here and
    // start over from inside itself. No current item, as after a clear, selects nothing.
    if (syncing_ || !tree->currentItem()) return;
    const int index = tree->currentItem()->data(0, Qt::UserRole).toInt();
    if (tree == tvwSelectors)
        trees_.tvwSelectors_NodeClick(index);
    else
        trees_.tvwCross_NodeClick(index);
    Sync();
}

// Copies the plain state into the controls, in that direction only. syncing_ is raised throughout,
// so the handlers for tree and font selection ignore the changes made here.
void frmPgnText::Sync() {
    syncing_ = true;
    // A tree is rebuilt only when its version has moved, which spares the scroll position and the
    // branches the user opened during commands that leave the nodes alone.
    if (trees_.tvwSelectors.Version() != pageVersion_) {
        Render(tvwSelectors, trees_.tvwSelectors);
        pageVersion_ = trees_.tvwSelectors.Version();
    }
    if (trees_.tvwCross.Version() != crossVersion_) {
        Render(tvwCross, trees_.tvwCross);
        crossVersion_ = trees_.tvwCross.Version();
    }
    // Selection comes after drawing, since a redraw throws away the old items and the current one
    // with them.
    ShowSelection(tvwSelectors, trees_.tvwSelectors);
    ShowSelection(tvwCross, trees_.tvwCross);
    tvwSelectors->setVisible(trees_.pageTreeVisible);
    Label1->setVisible(trees_.pageTreeVisible);
    cmdNewSelector->setVisible(trees_.pageTreeVisible);
    cmdRemoveSelector->setVisible(trees_.removeSelectorVisible);
    Label1->setText(Qt8(trees_.label1));
    tvwCross->setVisible(trees_.crossVisible);
    Label2->setVisible(trees_.crossVisible);
    cmdNewCross->setVisible(trees_.crossVisible);
    cmdRemoveCross->setVisible(trees_.removeCrossVisible);
    Label2->setText(Qt8(trees_.label2));
    lboFontFamily->clear();
    for (const std::string& f : commands_.lboFontFamily) lboFontFamily->addItem(Qt8(f));
    // The chosen row is put back after the list is refilled; -1 leaves no row current.
    lboFontFamily->setCurrentRow(commands_.fontSelected);
    syncing_ = false;
}

void frmPgnText::InitIframeTree() { trees_.InitIframeTree(); Sync(); }
void frmPgnText::InitCrossTree() { trees_.InitCrossTree(); Sync(); }
void frmPgnText::HideCrossTree() { trees_.HideCrossTree(); Sync(); }
void frmPgnText::DisplaySelectorFonts() { commands_.DisplaySelectorFonts(); Sync(); }
void frmPgnText::UpdateCssToolBar() { commands_.UpdateCssToolBar(); }
void frmPgnText::FillTree() { trees_.FillTree(); Sync(); }
void frmPgnText::FillCrossTree() { trees_.FillCrossTree(); Sync(); }
void frmPgnText::FillIframeTree() { trees_.FillIframeTree(); Sync(); }
void frmPgnText::MakeTreeIndex() { trees_.MakeTreeIndex(); }
void frmPgnText::MakeCrossTreeIndex() { trees_.MakeCrossTreeIndex(); }
void frmPgnText::MakeIframeTreeIndex() { trees_.MakeIframeTreeIndex(); }

// The name may carry an anchor: stylesheets.htm#cross becomes the application path plus
// /help/stylesheets.htm#cross. With no help service set, nothing happens.
void frmPgnText::ShowHelpPage(const std::string& name) {
    const std::string path = platform().AppPath() + "/help/" + name;
    if (pgnTextServices().showHelpSubject) pgnTextServices().showHelpSubject(path);
}

// F1 arrives here from controls whose release the filter did not take, such as the Remove buttons,
// because Qt passes unhandled keys to the parent.
void frmPgnText::keyReleaseEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F1) {
        try {
            ShowHelpPage("project.htm");
        } catch (...) {
        }
        return;
    }
    QWidget::keyReleaseEvent(e);
}

bool frmPgnText::eventFilter(QObject* watched, QEvent* e) {
    try {
        if (watched == cmdHelp && e->type() == QEvent::MouseButtonRelease) {
            try {
                ShowHelpPage("project.htm");
            } catch (const std::exception& ex) {
                ReportError(ex.what(), "Error displaying help.");
            }
            // Returning false lets the button see its own release, without which it would stay
            // pressed.
            return false;
        }
        if (IsF1(e)) {
            if (watched == tvwSelectors) ShowHelpPage("stylesheets.htm#page");
            if (watched == tvwCross) ShowHelpPage("stylesheets.htm#cross");
            if (watched == cmdNewSelector || watched == cmdNewCross) ShowHelpPage("project.htm#add");
            if (watched == lboFontFamily) ShowHelpPage("project.htm#fontfamily");
            // F1 ends here. Passed on, it could reach keyReleaseEvent() and open the general page
            // over the specific one.
            return true;
        }
        if (watched == lboFontFamily && e->type() == QEvent::KeyRelease &&
            static_cast<QKeyEvent*>(e)->key() == Qt::Key_Delete) {
            // This runs the command directly and not through a button's slot, so the Sync() has to
            // be done here too.
            commands_.cmdFontOrder_Click(kFontDelete);
            Sync();
            return true;
        }
    } catch (...) {
    }
    return QWidget::eventFilter(watched, e);
}

void OpenStylesheetWindow(QMdiArea* area) {
    Layout& layout = ActiveStyle();
    WebPage& page = ActivePage();
    auto* window = new frmPgnText;
    window->setProperty("Tag", QString::number(lActivePage));
    window->Open(area);
    window->SetCaption(layout.CaptionName());
    page.SetFormCreated(true);
    // Both kinds of cross table come before an iframe source: a page with a cross table and an
    // iframe path shows the cross tree. With neither, the second tree is hidden.
    if (page.CrossLinkTable() || page.CrossTableNoLinks())
        window->InitCrossTree();
    else if (!layout.PathIframeCssSource().empty())
        window->InitIframeTree();
    else
        window->HideCrossTree();
}

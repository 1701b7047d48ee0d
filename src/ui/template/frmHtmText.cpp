/*
 * Provides the MDI editor window for a magazine's HTML template. Menu items, built from a table,
 * are tied by OnCommand to handlers that mostly run inside Trapped, so an exception becomes an
 * error box. The text lives in rtbText, its file bytes in file_, and rules_ decides on loading,
 * activation, change tracking and saving. Open places the window, loads the text and then shows
 * it; activation and deactivation keep the main window's buttons, the shared bHtmTextActive flag
 * and the Ctrl+S key in step. The window refuses to close until Form_Unload or the end of the
 * program permits it.
 */
#include "template/frmHtmText.h"

#include "common/EditorMenus.h"
#include "common/MdiActivation.h"
#include "common/MdiPlacement.h"
#include "common/PgnTextServices.h"
#include "common/PlainTextArea.h"
#include "common/PlainTextSearch.h"
#include "core/DialogChannels.h"
#include "core/KdError.h"
#include "core/SharedState.h"
#include "main/HelpAddress.h"
#include "main/MainDialogs.h"
#include "main/MainWindow.h"
#include "platform/QtPlatform.h"
#include "project/WebPages.h"
#include "styles/Magazine.h"
#include "template/frmCommandPicker.h"
#include "template/frmDiagram.h"
#include "template/frmImage.h"
#include "template/frmInput.h"
#include "template/frmLink.h"
#include "template/rules/HtmlCommands.h"
#include "template/TemplateCommandMenus.h"
#include "template/TemplateMenuTable.h"

#include <QCloseEvent>
#include <algorithm>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QTextCharFormat>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Also the key given back to the main window's Save, so it has to match the shortcut that item
// normally carries.
const char kSaveKey[] = "Ctrl+S";

// Runs work and shows the error box with sentence when it fails.
template <class Work>
void Trapped(const char* sentence, Work&& work) {
    // The exception ends here: the caller carries on after the error box as if the work had
    // returned. Steps of the work after the failing one are skipped.
    try {
        work();
    } catch (const std::exception& e) {
        ReportError(e.what(), sentence);
    }
}

}  // namespace

frmHtmText::frmHtmText(const std::string& tag) : rules_(tag) {
    setObjectName("frmHtmText");
    menuBar_ = new QMenuBar(this);
    menuBar_->setObjectName("menuBar");
    rtbText = new PlainTextArea(this);
    rtbText->setObjectName("rtbText");
    cmdHelp = new QToolButton(this);
    cmdHelp->setObjectName("cmdHelp");
    cmdHelp->setToolTip("Help");
    cmdHelp->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
    cmdSave = new QPushButton("&Save", this);
    cmdSave->setObjectName("cmdSave");
    cmdSave->setToolTip("Save Html Template");

    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(cmdHelp);
    bottom->addWidget(cmdSave);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar_);
    layout->addWidget(rtbText, 1);
    layout->addLayout(bottom);

    // Needs menuBar_ to exist, and creates the "mnuR" popup that the right-click handler below
    // looks up.
    BuildMenus();
    connect(cmdSave, &QPushButton::clicked, this, [this] { mnuFilesSave_Click(); });
    connect(cmdHelp, &QToolButton::clicked, this,
            [] { ShowHelpSubject(platform().AppPath() + "/help/editor.htm"); });
    connect(rtbText, &QPlainTextEdit::textChanged, this, [this] { rtbText_Change(); });
    // The right button opens the template commands' popup menu once it has entries.
    rtbText->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(rtbText, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // Looked up by name at each click, so entries added later are seen. While the popup is
        // missing or empty, a right click shows nothing.
        auto* popup = findChild<QMenu*>("mnuR");
        if (popup && !popup->actions().isEmpty()) popup->popup(rtbText->mapToGlobal(at));
    });
}

// Gives Ctrl+S back if this editor still holds it. The shared pointer is cleared only when it
// points here, because an editor made by the second function in RegisterTemplateEditor was never
// stored in it.
frmHtmText::~frmHtmText() {
    GiveWayToOwnSave(false);
    if (oHtmTextForm == this) oHtmTextForm = nullptr;
}

// Runs in a fixed order: items_ is filled, the items without a submenu are disabled, and each
// OnCommand then enables its own. A name that the menu table lacks makes items_.at throw.
void frmHtmText::BuildMenus() {
    EditorMenus built = BuildEditorMenus(menuBar_, this, TemplateMenuTable());
    // Only the items are moved out; built.menus is still needed for the Window menu below.
    items_ = std::move(built.items);
    // Until its command is connected an item does nothing.
    for (auto& [name, action] : items_)
        if (!action->menu()) action->setEnabled(false);
    // Like the main window's, the Window menu lists the open document windows.
    QMenu* windowMenu = built.menus.at("mnuWindow");
    // The list is refilled each time the menu is about to open, so it need not follow windows as
    // they come and go. The menu pointer is captured by value because the local variable ends with
    // this method.
    connect(windowMenu, &QMenu::aboutToShow, this, [this, menu = windowMenu] {
        if (MainWindowServices* main = MainWindow()) main->FillWindowList(menu, windowList_);
    });
    // The popup menu of the text area; the template commands fill it.
    auto* popup = new QMenu(this);
    // The constructor's right-click handler finds the popup by this very name.
    popup->setObjectName("mnuR");

    OnCommand("mnuFilesSave", [this] { mnuFilesSave_Click(); });
    OnCommand("mnuFileRevert", [this] { mnuFileRevert_Click(); });
    OnCommand("mnuFileRestore", [this] { mnuFileRestore_Click(); });
    OnCommand("mnuEditCut", [this] { mnuEditCut_Click(); });
    OnCommand("mnuEditCopy", [this] { mnuEditCopy_Click(); });
    OnCommand("mnuEditPaste", [this] { mnuEditPaste_Click(); });
    OnCommand("mnuEditFind", [this] { mnuEditFind_Click(); });
    OnCommand("mnuWindowCascade", [] { MainWindow()->mnuWindowCascade_Click(); });
    OnCommand("mnuWindowTileHorizontal", [] { MainWindow()->mnuWindowTileHorizontal_Click(); });
    OnCommand("mnuWindowTileVertical", [] { MainWindow()->mnuWindowTileVertical_Click(); });
    OnCommand("mnuWindowArrangeIcons", [] { MainWindow()->mnuWindowArrangeIcons_Click(); });
    // Table entries that FindHtmlWrap knows share one handler, so a new wrap command needs no line
    // of its own here. The handler keeps its own copy of the name and does not depend on the
    // table's storage.
    for (const EditorMenuEntry& e : TemplateMenuTable())
        if (FindHtmlWrap(e.name)) OnCommand(e.name, [this, name = std::string(e.name)] { RunWrap(name); });
    OnCommand("mnuInsertAnchor", [this] { mnuInsertAnchor_Click(); });
    OnCommand("mnuInsertLink", [this] { mnuInsertLink_Click(); });
    OnCommand("mnuInsertImage", [this] { mnuInsertImage_Click(); });
    // Comes last, when both the items and the popup exist.
    ConnectTemplateCommands(*this);
}

// Answers null for an unknown name, where OnCommand throws.
QAction* frmHtmText::Item(const std::string& name) const {
    auto it = items_.find(name);
    return it == items_.end() ? nullptr : it->second;
}

// Each call adds a connection, so connecting the same name twice would run both handlers. The
// handler moves into the connection and lives as long as it does.
void frmHtmText::OnCommand(const std::string& name, std::function<void()> handler) {
    QAction* action = items_.at(name);
    action->setEnabled(true);
    connect(action, &QAction::triggered, this, [handler = std::move(handler)] { handler(); });
}

// Null until Open has put the editor into an area, because only then is its parent a
// QMdiSubWindow. Form_Unload allows for both cases.
QMdiSubWindow* frmHtmText::SubWindow() const { return qobject_cast<QMdiSubWindow*>(parentWidget()); }

std::string frmHtmText::Caption() const { return FromQt(windowTitle()); }

// Life of the window

void frmHtmText::Open(QMdiArea* area) {
    QMdiSubWindow* sub = area->addSubWindow(this);
    // Set up before show(), so that an activation caused by showing the window can reach
    // Form_Activate.
    new MdiActivation(this, area, [this] { Form_Activate(); }, [this] { Form_Deactivate(); });
    Form_Load();
    show();
    // The designed size, widened so the whole menu bar shows on one line,
    // wholly inside the area.
    const int menuWidth = std::min(menuBar_->sizeHint().width() + 2 * layout()->contentsMargins().left(),
                                   area->viewport()->width() - 2 * layout()->contentsMargins().left());
    // expandedTo takes the larger value in each direction. With margins of 9 and a menu bar 620
    // wide, the width asked for is 638 in an area 1000 wide. In one 500 wide it is capped at 482,
    // so the designed 555 wins and FitIntoArea has to deal with the rest.
    FitIntoArea(sub, QSize(555, 495).expandedTo(QSize(menuWidth, 0)).expandedTo(minimumSizeHint()));
}

void frmHtmText::Form_Load() {
    Trapped("Error loading frmHtmText.", [this] {
        std::string bytes;
        // Load fills bytes and returns the window title. If it throws, title and text stay as they
        // were, the error box appears and Open still goes on to show the window.
        setWindowTitle(ToQt(rules_.Load(bytes)));
        // The bytes must be set before ShowText, which displays what file_ holds.
        file_.SetBytes(bytes);
        ShowText();
        QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        font.setPointSize(10);
        rtbText->setFont(font);
        if (MainWindowServices* main = MainWindow()) main->ShowButtons(3, 22, true);
        bHtmTextActive = true;
    });
}

void frmHtmText::Form_Activate() {
    Trapped("Form_Activate, frmHtmText", [this] {
        // Noted before rules_.Activate(), which can change both values; the comparison below
        // spares the main window a menu update when the project stayed the same.
        const int pageBefore = lActivePage, layoutBefore = lal;
        rules_.Activate();
        if (MainWindowServices* main = MainWindow()) {
            // The editor made its magazine the active project: the menus follow.
            if (lActivePage != pageBefore || lal != layoutBefore) main->UpdateMenu();
            main->ShowButtons(2, 22, true);
        }
        bHtmTextActive = true;
        // Reached only if the steps above succeeded. Form_Deactivate is the counterpart that lets
        // the key go.
        GiveWayToOwnSave(true);
    });
}

void frmHtmText::Form_Deactivate() {
    if (MainWindowServices* main = MainWindow()) main->ShowButtons(3, 22, false);
    bHtmTextActive = false;
    GiveWayToOwnSave(false);
}

// While the editor is active its Ctrl+S saves the template: the main
// window's Save lets go of the key, since two live actions with one key
// would trigger neither.
void frmHtmText::GiveWayToOwnSave(bool mine) {
    MainWindowServices* main = MainWindow();
    QAction* mainSave = main ? main->Item("mnuFileSave") : nullptr;
    // Repeated calls have no effect, so Form_Deactivate, Form_Unload and the destructor can each
    // release the key. An inactive editor that is destroyed also cannot take Ctrl+S away from
    // another one that holds it.
    if (!mainSave || mine == holdsSaveKey_) return;
    mainSave->setShortcut(mine ? QKeySequence() : QKeySequence(kSaveKey));
    holdsSaveKey_ = mine;
}

// Ignoring the event keeps the window open. Form_Unload sets unloading_ to get past this test, and
// bAppClosing does the same when the program ends.
void frmHtmText::closeEvent(QCloseEvent* event) {
    // The close box cannot close the editor: it lives as long as its
    // magazine project, or until the program ends.
    if (!unloading_ && !bAppClosing) {
        event->ignore();
        return;
    }
    bHtmTextActive = false;
    event->accept();
}

void frmHtmText::Form_Unload(int /*Cancel*/) {
    // Must come before close(), since closeEvent runs inside that call and would refuse it
    // otherwise. Closing the subwindow closes the editor within it; without one the editor closes
    // itself.
    unloading_ = true;
    bHtmTextActive = false;
    GiveWayToOwnSave(false);
    if (QMdiSubWindow* sub = SubWindow())
        sub->close();
    else
        close();
}

bool frmHtmText::QuerySave() {
    try {
        // Save is handed over as a callback, so the rules decide whether and when the file is
        // written.
        return rules_.QuerySave([this] { return Save(); });
    } catch (const std::exception& e) {
        ReportError(e.what(), "Procedure mnuFilesSave, frmHtmText");
        // After a reported failure the answer is true. Trapped cannot serve here because it
        // returns no value.
        return true;
    }
}

// The text

void frmHtmText::ShowText() { file_.Show(*rtbText); }

// Qt sends textChanged for changes made by the program too, so a command inserted by InsertCommand
// is reported like typing.
void frmHtmText::rtbText_Change() {
    Trapped("Procedure rtbText_Change, frmHtmText", [this] { rules_.TextChanged(); });
}

bool frmHtmText::Save() {
    const bool written = file_.SaveWithCharacterReferences(rules_.OwnMagazine().HtmlTemplate(), *rtbText);
    // The rules are told the outcome either way, success or failure. An exception skips this step
    // and is caught by the caller, mnuFilesSave_Click or QuerySave.
    rules_.Saved(written);
    return written;
}

void frmHtmText::mnuFilesSave_Click() {
    Trapped("Procedure mnuFilesSave, frmHtmText", [this] { Save(); });
}

void frmHtmText::mnuFileRevert_Click() {
    Trapped("Procedure mnuFileRevert_Click, frmHtmText", [this] {
        // Loads into a separate object, so that a failed read cannot disturb file_; it is replaced
        // only once the load has succeeded.
        EditedTextFile saved(EditedBytes::Kind::Html);
        // A file that cannot be read leaves the text as it is.
        if (!saved.Load(rules_.OwnMagazine().HtmlTemplate())) return;
        file_ = saved;
        ShowText();
    });
}

void frmHtmText::mnuFileRestore_Click() {
    Trapped("Procedure mnuFileRestore_Click", [this] {
        std::string bytes;
        // False leaves both file_ and the shown text untouched.
        if (!rules_.Restore(bytes)) return;
        file_.SetBytes(bytes);
        ShowText();
    });
}

void frmHtmText::InsertCommand(const QString& sCommand) {
    Trapped("Procedure InsertCommand, frmHtmText", [this, &sCommand] {
        // Commands show red on screen only; the file holds plain text.
        QTextCharFormat red;
        red.setForeground(QColor(255, 0, 0));
        QTextCursor cursor = rtbText->textCursor();
        // insertText replaces the selection, if there is one. The line break puts whatever follows
        // on a line of its own.
        cursor.insertText(sCommand + QChar(u'\n'), red);
        // Without the change back to black, text typed after the command would take on its red.
        QTextCharFormat black;
        black.setForeground(QColor(0, 0, 0));
        cursor.setCharFormat(black);
        rtbText->setTextCursor(cursor);
        rtbText->setCurrentCharFormat(black);
    });
}

// Edit menu

void frmHtmText::mnuEditCopy_Click() {
    Trapped("Procedure mnuEditCopy", [this] { rtbText->CopyToClipboard(); });
}

void frmHtmText::mnuEditCut_Click() {
    Trapped("Procedure mnuEditCut", [this] { rtbText->CutToClipboard(); });
}

void frmHtmText::mnuEditPaste_Click() {
    Trapped("Procedure mnuEditPaste_Click", [this] { rtbText->PasteFromClipboard(); });
}

void frmHtmText::mnuEditFind_Click() {
    try {
        rules_.FindBegin();
        // The search works on the live text area and is passed by address, so it has to outlive
        // the modal dialog; it does, as ShowModal returns before this block ends.
        PlainTextSearch search(*rtbText);
        frmInput::ShowModal(&search);
        rules_.FindEnd();
    } catch (const std::exception& e) {
        // An exception skips FindEnd, so the dialog channels are cleared here instead.
        ClearDialogChannels();
        ReportError(e.what(), "Procedure mnuEditFind_Click");
    }
}

// Format and Insert menus

void frmHtmText::ApplyWrap(const HtmlWrap& wrap) {
    // Selected text, start and length are read together before anything changes. The new selection
    // is set last, because its positions refer to the text after the replacement.
    const WrapResult result =
        Wrap(wrap, FromQt(rtbText->SelectedText()), rtbText->SelStart(), rtbText->SelLength());
    rtbText->ReplaceSelection(ToQt(result.text));
    rtbText->Select(result.selStart, result.selLength);
}

void frmHtmText::RunWrap(const std::string& command) {
    const HtmlWrap* wrap = FindHtmlWrap(command);
    // An unknown name does nothing and shows no message. Otherwise the command's own sentence from
    // the wrap table goes into the error box.
    if (!wrap) return;
    Trapped(wrap->sentence, [this, wrap] { ApplyWrap(*wrap); });
}

void frmHtmText::mnuFormatBold_Click() { RunWrap("mnuFormatBold"); }
void frmHtmText::mnuFormatItalics_Click() { RunWrap("mnuFormatItalics"); }
void frmHtmText::mnuFormatUnderline_Click() { RunWrap("mnuFormatUnderline"); }
void frmHtmText::mnuFormatPreformat_Click() { RunWrap("mnuFormatPreformat"); }
void frmHtmText::mnuInsertParagraph_Click() { RunWrap("mnuInsertParagraph"); }
// Index 2 gives "mnuFormatAlign(2)". The spelling must match the table, or RunWrap silently does
// nothing.
void frmHtmText::mnuFormatAlign_Click(int Index) { RunWrap("mnuFormatAlign(" + std::to_string(Index) + ")"); }
void frmHtmText::mnuInsertDiv_Click(int Index) { RunWrap("mnuInsertDiv(" + std::to_string(Index) + ")"); }

void frmHtmText::mnuInsertAnchor_Click() {
    Trapped("Procedure mnuInsertAnchor_Click", [this] {
        const std::string name = platform().InputBox("Write the anchor name:", "<A NAME=\"anchorname\"></A>", "");
        // An empty answer leaves the text alone; otherwise the name is wrapped around the
        // selection like the fixed commands.
        if (!name.empty()) ApplyWrap(AnchorWrap(name));
    });
}

// The dialog receives the text area itself, so no result comes back to be inserted here.
void frmHtmText::mnuInsertLink_Click() { frmLink::ShowModal(*rtbText, MainWindowWidget()); }

void frmHtmText::mnuInsertImage_Click() {
    try {
        SetDialogChannels({.mode = "Select Image"});
        frmImage::ShowModal(this);
        // The answer returns in sDialogMode, the same channel that carried the request. Whatever
        // the dialog leaves there goes into the text, so it must be empty after a cancel.
        if (!sDialogMode.empty()) rtbText->ReplaceSelection(ToQt(sDialogMode));
    } catch (const std::exception& e) {
        ReportError(e.what(), "Procedure mnuInsertImage_Click");
    }
    // Reached after success and after a reported error alike, so no mode is left over for the next
    // dialog.
    ClearDialogChannels();
}

// Registration

void RegisterTemplateEditor() {
    RegisterMainDialog("frmHtmText", [](QWidget*) {
        MainWindowServices* main = MainWindow();
        if (!main || !cWebPages) return;
        auto* editor = new frmHtmText(cWebPages->Item(lActivePage).Key());
        // Stored before Open, so that code running during loading and activation already finds the
        // editor.
        oHtmTextForm = editor;
        editor->Open(main->MdiArea());
        // Has to follow Open, which creates the subwindow. The focus is set last so that typing
        // goes straight into the text.
        main->MdiArea()->setActiveSubWindow(editor->SubWindow());
        editor->rtbText->setFocus();
    },
    [](QWidget*) -> std::unique_ptr<QWidget> {
        if (!cWebPages) return nullptr;
        // Builds the editor without Open: no text is loaded, it belongs to no area, and
        // oHtmTextForm is left alone.
        return std::make_unique<frmHtmText>(cWebPages->Item(lActivePage).Key());
    });
    RegisterInputDialog();
    RegisterLinkDialog();
    RegisterImageDialog();
    RegisterCommandPickers();
    RegisterDiagramEditor();
    // Lets other code ask for unsaved templates to be saved by project key, without knowing this
    // window's class.
    pgnTextServices().querySaveTemplate = [](const std::string& key) { return QuerySaveTemplates(key); };
}

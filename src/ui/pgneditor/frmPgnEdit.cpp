/*
 * Runs the PGN text editor window inside the main window's MDI area. Text comes from disk through
 * file_ into rtbText and goes back the same way in Save, while rules_ knows the project, its path
 * and the backup, and is told of each save. The modified_ flag links the two directions: a change
 * in the text raises it, and loading, saving or a settled question lowers it. Activation and
 * closing also adjust state shared with the main window: its toolbar buttons, two shortcuts and
 * bPgnEditActive. RegisterPgnEditor makes the editor known to the main window and installs the
 * hooks that close it or ask about unsaved text.
 */
#include "pgneditor/frmPgnEdit.h"

#include "common/EditorMenus.h"
#include "common/MdiActivation.h"
#include "common/MdiPlacement.h"
#include "common/PgnTextServices.h"
#include "common/PlainTextArea.h"
#include "common/PlainTextSearch.h"
#include "common/WindowTitleFit.h"
#include "core/DialogChannels.h"
#include "core/KdError.h"
#include "core/SharedState.h"
#include "core/Text.h"
#include "main/HelpAddress.h"
#include "main/MainDialogs.h"
#include "main/MainWindow.h"
#include "pgneditor/frmPlayers.h"
#include "platform/HeapPolicy.h"
#include "platform/QtPlatform.h"
#include "project/Pgn.h"

#include <QAction>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace {

// The names are the keys by which BuildMenus attaches handlers, so renaming an entry here means
// renaming it there too. An entry names its parent menu in the third column, and the parent stands
// before its items.
const EditorMenuEntry kMenus[] = {
    {"mnuFiles", "&File", nullptr, "", true},
    {"mnuFilesSave", "&Save Pgn", "mnuFiles", "Ctrl+S"},
    {"mnuFileRevert", "Revert &To Saved Pgn", "mnuFiles", ""},
    {"mnuFileRestore", "&Restore Original Pgn", "mnuFiles", ""},
    {"mnuFileBar1", "-", "mnuFiles", ""},
    {"mnuFileClose", "&Close", "mnuFiles", "Ctrl+Q"},
    {"mnuEdit", "&Edit", nullptr, "", true},
    {"mnuEditEvent(0)", "Cu&t", "mnuEdit", ""},
    {"mnuEditEvent(1)", "&Copy", "mnuEdit", ""},
    {"mnuEditEvent(2)", "&Paste", "mnuEdit", ""},
    {"mnuEditEvent(3)", "&Find", "mnuEdit", "Ctrl+F"},
    {"mnuPlayerInfo", "&Players", nullptr, "", true},
    {"mnuPlayersSupply", "&Supply Player Info...", "mnuPlayerInfo", ""},
    {"mnuPlayersTags(0)", "Update &All Game Tags", "mnuPlayerInfo", ""},
    {"mnuPlayersTags(1)", "Update Game Tags &One Event...", "mnuPlayerInfo", ""},
    {"mnuAnnotator", "&Annotator", nullptr, "", true},
    {"mnuAnnoInsertTag", "&Insert Annotator Tag At Cursor...", "mnuAnnotator", ""},
    {"mnuAnnoSingle", "Annotator For Single Comment (at cursor)...", "mnuAnnotator", ""},
    {"mnuStartPos", "&Start Position", nullptr, "", true},
    {"mnuStartPosPreset", "&Preset Diagram Position At Ply x...", "mnuStartPos", ""},
    {"mnuStartPosSetup", "&Setup Start Position (FEN)...", "mnuStartPos", ""},
    {"mnuDiagrams", "&Diagrams", nullptr, "", true},
    {"mnuDiagramsStatic(0)", "Static Diagram At Cursor", "mnuDiagrams", ""},
    {"mnuDiagramsStatic(1)", "Static Captioned Diagram At Cursor...", "mnuDiagrams", ""},
    {"mnuDiagramsSetup", "Setup Captioned Diagram...", "mnuDiagrams", ""},
    {"mnuGameCaption", "&Game Caption", nullptr, ""},
    {"mnuColumn", "&Column Break", nullptr, ""},
};

// The main window's items whose keys the active editor takes over.
const char* const kMainItemsGivingWay[] = {"mnuFileSave", "mnuFileExit"};

// Runs work and turns a standard exception into an error box ending with sentence. What remained
// of work is skipped and the caller carries on, so a caller that needs the outcome must record it
// itself, as Form_Load does with loadedWhole. Qt does not support exceptions leaving a slot or
// event handler.
template <class F>
void Trapped(const char* sentence, F work) {
    try {
        work();
    } catch (const std::exception& e) {
        ReportError(e.what(), sentence);
    }
}

// Collects the editors that sit in the MDI area; one built but never added to it is not found. The
// pointers are a snapshot, so they must not be used once their editor has been closed.
std::vector<frmPgnEdit*> OpenEditors() {
    std::vector<frmPgnEdit*> editors;
    if (MainWindowServices* main = MainWindow())
        for (QMdiSubWindow* sub : main->MdiArea()->subWindowList())
            if (auto* editor = qobject_cast<frmPgnEdit*>(sub->widget())) editors.push_back(editor);
    return editors;
}

// The characters of text (UTF-8) from from to to, as the text area counts
// them: two for each beyond the first 65,536.
int Utf16Length(const std::string& text, size_t from, size_t to) {
    int units = 0;
    for (size_t i = from; i < to; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // Continuation bytes (10xxxxxx) count nothing, other bytes one, and a lead byte of a
        // four-byte character one more. So C3 A9 gives 1 and F0 9F 98 80 gives 2. Both ends must
        // lie on character boundaries.
        units += int((byte & 0xC0) != 0x80) + int(byte >= 0xF0);
    }
    return units;
}

// Changes to text, the text area's text as UTF-8, as stretches of the text area.
std::vector<PlainTextArea::Replacement> StretchesOf(const std::string& text, const TagEdits& changes) {
    std::vector<PlainTextArea::Replacement> stretches;
    stretches.reserve(changes.size());
    // Walks the text once, with at in bytes and unit in text area units for the same place. The
    // changes must therefore be sorted by position and must not overlap. In "é ab", replacing the
    // "a" at byte 3 gives unit 2, removed 1, and the walk goes on from byte 4 and unit 3.
    size_t at = 0;
    int unit = 0;
    for (const TagEdit& change : changes) {
        unit += Utf16Length(text, at, change.pos);
        const int removed = Utf16Length(text, change.pos, change.pos + change.removed);
        stretches.push_back({unit, removed, ToQt(change.inserted)});
        // Positions refer to the text before any change, so the length of the inserted text is not
        // added.
        unit += removed;
        at = change.pos + change.removed;
    }
    return stretches;
}

}  // namespace

std::function<void(SearchedEditor*, QWidget*)> frmPgnEdit::showFind;

// Builds the widgets, menus and connections only; the project's text arrives in Form_Load, which
// Open calls.
frmPgnEdit::frmPgnEdit() {
    setObjectName("frmPgnEdit");
    // Its title, the file's name, is shown by the document frame, which
    // shortens a long one; it is named before it joins that frame.
    LeaveTitleOutOfWidth(*this);
    // An accepted close destroys the editor, so no pointer to it may be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    menuBar_ = new QMenuBar(this);
    rtbText = new PlainTextArea(this);
    rtbText->setObjectName("rtbText");
    rtbText->setLineWrapMode(QPlainTextEdit::NoWrap);
    cmdOK = new QPushButton("&Save", this);
    cmdOK->setObjectName("cmdOK");
    cmdOK->setToolTip("Save Html Template");
    cmdHelp = new QToolButton(this);
    cmdHelp->setObjectName("cmdHelp");
    cmdHelp->setText("?");
    cmdHelp->setToolTip("Help");

    auto* strip = new QHBoxLayout;
    strip->addStretch();
    strip->addWidget(cmdHelp);
    strip->addSpacing(33);
    strip->addWidget(cmdOK);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar_);
    layout->setContentsMargins(7, 7, 7, 7);
    layout->addWidget(rtbText, 1);
    layout->addLayout(strip);
    BuildMenus();

    dialogs.showInput = [] { ShowMainDialog("frmInput", nullptr); };
    dialogs.showDiagram = [] { ShowMainDialog("frmDiagram", nullptr); };
    showEventChooser = [] { ShowMainDialog("frmPgnHandler", nullptr); };

    // Text put in by the program raises the flag as well, which is why ShowText lowers it after
    // filling the area.
    connect(rtbText, &QPlainTextEdit::textChanged, this, [this] { modified_ = true; });
    connect(cmdOK, &QPushButton::clicked, this, [this] { mnuFilesSave_Click(); });
    connect(cmdHelp, &QToolButton::clicked, this,
            [] { Trapped("Procedure cmdHelp_Click, frmPgnEdit", [] { ShowHelpSubject(ProgramHelpPage("pgneditor.htm")); }); });
}

frmPgnEdit::~frmPgnEdit() {
    // Does nothing if closeEvent already gave the keys back. For an editor destroyed while active
    // it restores the main window's shortcuts, which would otherwise stay empty.
    GiveWayToOwnKeys(false);
    // A window dropped without closing still lets its project open an editor again.
    if (!closed_) rules_.Closed();
    // The text area and its document go only after this body.
    QTimer::singleShot(0, [] { GiveBackFreedMemory(); });
}

void frmPgnEdit::BuildMenus() {
    items_ = BuildEditorMenus(menuBar_, this, kMenus).items;

    // The command object is made at each click, so it works with the dialogs set at that moment
    // and not with those present when the menu was built.
    auto markup = [this](const char* name, std::function<std::string(PgnMarkupCommands&)> command) {
        OnCommand(name, [this, command] {
            PgnMarkupCommands commands(dialogs);
            Insert(command(commands));
        });
    };
    OnCommand("mnuFilesSave", [this] { mnuFilesSave_Click(); });
    OnCommand("mnuFileRevert", [this] { mnuFileRevert_Click(); });
    OnCommand("mnuFileRestore", [this] { mnuFileRestore_Click(); });
    OnCommand("mnuFileClose", [this] { mnuFileClose_Click(); });
    for (int i = 0; i < 4; ++i)
        OnCommand("mnuEditEvent(" + std::to_string(i) + ")", [this, i] { mnuEditEvent_Click(i); });
    OnCommand("mnuPlayersSupply", [this] { mnuPlayersSupply_Click(); });
    OnCommand("mnuPlayersTags(0)", [this] { mnuPlayersTags_Click(0); });
    OnCommand("mnuPlayersTags(1)", [this] { mnuPlayersTags_Click(1); });
    markup("mnuAnnoInsertTag", [](auto& c) { return c.AnnotatorTag(); });
    markup("mnuAnnoSingle", [](auto& c) { return c.SingleCommentAnnotator(); });
    markup("mnuStartPosPreset", [](auto& c) { return c.PresetPosition(); });
    markup("mnuDiagramsStatic(0)", [](auto& c) { return c.StaticDiagram(); });
    markup("mnuDiagramsStatic(1)", [](auto& c) { return c.CaptionedStaticDiagram(); });
    markup("mnuGameCaption", [](auto& c) { return c.GameCaption(); });
    markup("mnuColumn", [](auto& c) { return c.ColumnBreak(); });
    markup("mnuDiagramsSetup", [this](auto& c) {
        std::string pieces;
        try {
            pieces = rules_.PiecesFolder();
        } catch (const std::exception& e) {
            ReportError(e.what(), "Procedure mnuDiagramsSetup_Click, frmPgnEdit");
            // The error has been shown; an empty string makes Insert leave the text alone.
            return std::string();
        }
        return c.CaptionedDiagram(pieces);
    });
    // Not attached through markup because the focus has to return to the text, even when nothing
    // was inserted.
    OnCommand("mnuStartPosSetup", [this] {
        PgnMarkupCommands commands(dialogs);
        Insert(commands.StartPosition());
        rtbText->setFocus();
    });
}

QAction* frmPgnEdit::Item(const std::string& name) const {
    auto it = items_.find(name);
    return it == items_.end() ? nullptr : it->second;
}

// Throws when the name is not in kMenus, so a mismatch shows up as soon as an editor is built.
// Item, in contrast, answers nullptr for an unknown name.
void frmPgnEdit::OnCommand(const std::string& name, std::function<void()> handler) {
    connect(items_.at(name), &QAction::triggered, this, [handler = std::move(handler)] { handler(); });
}

// Gives nullptr while the editor is not inside an MDI frame.
QMdiSubWindow* frmPgnEdit::SubWindow() const { return qobject_cast<QMdiSubWindow*>(parentWidget()); }

// Life of the window

bool frmPgnEdit::Open(QMdiArea* area) {
    // Loaded before it joins the area: one that cannot load is never shown.
    if (!Form_Load()) return false;
    QMdiSubWindow* sub = area->addSubWindow(this);
    new MdiActivation(this, area, [this] { Form_Activate(); }, [this] { Form_Deactivate(); });
    show();
    // The designed size, widened so the whole menu bar shows, wholly inside the area.
    FitIntoArea(sub, QSize(542, 321).expandedTo(QSize(menuBar_->sizeHint().width(), 0)));
    return true;
}

bool frmPgnEdit::Form_Load() {
    // Stays false when the rules refuse or anything below throws; only the two complete paths set
    // it.
    bool loadedWhole = false;
    Trapped("Loading frmPgnEdit", [this, &loadedWhole] {
        const PgnEditorRules::Loaded loaded = rules_.Load();
        // Returns from the lambda only, leaving loadedWhole false.
        if (loaded.refused) return;
        Item("mnuPlayersTags(1)")->setEnabled(loaded.oneEventEnabled);
        QFont font("Courier New", 10);
        if (QFontInfo(font).family() != "Courier New") {
            // Without that font the system's fixed-width one keeps the columns of the text.
            font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
            font.setPointSize(10);
        }
        rtbText->setFont(font);
        if (!loaded.fileFound) {
            loadedWhole = true;   // an editor bound to no project, empty
            return;
        }
        // Without its backup the editor does not open: Restore would have nothing to bring back.
        rules_.TakeBackup();
        if (file_.Load(loaded.path)) ShowText();
        setWindowTitle(ToQt(loaded.caption));
        Item("mnuColumn")->setVisible(loaded.magazine);
        // Comes after the backup and the loading, so an exception in either leaves the project
        // without the open mark.
        rules_.MarkOpen();
        if (MainWindowServices* main = MainWindow()) {
            main->ShowButtons(rules_.FirstButton(), 8, true);
            main->UpdateMenu();
        }
        bPgnEditActive = true;
        loadedWhole = true;
    });
    return loadedWhole;
}

// Takes up again what Form_Load set, since another window may have been active in between. The
// buttons, bPgnEditActive and the main window's shortcuts are shared by all editors, so when the
// user moves from one editor to another, the old one's Form_Deactivate has to run before the new
// one's Form_Activate; otherwise it would undo the new one's state.
void frmPgnEdit::Form_Activate() {
    if (MainWindowServices* main = MainWindow(); main && rules_.FirstButton() > 0)
        main->ShowButtons(rules_.FirstButton(), 8, true);
    bPgnEditActive = true;
    GiveWayToOwnKeys(true);
}

void frmPgnEdit::Form_Deactivate() {
    Trapped("Procedure Form_Deactivate, frmPgnEdit", [this] {
        if (MainWindowServices* main = MainWindow(); main && rules_.FirstButton() > 0)
            main->ShowButtons(rules_.FirstButton(), 22, false);
        bPgnEditActive = false;
        GiveWayToOwnKeys(false);
    });
}

// While the editor is active its Ctrl+S saves the PGN file and its Ctrl+Q
// closes it: the main window's items let go of those keys, since two live
// actions with one key would trigger neither.
void frmPgnEdit::GiveWayToOwnKeys(bool mine) {
    MainWindowServices* main = MainWindow();
    // Repeated calls with the same value change nothing. Deactivation, closeEvent and the
    // destructor can therefore each give the keys back without knowing whether another did so
    // first.
    if (!main || mine == holdsKeys_) return;
    for (const char* name : kMainItemsGivingWay)
        if (QAction* item = main->Item(name))
            item->setShortcut(mine ? QKeySequence() : QKeySequence(ToQt(main->ItemShortcut(name))));
    holdsKeys_ = mine;
}

bool frmPgnEdit::QuerySave() {
    // Without edits, or without a project to save to, there is nothing to ask.
    if (!modified_ || rules_.Tag().empty()) return true;
    try {
        if (!rules_.QuerySave([this] { return Save(); })) return false;
        // Lowered even if the user chose not to save, so that the same edits are not asked about
        // twice, for example first by QuerySavePgnEditors and then by closeEvent. The next change
        // raises it again.
        modified_ = false;
        return true;
    } catch (const std::exception& e) {
        ReportError(e.what(), "Procedure mnuFilesSave, frmPgnEdit");
        // A failed save counts as a cancel, so the window stays open and the text is not lost.
        return false;
    }
}

void frmPgnEdit::closeEvent(QCloseEvent* event) {
    // A later close event passes straight through, without a second question or clean-up.
    if (closed_) {
        event->accept();
        return;
    }
    // At the program's end the question came before the projects' own.
    if (!bAppClosing && !QuerySave()) {
        event->ignore();
        return;
    }
    // An exception here must not keep the window open, nor leave the event handler. After one,
    // closed_ is still set and the destructor hands back the shortcuts if that step was not
    // reached.
    try {
        if (MainWindowServices* main = MainWindow(); main && rules_.FirstButton() > 0)
            main->ShowButtons(rules_.FirstButton(), 22, false);
        bPgnEditActive = false;
        rules_.Closed();
        GiveWayToOwnKeys(false);
        // The player dialog opened for this project goes with its editor. Tag() is read after
        // Closed(), so Closed() must leave it in place.
        frmPlayers::CloseForProject(rules_.Tag());
        if (MainWindowServices* main = MainWindow(); main && !bAppClosing) main->UpdateMenu();
    } catch (...) {
    }
    closed_ = true;
    event->accept();
}

void frmPgnEdit::mnuFileClose_Click() {
    // Closing the frame passes the close on to closeEvent here, so the question about unsaved text
    // is asked and a refusal keeps both open. Outside a frame the widget closes itself.
    if (QMdiSubWindow* sub = SubWindow())
        sub->close();
    else
        close();
}

// The file

void frmPgnEdit::ShowText() {
    // Filling the area sends textChanged, so the flag can be lowered only afterwards.
    file_.Show(*rtbText);
    modified_ = false;
}

bool frmPgnEdit::Save() {
    // Taken before saving, because the file's stamp afterwards describes the new bytes. The
    // project's index receives both.
    const FileStamp base = file_.Stamp();
    // The file object asks back through the lambda whether UTF-8 may be used. On false the edits
    // still count as unsaved and rules_ hears nothing.
    if (!file_.Save(rules_.FilePath(), *rtbText, [this] { return rules_.MaySaveAsUtf8(); })) return false;
    modified_ = false;
    // The project's index follows from the bytes written and what changed in them.
    WrittenText written{file_.Bytes(), file_.Stamp(), base, std::nullopt};
    // Without a known rewritten range, changed stays empty.
    if (const auto& r = file_.LastRewritten()) written.changed = ChangedBytes{r->from, r->oldEnd, r->newEnd};
    rules_.Saved(written);
    return true;
}

void frmPgnEdit::mnuFilesSave_Click() {
    // An empty tag means the editor belongs to no project and so has no file; the commands below
    // start with the same test.
    if (rules_.Tag().empty()) return;
    Trapped("Procedure mnuFilesSave, frmPgnEdit", [this] { Save(); });
}

void frmPgnEdit::mnuFileRevert_Click() {
    if (rules_.Tag().empty()) return;
    Trapped("Procedure mnuFileRevert_Click, frmPgnEdit", [this] {
        // Reads the file again and drops unsaved edits without asking. When Load returns false the
        // text and its flag stay as they are.
        if (file_.Load(rules_.FilePath())) ShowText();
    });
}

void frmPgnEdit::mnuFileRestore_Click() {
    if (rules_.Tag().empty()) return;
    Trapped("Procedure mnuFileRestore_Click, frmPgnEdit", [this] {
        // The file on disk is put back first and then read like any other. Restored() comes last,
        // so it is not called if reading throws.
        if (!rules_.RestoreFile()) return;
        if (file_.Load(rules_.FilePath())) ShowText();
        rules_.Restored();
    });
}

// Edit and the markup

void frmPgnEdit::Insert(const std::string& text) {
    // An empty result must not replace the selection, or a command that produced nothing would
    // delete the marked text.
    if (!text.empty()) rtbText->ReplaceSelection(ToQt(text));
}

// Index is the number in the mnuEditEvent names of kMenus.
void frmPgnEdit::mnuEditEvent_Click(int Index) {
    Trapped("Procedure mnuEditEvent_Click, frmPgnEdit", [this, Index] {
        switch (Index) {
        case 0: rtbText->CutToClipboard(); break;
        case 1: rtbText->CopyToClipboard(); break;
        case 2: rtbText->PasteFromClipboard(); break;
        case 3: {
            // The channels tell the input dialog how to behave and are emptied once it returns.
            // The search object lives on this stack frame, so showFind must not return while the
            // dialog still uses it.
            SetDialogChannels({.mode = "Find", .result = "pgn", .text = "Find", .prompt = "Find what:"});
            PlainTextSearch search(*rtbText);
            if (showFind) showFind(&search, this);
            ClearDialogChannels();
            break;
        }
        // Caught by Trapped and shown as an error box.
        default: throw KdError("Invalid procedure call or argument");
        }
    });
}

void frmPgnEdit::mnuPlayersSupply_Click() {
    try {
        if (rules_.Tag().empty()) return;
        // ShowSupply returns while its dialog is still open, so the mode is set only while that
        // dialog is created and shown. The catch clears it too, or a later dialog would find it.
        SetDialogChannels({.mode = "pgneditsupply"});
        frmPlayers::ShowSupply(rules_.Tag(), MainWindowWidget());
        ClearDialogChannels();
    } catch (const std::exception& e) {
        ClearDialogChannels();
        ReportError(e.what(), "Procedure mnuPlayersSupply_Click");
    }
}

void frmPgnEdit::mnuPlayersTags_Click(int Index) {
    if (rules_.Tag().empty()) return;
    // The positions in changes are bytes of exactly this copy, so the text area must still hold
    // the same text when they are applied. An empty list leaves the area, and so modified_,
    // untouched.
    const std::string text = FromQt(rtbText->PlainText());
    const TagEdits changes = rules_.PlayersTags(Index, text, showEventChooser);
    // Only the changed stretches go back: the rest of a large text, its
    // layout and the file's bytes behind it stay as they are.
    if (!changes.empty()) rtbText->ReplaceStretches(StretchesOf(text, changes));
}

// Asks the editors one after another and stops at the first refusal; those already answered stay
// saved or settled.
bool QuerySavePgnEditors(const std::string& key) {
    for (frmPgnEdit* editor : OpenEditors())
        if ((key.empty() || SameText(editor->Rules().Tag(), key)) && !editor->QuerySave()) return false;
    return true;
}

// Gives the main window two ways to make an editor: the first opens it in the MDI area, the second
// returns a loaded one, outside the area, to the caller. In the second the result of Form_Load is
// not passed on.
void RegisterPgnEditor() {
    RegisterMainDialog(
            "frmPgnEdit",
            [](QWidget*) {
                MainWindowServices* main = MainWindow();
                if (!main || !cWebPages) return;
                // An editor that cannot open (its box said why) leaves no window.
                auto opening = std::make_unique<frmPgnEdit>();
                if (!opening->Open(main->MdiArea())) return;
                // Once Open has succeeded the editor belongs to its MDI frame, so the smart
                // pointer has to let go. Before that it deletes an editor that failed to open.
                frmPgnEdit* editor = opening.release();
                if (QMdiSubWindow* sub = editor->SubWindow()) main->MdiArea()->setActiveSubWindow(sub);
                editor->rtbText->setFocus();
            },
            [](QWidget*) -> std::unique_ptr<QWidget> {
                auto editor = std::make_unique<frmPgnEdit>();
                editor->Form_Load();
                return editor;
            });
    RegisterPlayersDialog();
    // Unsaved PGN text is settled before the program closes.
    RegisterCloseQuery("frmPgnEdit", [] { return QuerySavePgnEditors(); });
    pgnTextServices().unloadPgnEditor = [](const std::string& key) {
        // Returns right after the first match, since closing may destroy the editor the list
        // points to. The result is false only when the close was refused, and true when the
        // project has no open editor.
        for (frmPgnEdit* editor : OpenEditors())
            if (SameText(editor->Rules().Tag(), key)) {
                QMdiSubWindow* sub = editor->SubWindow();
                return sub ? sub->close() : editor->close();
            }
        return true;
    };
}

/*
 * Binds the template editor's command items to the code that builds a template command and inserts
 * it into the text. An item either inserts a fixed text or runs a Commands method, which usually
 * opens a dialog, reads the answer from the shared dialog channels and passes it to a rule
 * function. A rule function may return a refusal, which is shown as a message instead of being
 * inserted. Exceptions from this work are caught in the handler set by ConnectTemplateCommands and
 * reported with the item's sentence.
 */
#include "template/TemplateCommandMenus.h"

#include "common/EditedTextFile.h"
#include "common/PlainTextArea.h"
#include "core/DialogChannels.h"
#include "core/FileDialogs.h"
#include "core/Files.h"
#include "core/KdError.h"
#include "core/SharedState.h"
#include "core/Urls.h"
#include "main/MainDialogs.h"
#include "platform/QtPlatform.h"
#include "project/PgnFiles.h"
#include "project/WebPages.h"
#include "styles/Magazine.h"
#include "template/frmHtmText.h"
#include "template/rules/TemplateCommands.h"

#include <QAction>
#include <QMenu>

#include <map>
#include <optional>
#include <stdexcept>

namespace {

// Throws instead of returning null, so the commands need no checks of their own; the item's
// handler turns the exception into a report. lActivePgn counts from 1.
Pgn& ActivePgn() {
    if (!cWebPages) throw std::runtime_error("No active project");
    PgnFiles* sources = cWebPages->Item(lActivePage).PgnFiles();
    if (!sources || lActivePgn < 1 || lActivePgn > sources->Count()) throw std::runtime_error("No PGN file");
    return sources->Item(lActivePgn);
}

// A value taken from the PGN file, as UTF-8: decoded as the file is.
std::string FromPgn(const Pgn& pgn, const std::string& value) {
    std::string file;
    // The value alone can mislead: the bytes C3 A9 are one letter in UTF-8 but two in
    // Windows-1252. So the whole file must be valid UTF-8 too before the value is kept as it is.
    // If the file cannot be loaded, the value's own form decides.
    if (EditedTextFile::IsUtf8(value) && (!LoadTextFile(pgn.FilePath(), file) || EditedTextFile::IsUtf8(file)))
        return value;
    return FromQt(EditedTextFile::FromWindows1252(value));
}

// Clears the dialog channels when a command ends, however it ends.
struct ChannelsCleared {
    // As a destructor it also runs on an early return or an exception. The Ask functions return
    // the answer as a string of its own, so it outlives the clearing.
    ~ChannelsCleared() { ClearDialogChannels(); }
};

// The game selector's answer for mode ("somegames", "overview", "Event").
std::string AskSelector(const std::string& mode) {
    // The request travels in the result channel, the same one the answer is read from once the
    // dialog has closed.
    SetDialogChannels({.mode = "WebPage", .result = mode});
    ShowMainDialog("frmPgnHandler", nullptr);
    return sDialogResult;
}

// The picker's answer; empty when cancelled.
std::string AskPicker(const char* form) {
    SetDialogChannels({});
    ShowMainDialog(form, nullptr);
    return sDialogResult;
}

class Commands {
public:
    explicit Commands(frmHtmText& editor) : editor_(editor) {}

    // Inserts what answer holds, or shows its refusal.
    void Apply(const CommandAnswer& answer) {
        // Either the refusal is shown or the command is inserted, not both.
        if (answer.refusal)
            platform().MsgBox(answer.refusal->text, MsgButtons::OK, answer.refusal->icon, answer.refusal->title);
        else
            Insert(answer.command);
    }
    void Insert(const std::string& command) {
        // An empty command leaves the text alone, which is how a cancelled diagram picker ends
        // without a change.
        if (!command.empty()) editor_.InsertCommand(ToQt(command));
    }

    void AllGamesInFile() {
        const size_t n = ActivePgn().GameNumbers().size();
        std::vector<int> all;
        // Uses positions from 1 to n, not the values in GameNumbers: three games give 1, 2, 3. A
        // file without games inserts nothing.
        for (size_t i = 1; i <= n; ++i) all.push_back(int(i));
        if (n > 0) Insert(GamesCommand("game", GameList(all)));
    }

    // The keyword goes into the command and the mode to the selector, so "game" and "static" can
    // share the "somegames" selection.
    void ChosenGames(const std::string& keyword, const std::string& mode) {
        ChannelsCleared cleared;
        const std::string list = AskSelector(mode);
        if (!list.empty()) Insert(GamesCommand(keyword, list));
    }

    // The event of a command, as the PGN file holds it; nullopt when cancelled.
    // A single event (an empty text too) is taken without asking.
    std::optional<std::string> ChooseEvent() {
        const TagValues& events = ActivePgn().EventList();
        if (events.empty()) throw std::runtime_error("The PGN file has no Event tag");
        // The optional is needed for this case: a single event with empty text is a real answer,
        // whereas an empty answer from the selector means cancelled.
        if (events.size() < 2) return std::string(events.front());
        std::string chosen = AskSelector("Event");
        if (chosen.empty()) return std::nullopt;
        return chosen;
    }

    void EventCommandOf(const std::string& keyword) {
        ChannelsCleared cleared;
        const std::optional<std::string> event = ChooseEvent();
        // The event becomes part of the template text, so it is converted to UTF-8 first.
        if (event) Apply(EventCommand(keyword, FromPgn(ActivePgn(), *event)));
    }

    void GamesOfOneEvent() {
        ChannelsCleared cleared;
        const std::optional<std::string> event = ChooseEvent();
        const Pgn& pgn = ActivePgn();
        if (!event || pgn.GameNumbers().empty()) return;
        // The event stays in the file's own encoding here, since it is passed along with the
        // events of that same file; converting it could spoil a match.
        Insert(GamesCommand("game", GameList(GamesOfEvent(pgn.GameEvents(), pgn.GameNumbers().size(), *event))));
    }

    void CrossCharacters() {
        Apply(CrossCharactersCommand(InputCrossChars(
            "Write the 4 different characters for win, loss, draw and blank (where a player lines up with his own name)",
            "")));
    }

    void MaxPlayers() {
        Apply(MaxPlayersCommand(InputCrossChars(
            std::string("Write the maximum number of players you want displayed in a crosstable ") +
                "from an open tournament (Swiss or Round Robin). All games must be in the pgn-file.",
            "")));
    }

    void Columns() {
        Apply(ColumnsCommand(InputCrossChars(
            "Write the number of columns (diagrams side by side) you want. Valid numbers are 1...8.", "")));
    }

    void NamePattern(const std::string& setting) {
        ChannelsCleared cleared;
        const std::string pattern = AskPicker("frmNamePattern");
        // With setting "namepattern" the command is built from "namepattern = " followed by the
        // chosen pattern.
        if (!pattern.empty()) Insert(SettingCommand(setting + " = " + pattern));
    }

    void PlayerTags() {
        ChannelsCleared cleared;
        const std::string tags = AskPicker("frmPlayerTags");
        if (!tags.empty()) Insert(SettingCommand("crosstags = " + tags));
    }

    void Datetime() {
        ChannelsCleared cleared;
        const std::string format = AskPicker("frmDateTime");
        if (!format.empty()) Insert(DatetimeCommand(format));
    }

    void InsertFile() {
        const Magazine& magazine = editor_.Rules().OwnMagazine();
        // The template's own folder is where the dialog starts, and it goes to InsertFileCommand
        // together with the chosen path and the template's name, so the rule can judge the choice
        // against them.
        const std::string folder = ReturnDir(magazine.HtmlTemplate());
        std::string chosen;
        ShowOpenFileDialog("File must be in " + folder, "insert", chosen, folder, "single");
        Apply(InsertFileCommand(folder, chosen, magazine.HtmlTemplateName()));
    }

    void StaticDiagram() {
        {
            ChannelsCleared cleared;
            const std::string diagram = AskPicker("frmDiagram");
            Insert(diagram);
        }
        // Outside the inner block, so the channels are cleared before the focus returns to the
        // text. This also runs after a cancel.
        editor_.rtbText->setFocus();
    }

private:
    frmHtmText& editor_;
};

}  // namespace

void ConnectTemplateCommands(frmHtmText& editor) {
    // Shared ownership, because the handlers run long after this function has returned. The work
    // functions hold just a reference to the object; the copy of the pointer in each handler keeps
    // it alive.
    auto commands = std::make_shared<Commands>(editor);
    Commands& c = *commands;
    // An item of TemplateCommandItems without fixed text needs an entry here. Otherwise the lookup
    // below throws while the menus are being connected, outside the handler's try block.
    const std::map<std::string, std::function<void()>> asking = {
        {"mnuFileInsertFile", [&c] { c.InsertFile(); }},
        {"mnuCrossInsert", [&c] { c.EventCommandOf("cross"); }},
        {"mnuCrossComCharacters", [&c] { c.CrossCharacters(); }},
        {"mnuCrossComNamePattern", [&c] { c.NamePattern("crossnamepattern"); }},
        {"mnuCrossComTags", [&c] { c.PlayerTags(); }},
        {"mnuCrossComMaxSwiss", [&c] { c.MaxPlayers(); }},
        {"mnuDatetime", [&c] { c.Datetime(); }},
        {"mnuGamesEvent", [&c] { c.EventCommandOf("event"); }},
        {"mnuGamesAll", [&c] { c.GamesOfOneEvent(); }},
        {"mnuAllGamesInFile", [&c] { c.AllGamesInFile(); }},
        {"mnuGamesSome", [&c] { c.ChosenGames("game", "somegames"); }},
        {"mnuGamesStatic", [&c] { c.ChosenGames("static", "somegames"); }},
        {"mnuGamesPlayerNamePattern", [&c] { c.NamePattern("namepattern"); }},
        {"mnuDiagramsStatic", [&c] { c.StaticDiagram(); }},
        {"mnuDiagramsOverview", [&c] { c.ChosenGames("overview", "overview"); }},
        {"mnuDiagramsOverviewCols", [&c] { c.Columns(); }},
    };
    for (const TemplateCommandItem& item : TemplateCommandItems()) {
        std::function<void()> work;
        if (item.fixedText)
            work = [&c, text = std::string(item.fixedText)] { c.Insert(text); };
        else
            work = asking.at(item.item);
        editor.OnCommand(item.item, [commands, work, sentence = std::string(item.sentence)] {
            // Nothing may escape into Qt's event handling, so errors such as a missing project or
            // PGN file end here.
            try {
                work();
            } catch (const std::exception& e) {
                ReportError(e.what(), sentence);
            }
        });
    }

    // The popup menu: each item runs its menu bar item.
    auto* popup = editor.findChild<QMenu*>("mnuR");
    std::map<std::string, QMenu*> menus;
    for (const TemplatePopupEntry& e : TemplatePopupTable()) {
        // A submenu must stand before its entries in the table, since at() throws for a parent
        // that has not been added yet.
        QMenu* parent = e.parent ? menus.at(e.parent) : popup;
        if (std::string(e.caption) == "-") {
            parent->addSeparator()->setObjectName(e.name);
        } else if (e.submenu) {
            QMenu* menu = parent->addMenu(e.caption);
            menu->setObjectName(e.name);
            menu->menuAction()->setObjectName(e.name);
            menus[e.name] = menu;
        } else {
            QAction* action = parent->addAction(e.caption);
            action->setObjectName(e.name);
            QAction* runs = editor.Item(e.runs);
            // Triggering the menu bar action reuses its handler and error report. With that action
            // as the context object, the connection ends when it is destroyed.
            QObject::connect(action, &QAction::triggered, runs, [runs] { runs->trigger(); });
        }
    }
}

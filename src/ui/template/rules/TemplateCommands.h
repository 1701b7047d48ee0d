#pragma once

#include "platform/Platform.h"
#include "project/TagValues.h"

#include <optional>
#include <string>
#include <vector>

// The converter's template commands: one-line HTML comments that the
// template editor puts into a magazine's template, and the checks made on
// the values the user gives them. Texts are UTF-8.

// One command item of the template editor's menu bar.
struct TemplateCommandItem {
    const char* item;        // the menu bar item's object name
    const char* sentence;    // its error box sentence; "" for the insertion's own
    const char* fixedText;   // the whole command for items that ask nothing, else nullptr
};

const std::vector<TemplateCommandItem>& TemplateCommandItems();
const TemplateCommandItem* FindTemplateCommand(const std::string& item);

// One entry of the popup menu mnuR, in menu order: an item that runs a menu
// bar item, a submenu or a separator (caption "-").
struct TemplatePopupEntry {
    const char* name;
    const char* caption;
    const char* parent;   // nullptr: directly in mnuR
    const char* runs;     // the menu bar item; nullptr for submenus and separators
    bool submenu = false;
};

const std::vector<TemplatePopupEntry>& TemplatePopupTable();

// Command texts, built by plain concatenation.
std::string GameList(const std::vector<int>& positions);            // 1,2,5
std::string GamesCommand(const std::string& keyword, const std::string& gameList);
std::string QuotedCommand(const std::string& keyword, const std::string& value);
std::string SettingCommand(const std::string& setting);             // "crosslink = on"
// answer: the date picker's keyword; "default" gives the empty format.
std::string DatetimeCommand(const std::string& answer);

// A message box that refuses what the user gave.
struct Refusal {
    std::string text;
    std::string title;
    MsgIcon icon = MsgIcon::Information;
};

// What a command makes of the user's values: the text to insert (empty:
// nothing), or the box that refuses them.
struct CommandAnswer {
    std::string command;
    std::optional<Refusal> refusal;
};

// The box for a value holding characters that would end its command early;
// nullopt when value holds none. what: "event name", "file name", ...
enum class CommandField { EventName, FileName, CrossCharacters, DiagramCaption, CaptionedDiagramCaption };
std::optional<Refusal> CheckCommandValue(const std::string& value, CommandField field);

// The event commands ("event", "cross") for an event name.
CommandAnswer EventCommand(const std::string& keyword, const std::string& eventName);
// The positions (from 1) of the games whose own event equals event exactly.
// Throws when the index is shorter than the game count or no game matches.
std::vector<int> GamesOfEvent(const TagValues& gameEvents, size_t gameCount,
                              const std::string& event);
// The crosstable characters as typed into the input box.
CommandAnswer CrossCharactersCommand(const std::string& typed);
// The largest number of players of a Swiss table; throws beyond 32 bits.
CommandAnswer MaxPlayersCommand(const std::string& typed);
// The number of columns of final position diagrams; throws beyond 32 bits.
CommandAnswer ColumnsCommand(const std::string& typed);
// The file chosen for "Insert File": folder is the template's folder,
// templateName the template's own file name.
CommandAnswer InsertFileCommand(const std::string& folder, const std::string& chosenPath,
                                const std::string& templateName);

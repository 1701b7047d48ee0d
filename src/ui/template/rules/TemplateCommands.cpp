/*
 * Holds the template editor's command tables and builds the command texts, which all share one
 * opener and one closer. A popup entry names a menu item, FindTemplateCommand finds that item, and
 * its text is either fixed in the table or composed by a builder from what the user typed or
 * chose. The builders that check input return a CommandAnswer with a command, a refusal to show,
 * or neither when there is nothing to do. Conditions the user is not asked to correct, such as a
 * number too large for 32 bits, are thrown instead.
 */
#include "template/rules/TemplateCommands.h"

#include "core/Files.h"
#include "common/NumberAnswers.h"

#include <climits>
#include <stdexcept>

namespace {

// Ends in a blank, and the closer starts with one, so builders add no spacing at either end.
const char kOpener[] = "<!-- vantrel ";
const char kCloser[] = " -->";

// Characters, not bytes, of a UTF-8 text.
size_t CharCount(const std::string& text) {
    size_t n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// The UTF-8 characters of text, one string each.
std::vector<std::string> Characters(const std::string& text) {
    std::vector<std::string> chars;
    for (unsigned char c : text) {
        // The test for an empty list covers text that begins with a continuation byte; without it
        // back() would be called on an empty vector.
        if ((c & 0xC0) != 0x80 || chars.empty())
            chars.emplace_back(1, char(c));
        else
            chars.back() += char(c);
    }
    return chars;
}

Refusal TryAgain(const std::string& text, const std::string& title, MsgIcon icon = MsgIcon::Exclamation) {
    return Refusal{text, title, icon};
}

// A typed whole number, rounded down; nullopt after a box; throws when it
// does not fit 32 bits.
std::optional<long long> TypedNumber(const std::string& typed, CommandAnswer& answer) {
    // The refusal travels through the caller's answer, so a caller that gets nullopt can return
    // that answer as it stands.
    if (!IsNumericText(typed)) {
        answer.refusal = TryAgain("It must be a number.", "Try Again");
        return std::nullopt;
    }
    const std::optional<long long> n = WholeNumber(typed);
    // The range test makes the result fit an int although it is carried as long long. Text that
    // passed as numeric but has no whole value here counts as an overflow too.
    if (!n || *n > INT_MAX || *n < INT_MIN) throw std::overflow_error("Overflow");
    return n;
}

}  // namespace

// Each row holds the menu item's name, the sentence for its error box and its fixed command text.
// A null text marks an item whose command depends on something more than the menu choice, so test
// for it before making a string of it.
const std::vector<TemplateCommandItem>& TemplateCommandItems() {
    static const std::vector<TemplateCommandItem> items = {
        {"mnuFileInsertFile", "Error inserting file, procedure mnuFileInsertFile", nullptr},
        {"mnuIndexGames", "", "<!-- vantrel gameindex -->"},
        {"mnuIndexOpening", "", "<!-- vantrel openindex -->"},
        {"mnuCrossInsert", "Error in procedure mnuCrossInsert_Click", nullptr},
        {"mnuCrossComGameLinksOn", "Error in mnuCrossComGameLinksOn", "<!-- vantrel command crosslink = on -->"},
        {"mnuCrossComGameLinksOff", "Error in mnuCrossComGameLinksOff", "<!-- vantrel command crosslink = off -->"},
        {"mnuCrossComTooltipsOn", "Error in mnuCrossComTooltipsOn_Click", "<!-- vantrel command tooltipcross = on -->"},
        {"mnuCrossComTooltipsOff", "Error in mnuCrossComTooltipsOff_Click",
         "<!-- vantrel command tooltipcross = off -->"},
        {"mnuCrossComCharacters", "Error in mnuCrossComCharacters", nullptr},
        {"mnuCrossComNamePattern", "Procedure mnuCrossComNamePattern_Click", nullptr},
        {"mnuCrossComTags", "Procedure mnuCrossComTags", nullptr},
        {"mnuCrossComMaxSwiss", "Error in mnuCrossComMaxSwiss", nullptr},
        {"mnuDatetime", "Error in procedure mnuDateTine_Click", nullptr},
        {"mnuGamesEvent", "Error in procedure mnuGamesEvent_Click", nullptr},
        {"mnuGamesAll", "Error in procedure mnuGamesAll_Click", nullptr},
        {"mnuAllGamesInFile", "Error in procedure mnuAllGamesInFile_Click", nullptr},
        {"mnuGamesSome", "Procedure mnuGamesSome_Click", nullptr},
        {"mnuGamesStatic", "Procedure mnuGamesStatic_Click", nullptr},
        {"mnuGamesLinebreaksOn", "Procedure mnuGamesLinebreaksOn_Click", "<!-- vantrel command linebreaks = on -->"},
        {"mnuGamesLinebreaksOff", "Procedure mnuGamesLinebreaksOff_Click", "<!-- vantrel command linebreaks = off -->"},
        {"mnuGamesFlagsOn", "Procedure mnuGamesFlagsOn_Click", "<!-- vantrel command flags = on -->"},
        {"mnuGamesFlagsOff", "Procedure mnuGamesFlagsOff_Click", "<!-- vantrel command flags = off -->"},
        {"mnuGamesGameInfoOn", "Procedure mnuGamesGameInfoOn_Click", "<!-- vantrel command pgnheader = on -->"},
        {"mnuGamesGameInfoOff", "Procedure mnuGamesGameInfoOff_Click", "<!-- vantrel command pgnheader = off -->"},
        {"mnuGamesGameInfoModeOn", "Procedure mnuGamesGameInfoModeOn_Click", "<!-- vantrel command gameinfomode = 1 -->"},
        {"mnuGamesGameInfoModeOff", "Procedure mnuGamesGameInfoModeOff_Click",
         "<!-- vantrel command gameinfomode = 0 -->"},
        {"mnuGamesTooltipOpeningsOn", "Procedure mnuGamesTooltipOpeningsOn_Click",
         "<!-- vantrel command tooltipopening = on -->"},
        {"mnuGamesTooltipOpeningsOff", "Procedure mnuGamesTooltipOpeningsOff_Click",
         "<!-- vantrel command tooltipopening = off -->"},
        {"mnuGamesShowIntroComment", "Procedure mnuGamesShowIntroComment_Click", "<!-- vantrel command introcom = on -->"},
        {"mnuGamesHideIntroComment", "Procedure mnuGamesHideIntroComment_Click",
         "<!-- vantrel command introcom = off -->"},
        {"mnuGamesSymbolsOn", "Procedure mnuGamesSymbolsOn_Click", "<!-- vantrel command symbolmethod = gif -->"},
        {"mnuGamesSymbolsOff", "Procedure mnuGamesSymbolsOff_Click", "<!-- vantrel command symbolmethod = text -->"},
        {"mnuGamesTooltipSymbolsOn", "Procedure mnuGamesTooltipSymbolsOn_Click", "<!-- vantrel command symtips = on -->"},
        {"mnuGamesTooltipSymbolsOf", "Procedure mnuGamesTooltipSymbolsOf_Click", "<!-- vantrel command symtips = off -->"},
        {"mnuGamesPlayerNamePattern", "Procedure mnuGamesPlayerNamePattern_Click", nullptr},
        {"mnuDiagramsStatic", "Procedure mnuDiagramStatic_Click", nullptr},
        {"mnuDiagramsOverview", "Procedure mnuDiagramsOverview_Click", nullptr},
        {"mnuDiagramsOverviewCols", "Procedure mnuDiagramsOverviewCols", nullptr},
    };
    return items;
}

// The comparison is exact, so names must be spelt as in the table. The pointer refers to a static
// table and stays valid; an unknown name gives nullptr, which the caller has to expect.
const TemplateCommandItem* FindTemplateCommand(const std::string& item) {
    for (const TemplateCommandItem& c : TemplateCommandItems())
        if (item == c.item) return &c;
    return nullptr;
}

// Each row holds the entry's own name, its caption, the parent entry (null at the top level) and
// the menu item it stands for. The rows ending in true have no item of their own and are named as
// parent by others; the rows captioned with a dash are separators. A parent stands before its
// children, so a menu can be built in one pass. The item names must match TemplateCommandItems
// letter for letter, as with mnuGamesTooltipSymbolsOf.
const std::vector<TemplatePopupEntry>& TemplatePopupTable() {
    static const std::vector<TemplatePopupEntry> table = {
        {"mnuRInsertFile", "Insert File (*.txt: *.htm)...", nullptr, "mnuFileInsertFile"},
        {"mnuRIndex", "Index", nullptr, nullptr, true},
        {"mnuRIndexGames", "Insert Game Index", "mnuRIndex", "mnuIndexGames"},
        {"mnuRIndexOpening", "Insert Opening Index", "mnuRIndex", "mnuIndexOpening"},
        {"mnuRbar1", "-", nullptr, nullptr},
        {"mnuRCrosstable", "Insert Crosstable", nullptr, "mnuCrossInsert"},
        {"mnuRCrossCommands", "Crosstable Commands", nullptr, nullptr, true},
        {"mnuRCrossGamelinksOn", "Link Results To Games ON", "mnuRCrossCommands", "mnuCrossComGameLinksOn"},
        {"mnuRCrossGamelinksOff", "Link Results To Games OFF", "mnuRCrossCommands", "mnuCrossComGameLinksOff"},
        {"mnuRCrossTooltipCrossOn", "Tooltip Game Results ON", "mnuRCrossCommands", "mnuCrossComTooltipsOn"},
        {"mnuRCrossTooltipCrossOff", "Tooltip Game Results OFF", "mnuRCrossCommands", "mnuCrossComTooltipsOff"},
        {"mnuRCrossCharacters", "Crosstable Characters (for results etc.)", "mnuRCrossCommands", "mnuCrossComCharacters"},
        {"mnuRCrossPlayerNamePattern", "Player Names Format...", "mnuRCrossCommands", "mnuCrossComNamePattern"},
        {"mnuRCrossTags", "Player Information Tags...", "mnuRCrossCommands", "mnuCrossComTags"},
        {"mnuRCrossMaxSwiss", "Max Numer Of Players In Swiss Table...", "mnuRCrossCommands", "mnuCrossComMaxSwiss"},
        {"mnuRbar2", "-", nullptr, nullptr},
        {"mnuRInsertDate", "Insert Datetime...", nullptr, "mnuDatetime"},
        {"mnuRbar3", "-", nullptr, nullptr},
        {"mnuRGames", "Insert Links To Dynamic Games", nullptr, nullptr, true},
        {"mnuRGamesEvent", "All Games One &Event (Html table)", "mnuRGames", "mnuGamesEvent"},
        {"mnuRGamesAll", "All Games One Event (not in table)", "mnuRGames", "mnuGamesAll"},
        {"mnuRAllGamesInFile", "All Games In Pgn File", "mnuRGames", "mnuAllGamesInFile"},
        {"mnuRGamesSome", "Some Games...", "mnuRGames", "mnuGamesSome"},
        {"mnuRGamesStatic", "Insert Static Game(s)...", nullptr, "mnuGamesStatic"},
        {"mnuRStaticGameCommands", "Static Game Commands", nullptr, nullptr, true},
        {"mnuRGamesLineBreaksOn", "Linebreaks In Pgn Text ON", "mnuRStaticGameCommands", "mnuGamesLinebreaksOn"},
        {"mnuRGamesLineBreaksOff", "Linebreaks In Pgn Text OFF", "mnuRStaticGameCommands", "mnuGamesLinebreaksOff"},
        {"mnuRGamesFlagsOn", "Flags (player's country) ON", "mnuRStaticGameCommands", "mnuGamesFlagsOn"},
        {"mnuRGamesFlagsOff", "Flags (player's country) OFF", "mnuRStaticGameCommands", "mnuGamesFlagsOff"},
        {"mnuRGamesGameInfoOn", "Game Information ON", "mnuRStaticGameCommands", "mnuGamesGameInfoOn"},
        {"mnuRGamesGameInfoOff", "Game Information OFF", "mnuRStaticGameCommands", "mnuGamesGameInfoOff"},
        {"mnuRGameInfoBoxOn", "Game Information Box ON", "mnuRStaticGameCommands", "mnuGamesGameInfoModeOn"},
        {"mnuRGameInfoBoxOff", "Game Information Box OFF", "mnuRStaticGameCommands", "mnuGamesGameInfoModeOff"},
        {"mnuRGamesTooltipOpeningsOn", "Tooltip Openings ON", "mnuRStaticGameCommands", "mnuGamesTooltipOpeningsOn"},
        {"mnuRGamesTooltipOpeningsOff", "Tooltip Openings OFF", "mnuRStaticGameCommands", "mnuGamesTooltipOpeningsOff"},
        {"mnuRGamesIntroOn", "Show Intro Comment", "mnuRStaticGameCommands", "mnuGamesShowIntroComment"},
        {"mnuRGamesIntroOff", "Hide Intro Comment", "mnuRStaticGameCommands", "mnuGamesHideIntroComment"},
        {"mnuRGamesSymbolsOn", "Commentary Symbols ON", "mnuRStaticGameCommands", "mnuGamesSymbolsOn"},
        {"mnuRGamesSymbolsOff", "Commentary Symbols OFF", "mnuRStaticGameCommands", "mnuGamesSymbolsOff"},
        {"mnuRGamesSymTipsOn", "Tooltip Commentary Symbols ON", "mnuRStaticGameCommands", "mnuGamesTooltipSymbolsOn"},
        {"mnuRGamesSymTipsOff", "Tooltip Commentary Symbols OFF", "mnuRStaticGameCommands", "mnuGamesTooltipSymbolsOf"},
        {"mnuRGamesPlayerNamePattern", "Player Names Format...", "mnuRStaticGameCommands", "mnuGamesPlayerNamePattern"},
        {"mnuRbar4", "-", nullptr, nullptr},
        {"mnuRDiagrams", "Insert Static Diagram...", nullptr, "mnuDiagramsStatic"},
        {"mnuRDiagramsFinalPos", "Final Position Selected Games...", nullptr, "mnuDiagramsOverview"},
        {"mnuRColumnsOverview", "Number Of Columns (final pos. diagrams)...", nullptr, "mnuDiagramsOverviewCols"},
    };
    return table;
}

std::string GameList(const std::vector<int>& positions) {
    std::string list;
    for (int p : positions) {
        // The comma goes in front of every number but the first, so 1, 4 and 7 give 1,4,7 and an
        // empty list gives empty text.
        if (!list.empty()) list += ',';
        list += std::to_string(p);
    }
    return list;
}

// The list goes in without quotes, in the comma form that GameList makes.
std::string GamesCommand(const std::string& keyword, const std::string& gameList) {
    return kOpener + keyword + " " + gameList + kCloser;
}

// The value goes in as it is, so it must have passed CheckCommandValue first. The keyword file
// with the value a.txt gives file "a.txt" between opener and closer.
std::string QuotedCommand(const std::string& keyword, const std::string& value) {
    return kOpener + keyword + " \"" + value + "\"" + kCloser;
}

// One operand must be a std::string, because two character arrays cannot be added.
std::string SettingCommand(const std::string& setting) { return kOpener + std::string("command ") + setting + kCloser; }

// The word default stands for no argument, so it gives the same command as an empty answer: the
// bare keyword.
std::string DatetimeCommand(const std::string& answer) {
    return kOpener + std::string("datetime ") + (answer == "default" ? std::string() : answer) + kCloser;
}

std::optional<Refusal> CheckCommandValue(const std::string& value, CommandField field) {
    // The converter reads no escape: these would end the command (or the
    // comment around it) early.
    struct Rule {
        CommandField field;
        const char* what;
        const char* list;
        // Each flag switches on one search of the value: for a double quote, for the closing mark
        // of an HTML comment, for a carriage return or line feed, and for a closing brace.
        bool quote, closer, lineBreak, brace;
    };
    // What is forbidden follows from where the value ends up. A diagram caption stands unquoted in
    // an HTML comment, so quotes pass but the closing mark does not. The captioned diagram puts
    // its caption in quotes inside a PGN comment in braces, so a quote or a closing brace would
    // end it. The list text must be kept in step with the flags, as it is what the user reads.
    static const Rule rules[] = {
        {CommandField::EventName, "event name", "\", --> and line breaks", true, true, true, false},
        {CommandField::FileName, "file name", "\", --> and line breaks", true, true, true, false},
        {CommandField::CrossCharacters, "crosstable characters", "\"", true, false, false, false},
        {CommandField::DiagramCaption, "caption", "-->", false, true, false, false},
        {CommandField::CaptionedDiagramCaption, "caption", "\" and }", true, false, false, true},
    };
    for (const Rule& r : rules) {
        if (r.field != field) continue;
        const bool bad = (r.quote && value.find('"') != std::string::npos) ||
                         (r.closer && value.find("-->") != std::string::npos) ||
                         (r.lineBreak && value.find_first_of("\r\n") != std::string::npos) ||
                         (r.brace && value.find('}') != std::string::npos);
        // The one rule for the field decides, so the loop ends here either way.
        if (!bad) return std::nullopt;
        return Refusal{std::string("The characters ") + r.list + " are not allowed in " + r.what,
                       "Character Not Allowed", MsgIcon::Information};
    }
    // A field without a rule accepts any value, so a new field needs its own row above.
    return std::nullopt;
}

CommandAnswer EventCommand(const std::string& keyword, const std::string& eventName) {
    CommandAnswer answer;
    answer.refusal = CheckCommandValue(eventName, CommandField::EventName);
    // The command is built after the check has passed, so an answer never holds both a command and
    // a refusal.
    if (!answer.refusal) answer.command = QuotedCommand(keyword, eventName);
    return answer;
}

std::vector<int> GamesOfEvent(const TagValues& gameEvents, size_t gameCount,
                              const std::string& event) {
    // Tested before the loop, which indexes without a check of its own. Values beyond gameCount
    // are ignored.
    if (gameEvents.size() < gameCount) throw std::out_of_range("Subscript out of range");
    std::vector<int> games;
    // Games are numbered from 1. With the events A, B, A and a count of 3, event A gives games 1
    // and 3.
    for (size_t i = 0; i < gameCount; ++i)
        if (gameEvents[i] == event) games.push_back(int(i + 1));
    // An event without games is an error rather than an empty result, so a caller never gets an
    // empty list to put into a command.
    if (games.empty()) throw std::invalid_argument("No game of the event \"" + event + "\" was found");
    return games;
}

CommandAnswer CrossCharactersCommand(const std::string& typed) {
    CommandAnswer answer;
    // Empty input gives an answer with neither command nor refusal, so nothing is inserted and no
    // box is due.
    if (typed.empty()) return answer;
    // Counted in characters, so four accented letters pass although they take eight bytes.
    const size_t n = CharCount(typed);
    if (n > 4) {
        answer.refusal = TryAgain("Only 4 characters allowed! Try again.", "Try again", MsgIcon::Information);
        return answer;
    }
    if (n < 4) {
        answer.refusal = TryAgain("Characters missing. Try again!", "Try Again!");
        return answer;
    }
    const std::vector<std::string> chars = Characters(typed);
    // Compares each character with those before it, six pairs in all; the count above guarantees
    // the indexes 0 to 3. In 10=0 the last character equals the second, so the text is refused.
    for (int i = 3; i >= 1; --i)
        for (int j = 0; j < i; ++j)
            if (chars[i] == chars[j]) {
                answer.refusal = TryAgain("Identical characters not allowed", "Try Again!");
                return answer;
            }
    // A double quote would end the quoted value early. The closing mark of a comment needs two
    // dashes, which the comparison above has already refused as identical.
    answer.refusal = CheckCommandValue(typed, CommandField::CrossCharacters);
    if (!answer.refusal) answer.command = SettingCommand("crosscharacters = \"" + typed + "\"");
    return answer;
}

CommandAnswer MaxPlayersCommand(const std::string& typed) {
    CommandAnswer answer;
    if (typed.empty()) return answer;
    const std::optional<long long> n = TypedNumber(typed, answer);
    // Covers two cases: a failed conversion, whose refusal is already in the answer, and a typed
    // 0, which quietly gives neither command nor refusal. The test for nullopt has to come first,
    // as n is read right after it.
    if (!n || *n == 0) return answer;
    if (*n < 0)
        answer.refusal = TryAgain("Valid numbers are 1-100", "Invalid Number", MsgIcon::Information);
    else
        answer.command = SettingCommand("maxswissplayers = " + std::to_string(*n));
    return answer;
}

CommandAnswer ColumnsCommand(const std::string& typed) {
    CommandAnswer answer;
    if (typed.empty()) return answer;
    const std::optional<long long> n = TypedNumber(typed, answer);
    // The refusal is already in the answer, and n must not be read without a value.
    if (!n) return answer;
    // Both ends are allowed, so 1 and 8 pass. A typed 0 gets the box here, whereas
    // MaxPlayersCommand passes over it in silence.
    if (*n < 1 || *n > 8)
        answer.refusal = TryAgain("Valid numbers are from 1 to 8", "Try Again!");
    else
        answer.command = SettingCommand("overviewcols = " + std::to_string(*n));
    return answer;
}

CommandAnswer InsertFileCommand(const std::string& folder, const std::string& chosenPath,
                                const std::string& templateName) {
    CommandAnswer answer;
    if (chosenPath.empty()) return answer;
    // The command carries the bare file name, so a file from another folder could not be told from
    // one beside the template. The folders are compared as text and must be written alike.
    if (ReturnDir(chosenPath) != folder) {
        answer.refusal = TryAgain("The file you want to insert must reside in the same folder as your Html template file.",
                                  "Ooops!", MsgIcon::Information);
        return answer;
    }
    // Three characters cover .html as tml and .htm as htm. A shorter path is compared whole, which
    // keeps substr in range. The comparison minds case, so a name ending in TXT is refused.
    const std::string last3 = chosenPath.size() >= 3 ? chosenPath.substr(chosenPath.size() - 3) : chosenPath;
    if (last3 != "tml" && last3 != "htm" && last3 != "txt") {
        answer.refusal = TryAgain("It must be either an Html or txt file", "Ooops!", MsgIcon::Information);
        return answer;
    }
    const size_t slash = chosenPath.rfind('/');
    const std::string name = slash == std::string::npos ? chosenPath : chosenPath.substr(slash + 1);
    // Comparing names is enough, because the folder test has already shown that both files lie in
    // the same place.
    if (name == templateName) {
        answer.refusal = TryAgain("You cannot insert your Html template file into itself!", "Invalid File Selection",
                                  MsgIcon::Critical);
        return answer;
    }
    // The name is checked without its folder, since the folder does not go into the command. For
    // notes.txt the result is the keyword file with the quoted name.
    answer.refusal = CheckCommandValue(name, CommandField::FileName);
    if (!answer.refusal) answer.command = QuotedCommand("file", name);
    return answer;
}

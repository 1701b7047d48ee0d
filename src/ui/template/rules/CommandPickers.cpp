/*
 * Holds the table that describes three small choice dialogs and turns what was chosen in one into
 * the keyword text of a command. A caller finds a form by name with FindPickerForm and gives it to
 * PickerAnswer with one flag for each choice, in the order of the table.
 */
#include "template/rules/CommandPickers.h"

namespace {

const char kNameTip[] = "How the players' names will be written";

}  // namespace

const std::vector<PickerForm>& PickerForms() {
    // Built at the first call and kept until the program ends, so pointers handed out by
    // FindPickerForm stay valid.
    static const std::vector<PickerForm> forms = {
        {"frmNamePattern", "Name pattern", nullptr, "", "frNamePattern", "Name pattern", nullptr, false, false,
         {{"optNamePattern_0", "Lindqvist, Martin J.", kNameTip, "full"},
          {"optNamePattern_1", "Martin J. Lindqvist", kNameTip, "firstlast"},
          {"optNamePattern_2", "Lindqvist, M.", kNameTip, "short"},
          {"optNamePattern_3", "M. Lindqvist", kNameTip, "initlast"},
          {"optNamePattern_4", "Lindqvist", kNameTip, "last"}},
         {0, 1, 2, 3, 4}},
        {"frmPlayerTags", "Player Info", "lblPlayerInfo", "Additional player info to be displayed in the crosstable",
         "frCrossTags", "", "Additional player info in table", true, false,
         {{"chkPlayerInfo_0", "Title", "Show player's title (GM, IM etc.)", "title"},
          {"chkPlayerInfo_1", "Elo rating", "Show player's ELO", "elo"},
          {"chkPlayerInfo_2", "Country", "Country", "country"}},
         {2, 1, 0}},
        {"frmDateTime", "Datetime", "lblDateTime", "Insert current date and time. Choose format:", "frDateTime", "",
         nullptr, false, true,
         {{"optDateTime_0", "Default (Mon May 26, 2003 5:55 PM)", nullptr, "default"},
          {"optDateTime_1", "European (26.05.2003, 17:55)", nullptr, "euro"},
          {"optDateTime_2", "UTC (Mon May 26, 2003 15:55 UTC)", nullptr, "utc"},
          {"optDateTime_3", "Euro UTC (26.05.2003, 15:55 UTC)", nullptr, "euro utc"}},
         {0, 1, 2, 3}},
    };
    return forms;
}

// The name has to match exactly, including case; an unknown one gives nullptr, which the caller
// must check before using PickerAnswer.
const PickerForm* FindPickerForm(const std::string& form) {
    for (const PickerForm& f : PickerForms())
        if (form == f.form) return &f;
    return nullptr;
}

std::string PickerAnswer(const PickerForm& form, const std::vector<bool>& chosen) {
    std::string answer;
    // Stops at the shorter of the two lists, so missing flags count as not chosen and extra ones
    // are ignored.
    for (size_t i = 0; i < form.choices.size() && i < chosen.size(); ++i) {
        if (!chosen[i]) continue;
        // Without ticks the first chosen entry is the whole answer: flags false, false, true on
        // frmNamePattern give "short".
        if (!form.ticks) return form.choices[i].keyword;
        // The comma goes before each keyword but the first, so title and country without elo give
        // "title,country".
        if (!answer.empty()) answer += ',';
        answer += form.choices[i].keyword;
    }
    // With nothing chosen, a form with ticks answers an empty text, and another falls back to its
    // first choice, such as "full" for the name pattern. That needs at least one choice in the
    // form.
    return form.ticks ? answer : form.choices.front().keyword;
}

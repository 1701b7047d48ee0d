#pragma once

#include <string>

// The game link information dialog without its window: which details of a
// game follow the player names in a magazine's links to its games. Ten
// coupled boxes: eight details, "All" and "None".
class GamelinkInfo {
public:
    static constexpr int kDetails = 8;
    static constexpr int kAll = 8;
    static constexpr int kNone = 9;
    static const char* const kKeywords[10];

    struct Form {
        bool checked[10] = {};   // chkInfo 0 to 9
        bool allEnabled = true;
    };

    // Fills the form from the active style. Throws on failure.
    void Load();
    // A click on box, after the box has its new mark.
    void Click(int box);
    // Stores the setting; the dialog may close.
    bool Ok();

    // The keyword text with sTxt added after ", " (sTxt alone when empty).
    std::string Concat(const std::string& sTxt) const;
    // Whether sTxt occurs in the keyword text, letter case aside.
    bool bIntext(const std::string& sTxt) const;

    Form form;

private:
    void Check(int box);

    std::string text_;
    bool busy_ = false;
};

#pragma once

#include <string>

// The crosstable settings dialog without its window: how names are written,
// the player details, the four table characters, the player limit of a Swiss
// table, result tooltips and, on a magazine page, results as game links.
class CrossTable {
public:
    static constexpr const char* kDefaultCharacters = "10\u00bdx";

    struct Form {
        int namePattern = -1;         // optNamePattern 0 to 4
        bool playerInfo[3] = {};      // chkPlayerInfo: title, elo, country
        std::string characters;       // txtCrossCharacters
        std::string maxSwiss;         // txtMaxSwiss
        bool toolTips = false;        // chkToolTips
        bool gameLink = false;        // chkGameLink
        bool gameLinkShown = false;   // frGamelinks
        std::string info;             // lblInfo at rest
    };

    // Fills the form from the active style. Throws on failure.
    void Load();
    // What the player limit box keeps of text (an out-of-range number is refused).
    std::string MaxSwissChanged(const std::string& text);
    // What the table characters box keeps of text.
    static std::string CharactersChanged(const std::string& text);
    // Checks and stores; true when the dialog may close.
    bool Ok();

    Form form;
};

// The number a text begins with, decimals included (0 when none).
double LeadingNumber(const std::string& text);

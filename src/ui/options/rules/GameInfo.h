#pragma once

#include <string>
#include <vector>

// The game information dialog without its window: whether and how game
// information is shown, players' names above the game and in the drop-down
// list of games, country flags and the classification of openings from an
// ECO file. On a magazine pair OK writes both pages.
class GameInfo {
public:
    struct Form {
        bool pgnHeader = false;                    // chkPgnHeader
        bool gameInfoMode = false, gameInfoModeEnabled = true;
        int namePattern = -1;                      // optNamePattern, -1: none selected
        bool namePatternEnabled = true;
        int dbNamePattern = -1;                    // optDbNamePattern
        bool dbTags[2] = {};                       // chkDbTags 1 (result) and 2 (eco)
        bool dbEnabled = true;                     // the drop-down list's options and tag boxes
        bool dbFrameEnabled = true;                // frDbNamePattern
        bool flags = false, flagsEnabled = true;   // chkFlags
        std::string flagUrl;                       // txtFlagUrl
        bool flagUrlEnabled = true;                // txtFlagUrl and imgFlagBrowse
        bool flagUrlGrey = false;                  // txtFlagUrl with the dialog's grey
        bool classify = false, classifyEnabled = true;
        std::vector<std::string> ecoFiles;         // cboEcoFile's entries
        int ecoFile = -1;                          // the entry shown
        bool ecoEnabled = true;
        int opening = -1;                          // optOpening 0 or 1
        bool openingEnabled = true;
        std::string ecoLabel;                      // lblEcoFile
        std::string help;                          // lblHelp
    };

    // Fills the form from the active style. Throws on failure (loading stops there).
    void Load();
    void ClickPgnHeader();
    void ClickGameInfoMode();
    void ClickFlags();
    void ClickClassify();
    // Checks and stores; true when the dialog may close.
    bool Ok();

    Form form;

private:
    void InitNamePattern();
    void InitDbNamePattern();
    void InitEco();
    void FillEcoArray(const std::string& folder, bool merge);
    void SuppressDropDownList();
    void SuppressOptions();
    void EnableFlagUrl(bool on);
    void Store() const;
    bool Kind(std::initializer_list<const char*> kinds) const;

    bool info_ = false;          // game information is on
    bool namePatternSet_ = false;
    bool showFlags_ = false;
    bool classifying_ = false;
    bool ecoList_ = false;
    std::string pgnFolder_, vantrelFolder_;
    std::string missingEco_;     // a stored ECO file found in neither folder
};

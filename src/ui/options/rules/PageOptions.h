#pragma once

#include <string>

// The page title and PGN link dialog without its window: what the window
// shows, what a click on an option changes, and what OK checks and stores
// in the active style (titletype, titletext, pgnlink, pgnurl).
class PageOptions {
public:
    // What the window shows. -1: no option of the group selected.
    struct Form {
        bool viewerPage = false;   // a game viewer page: every control disabled
        int title = -1;            // optTitle 0..4
        int link = -1;             // optPgnLink 0..2
        std::string pageTitle;     // txtPageTitle
        bool pageTitleEnabled = false;
        std::string pgnUrl;        // txtPgnUrl
        bool pgnUrlEnabled = false;
        std::string imageInfo;     // lblImageInfo
    };

    static const char* const kTitleKeywords[5];
    // The note under the link options while the image link is chosen.
    static const char* const kImageInfo;

    // Fills the form from the active style. Throws on failure.
    void Load();
    // A click on optTitle index / optPgnLink index.
    void ClickTitle(int index);
    void ClickPgnLink(int index);
    // Checks and stores; true when the dialog may close.
    bool Ok();

    Form form;

private:
    std::string keyword_;   // the title keyword; empty until an option is selected
    int linkKind_ = 0;
};

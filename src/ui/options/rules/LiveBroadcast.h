#pragma once

#include <string>

class MenuTarget;

// The live broadcast dialog without its window: whether the page refreshes
// itself while games are played, and how often.
class LiveBroadcast {
public:
    struct Form {
        bool live = false;            // chkLivePage
        bool liveEnabled = true;
        std::string liveTip;
        std::string interval;         // txtRefreshTime
        bool intervalEnabled = true;
    };

    // Fills the form from the active style. Throws on failure.
    void Load();
    // A click on chkLivePage, after the box has its new mark.
    void ClickLive();
    // Checks and stores; true when the dialog may close.
    bool Ok();
    // The help page for a release of the help button (right: the manual's).
    std::string HelpPage(bool right) const;

    // The main window's menu items that OK sets; none in tests that leave it out.
    MenuTarget* menu = nullptr;
    Form form;

private:
    bool LiveOnly() const;
};

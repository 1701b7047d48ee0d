#pragma once

#include <string>

// The redirect page dialog without its window: the local page that visitors
// with Netscape 4 are sent to, and its address relative to the HTML folder
// (ns4redirect).
class Redirect {
public:
    // Fills the box from the active style. Throws on failure.
    void Load();
    // The browse image: picks the page with the open-file dialog.
    void ClickBrowse();
    // Stores; true when the dialog may close.
    bool Ok();

    std::string box;   // txtRedirect

private:
    std::string atOpening_;
};

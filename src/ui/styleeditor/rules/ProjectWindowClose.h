#pragma once

#include <functional>
#include <string>

// What happens when a project's stylesheet window closes: the questions
// whether to process and save the project and whether to keep the style's
// changes, then the removal of the project and its style. The window hands in
// what it needs done to the windows around it.
class ProjectWindowClose {
public:
    // Closes the PGN editor window of the project with this key; false when
    // the user cancelled, and the project stays open.
    std::function<bool(const std::string& pageKey)> unloadPgnEditor;
    // Asks about the unsaved text of a magazine's template editor; false
    // when the user cancelled.
    std::function<bool(const std::string& pageKey)> querySaveTemplate;
    // Hides the CSS text window (called only while it is loaded).
    std::function<void()> hideCssBar;
    // Unloads the preview window (called only while it is loaded).
    std::function<void()> unloadPreview;
    // Closes the other window of a magazine pair, or ends the pair.
    std::function<void()> unloadMagPartner;
    std::function<void()> updateMenu;

    // Closes the window with this caption. False when the user cancelled: the
    // window stays open.
    bool Run(const std::string& caption);

private:
    bool Close(const std::string& caption);
};

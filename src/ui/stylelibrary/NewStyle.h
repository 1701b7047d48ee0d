#pragma once

#include <functional>
#include <string>

class AppWindow;

// What the new-style dialog does: save the active project's style under a
// new name, or edit the active style's description.
class NewStyle {
public:
    enum class Mode { SaveAsNew, EditDescription, Other };

    // Takes the mode from sDialogMode.
    NewStyle();

    Mode DialogMode() const { return mode_; }
    // The window's caption; empty in an unknown mode.
    std::string Caption() const;
    // The description the box starts with: the active style's.
    std::string StartDescription() const;
    bool ShowsName() const { return mode_ != Mode::EditDescription; }

    // OK with the two boxes' texts. True when the dialog closes.
    bool Ok(const std::string& name, const std::string& description);

    // Turns the active style into a new catalogue style named name (stored in
    // lower case). Sets bAbort when the name is taken.
    void SaveAsNewStyle(const std::string& name, const std::string& description);

    // Gives the project's stylesheet window its new caption, by which the
    // other windows find it. The dialog supplies it; without it nothing is retitled.
    std::function<void(AppWindow&, const std::string&)> retitle;

private:
    Mode mode_;
};

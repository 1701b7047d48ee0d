#pragma once

#include "StyleSelector.h"

#include <optional>
#include <string>
#include <vector>

// What the style list dialog does in each of its modes: which styles or
// library stylesheets it offers, and what OK and Cancel do. The dialog itself
// only moves values between its controls and this class.
class StyleList {
public:
    enum class Mode { SelectStyle, DeleteStyles, CrossStylesheet, IframeStylesheet, Unknown };

    // Takes the mode from sDialogMode; an empty mode counts as "Select Style".
    StyleList();

    Mode ListMode() const { return mode_; }
    const std::string& Caption() const { return caption_; }

    // Fills the entries. False when the dialog is not to be shown at all
    // (no style to offer, or a failure, each after its box).
    bool Load();
    const std::vector<std::string>& Entries() const { return entries_; }

    bool IsStylesheetMode() const;
    bool ShowsImport() const;

    struct Details {
        std::string description;
        std::string htmlTypeCaption;   // "Htmltype: " and the page kind
    };
    // What a click on a style entry shows; nullopt in the stylesheet modes
    // and after a failure (reported in a box).
    std::optional<Details> Describe(const std::string& entry) const;

    // OK with the chosen entry (empty: none, which a box says). True when
    // the dialog closes.
    bool Ok(const std::string& entry, const std::string& description, bool& importTicked);
    // Cancel and the window's close box. True when the dialog closes.
    bool Cancel();

    // The help page for a released mouse button over the help button.
    std::string HelpPage(bool rightButton) const;
    // The help page of the "Import stylesheet" box.
    std::string ImportHelpPage() const;

    const std::string& ImportPath() const { return selector_.ImportPath(); }

private:
    void LoadStyles();
    std::string NothingChosenText() const;
    void RestoreCursor();
    Mode mode_;
    std::string caption_;
    std::vector<std::string> entries_;
    StyleSelector selector_;
    bool cursorRestored_ = false;
};

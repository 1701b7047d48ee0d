#pragma once

#include "styleeditor/rules/CssRuleDialog.h"

#include <functional>
#include <string>

// What the background dialog does with the selected rule: a background colour
// or a background image (a local file, written as a URL relative to the
// page's CSS folder) with its attachment, repeat and position. OK writes only
// what changed. For the body rule of a sheet the style also records the
// image's local path.
class CssBackgroundEdit : public CssRuleDialog {
public:
    static constexpr const char* kPageMode = "Select Page Background Image";
    static constexpr const char* kElementMode = "Select Element Background Image";
    static constexpr int kVerticalDefault = 3;     // top, center, bottom, default
    static constexpr int kHorizontalDefault = 2;   // left, right, default

    struct Values {
        std::string attachment;
        std::string repeat;
        int vertical = -1;     // -1: no button selected
        int horizontal = -1;
    };

    // Loads the rule and puts the image mode into sDialogMode.
    CssBackgroundEdit();

    static const std::vector<std::string>& Attachments();
    static const std::vector<std::string>& Repeats();
    static std::string ColorHelp();
    static std::string ImageHelp();

    const std::string& Mode() const { return mode_; }
    const Values& Loaded() const { return loaded_; }
    bool DeleteColorEnabled() const { return !chosenColor_.empty(); }
    bool DeleteImageEnabled() const;
    // Attachment, repeat and the position buttons.
    bool ImageControlsEnabled() const { return !chosenPath_.empty(); }

    // Select Color: the colour dialog in the image mode.
    void SelectColor();
    // Select Image: the image picker; a new image gives unselected position
    // groups their Default button.
    void SelectImage(Values& now);
    void DeleteColor() { chosenColor_.clear(); }
    // Remove Image Reference: the position buttons are unselected.
    void RemoveImage(Values& now);

    // OK; false when it failed and the dialog stays open.
    bool Ok(const Values& now);
    void Cancel();

    // Opens the image picker (sDialogMode: the mode; sChosenPath: in and out).
    static std::function<void()> showImagePicker;

private:
    void RecordStylePath(const std::string& path);

    std::string mode_;
    std::string chosenColor_, colorAtLoad_;
    std::string chosenPath_, pathAtLoad_;
    std::string positionAtLoad_;
    bool imageChosenOrRemoved_ = false;
    Values loaded_;
};

// The relative URL of an image as it can stand inside URL( ) in a
// stylesheet: blanks, quotes, parentheses, backslashes, "%", ";", braces and
// control characters percent-encoded.
std::string CssUrlText(const std::string& relativeUrl);

#pragma once

#include "core/CommonDialog.h"

#include <optional>
#include <string>
#include <vector>

// What the colour dialog does: it takes its caption from sDialogMode and its
// start colour from sColor, checks the colour box's text at every change
// (typed, pasted or dropped), and answers in sColor (and, in the text-colour
// mode, in iColorRed, iColorGreen and iColorBlue). Cancel changes nothing.
class ColorChoice {
public:
    static constexpr const char* kTextColorMode = "Select Text Color";

    // What the text check made of the box's text.
    struct Checked {
        std::string text;          // the text the box is to show
        bool caretToEnd = false;   // characters were removed: the caret goes to the end
        bool okEnabled = false;
        int listIndex = -1;        // the colour name's place in the list, or -1
    };

    // Reads sDialogMode and sColor.
    ColorChoice();

    // The caption; empty when sDialogMode was empty.
    const std::string& Caption() const { return caption_; }
    // The 140 colour names in alphabetical order.
    const std::vector<std::string>& Names() const { return names_; }
    // The text the colour box starts with.
    std::string StartText() const;

    // Runs on every change of the box's text and when a name is picked. The
    // characters that came in with the change (a typed key, a pasted or
    // dropped text) and do not belong where they stand are taken out again.
    Checked CheckText(const std::string& text);

    // The red, green and blue parts of the last accepted colour (black until one is).
    int Red() const { return red_; }
    int Green() const { return green_; }
    int Blue() const { return blue_; }

    // The system colour dialog: the "#RRGGBB" text of the colour chosen
    // there, nothing when it was cancelled.
    std::optional<std::string> Palette();

    // OK with the box's text.
    void Ok(const std::string& text) const;

private:
    // The check of text, into which came brought new characters.
    Checked Check(const std::string& text, const std::string& came);

    std::string caption_;
    std::string startColor_;
    std::vector<std::string> names_;
    // What the box showed after the last check: the start text at first,
    // which is offered back as it stands.
    std::string shown_;
    int red_ = 0, green_ = 0, blue_ = 0;
    cCommonDialog palette_;
};

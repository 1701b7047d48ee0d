#pragma once

#include <string>
#include <vector>

// How the CSS property dialogs show a CSS length in a number box and a unit
// box, and join the two again.

// The unit lists' entries: "pt", "px", "em", "%", "pc", "cm", "mm", "in".
const std::vector<std::string>& CssUnits();

struct LengthBoxes {
    std::string number;
    std::string unit;
    bool operator==(const LengthBoxes&) const = default;
};

// A value beginning with a digit shows its leading number in its shortest
// form ("1.50em" shows 1.5) and its unit; anything else shows empty boxes.
LengthBoxes ShowLength(const std::string& value);
// Like ShowLength, but a value not beginning with a digit (a keyword) stands
// in the number box as it is.
LengthBoxes ShowLengthOrWord(const std::string& value);

// True for digits with at most one "." among them ("12", "1.5", ".5").
bool IsCssNumber(const std::string& text);

// What OK writes: "" for an empty number box, else the number box's text
// followed by the unit box's text.
std::string JoinLength(const LengthBoxes& boxes);
// Like JoinLength, but the unit only follows a number; any other text (a
// keyword, or a value typed with its unit) stands alone.
std::string JoinLengthOrWord(const LengthBoxes& boxes);

// One length property as a dialog edits it. A stored value that the boxes
// cannot show as it is (auto, -2px, .5em, 12PT, 0 auto) survives an OK that
// leaves both boxes as loading filled them.
class LengthField {
public:
    // wordInNumberBox: keywords stand in the number box (font size, border widths).
    LengthField(const std::string& stored, bool wordInNumberBox);

    const LengthBoxes& Loaded() const { return loaded_; }
    bool Touched(const LengthBoxes& now) const { return now != loaded_; }
    // The value to write for the boxes as they are at OK.
    std::string Value(const LengthBoxes& now) const;

private:
    std::string stored_;
    bool words_;
    LengthBoxes loaded_;
};

// Removes what would end or break a declaration in the written stylesheet:
// "{", "}", ";", the "*" of "/*", and control characters.
std::string CssSafeText(const std::string& text);

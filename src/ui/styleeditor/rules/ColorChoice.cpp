/*
 * Checks the text of a colour box as it is typed and keeps the red, green and blue parts of the
 * last complete colour. CheckText() compares the text with shown_, the text it last let through,
 * so that only newly entered characters are filtered. Palette() gets a colour from the system
 * dialog instead, and Ok() hands the result back through the shared colour variables, one of which
 * also supplied the start value.
 */
#include "styleeditor/rules/ColorChoice.h"

#include "core/Colors.h"
#include "core/SharedState.h"
#include "core/Text.h"
#include "platform/Platform.h"

#include <algorithm>
#include <cctype>

namespace {

bool IsLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool IsHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// Removes every c (either case) from text, from position from on.
void RemoveEvery(std::string& text, char c, size_t from = 0) {
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::string kept = text.substr(0, from);
    for (size_t i = from; i < text.size(); ++i)
        if (text[i] != lower && text[i] != upper) kept += text[i];
    text = kept;
}

// The characters of now that were not in before: what lies between the
// longest common start and the longest common end of the two.
std::string CameIn(const std::string& before, const std::string& now) {
    size_t start = 0;
    while (start < before.size() && start < now.size() && before[start] == now[start]) ++start;
    // The end may not reach into the common start: from aa to aaa the start takes 2, the end 0,
    // and one a came in.
    size_t end = 0;
    while (end < before.size() - start && end < now.size() - start &&
           before[before.size() - 1 - end] == now[now.size() - 1 - end])
        ++end;
    return now.substr(start, now.size() - start - end);
}

}  // namespace

ColorChoice::ColorChoice() : caption_(sDialogMode), startColor_(sColor) {
    if (sColorNames.empty() || sColorNames[0].empty()) InitColorNames();
    for (int i = 0; i < 140; ++i) names_.push_back(sColorNames[static_cast<size_t>(i)]);
    // Comes last, since StartText() looks through names_.
    shown_ = StartText();
}

std::string ColorChoice::StartText() const {
    for (const std::string& name : names_)
        if (SameText(name, startColor_)) return startColor_;
    // Six bare digits are taken as a hexadecimal colour.
    return startColor_.size() == 6 ? "#" + startColor_ : startColor_;
}

ColorChoice::Checked ColorChoice::CheckText(const std::string& text) {
    Checked c = Check(text, CameIn(shown_, text));
    // The cleaned text is stored, not the typed one. With #12 shown and #1g2 typed, g came in, and
    // #12 is returned and kept for the next comparison.
    shown_ = c.text;
    return c;
}

ColorChoice::Checked ColorChoice::Check(const std::string& text, const std::string& came) {
    Checked c;
    c.text = text;
    if (c.text.empty()) return c;
    // A colour text starts with a letter or "#".
    if (c.text.size() == 1 && !IsLetter(c.text[0]) && c.text[0] != '#' && came == c.text) {
        c.text.clear();
        return c;
    }
    std::string hex;
    if (c.text[0] != '#') {
        // A name takes letters only.
        for (char k : came)
            if (!IsLetter(k)) {
                RemoveEvery(c.text, k);
                c.caretToEnd = true;
            }
        for (size_t i = 0; i < names_.size(); ++i)
            if (SameText(names_[i], c.text)) c.listIndex = static_cast<int>(i);
        if (c.listIndex < 0) return c;
        hex = ColorNameHex(c.listIndex);
    } else {
        // After "#" hexadecimal digits only, six of them.
        for (char k : came)
            if (!IsHex(k)) {
                // Starting at 1 spares the leading "#", which counts as newly entered itself when
                // first typed or pasted.
                RemoveEvery(c.text, k, 1);
                c.caretToEnd = true;
            }
        if (c.text.size() > 7) c.text.resize(7);
        if (c.text.size() < 7) return c;
        hex = c.text.substr(1);
        // A text that was there before (the start colour) may hold others.
        if (!std::all_of(hex.begin(), hex.end(), IsHex)) return c;
    }
    // Reached only with a full colour; the earlier returns leave the old parts standing. #ff8000
    // gives 255, 128 and 0.
    red_ = HexPairToByte(hex.substr(0, 2));
    green_ = HexPairToByte(hex.substr(2, 2));
    blue_ = HexPairToByte(hex.substr(4, 2));
    c.okEnabled = true;
    return c;
}

std::optional<std::string> ColorChoice::Palette() {
    try {
        palette_.SetFlags(256);
        palette_.SetCancelError(true);
        palette_.ShowColor();
        return ColorToHex(SwapRedBlue(palette_.Color()));
    } catch (const CommonDialogError& e) {
        // Cancelling also arrives as an error, because SetCancelError() asks for it, and is not
        // reported. The caller gets an empty result for that and for a real failure alike.
        if (e.Number() != cCommonDialog::kCancelErrorNumber)
            platform().MsgBox(std::string("Error: ") + e.what(), MsgButtons::OK, MsgIcon::None, "Kordane");
    } catch (const std::exception& e) {
        platform().MsgBox(std::string("Error: ") + e.what(), MsgButtons::OK, MsgIcon::None, "Kordane");
    }
    return std::nullopt;
}

void ColorChoice::Ok(const std::string& text) const {
    sColor = text;
    // The three parts go out only when the dialog was opened in the text colour mode; sColor is
    // set in either case.
    if (SameText(caption_, kTextColorMode)) {
        iColorRed = red_;
        iColorGreen = green_;
        iColorBlue = blue_;
    }
}

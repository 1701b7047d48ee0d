/*
 * Splits a CSS length into number and unit boxes and joins them again. LengthField ties the two
 * directions together: it keeps the stored text beside the boxes made from it, so that Value can
 * tell an edit from an untouched field and avoid losing what the boxes do not show. CssSafeText is
 * a separate filter for text going into a declaration.
 */
#include "styleeditor/rules/CssLength.h"

#include "core/Urls.h"

#include <cctype>

namespace {

// The cast matters because isdigit is undefined for negative char values, which non-ASCII bytes
// can have.
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool StartsWithDigit(const std::string& s) { return !s.empty() && IsDigit(s[0]); }

// The length of the number a value begins with: digits, optionally "." and more digits.
size_t LeadingNumberLength(const std::string& value) {
    size_t i = 0;
    while (i < value.size() && IsDigit(value[i])) ++i;
    // A "." counts only after a digit, but needs none behind it: "12.px" gives 3, ".5em" gives 0
    // and "1.2.3" gives 3.
    if (i > 0 && i < value.size() && value[i] == '.') {
        ++i;
        while (i < value.size() && IsDigit(value[i])) ++i;
    }
    return i;
}

// "007.50" as "7.5", "12." as "12".
std::string Shortest(const std::string& number) {
    const size_t dot = number.find('.');
    std::string whole = number.substr(0, dot);
    std::string fraction = dot == std::string::npos ? std::string() : number.substr(dot + 1);
    // Keeps at least one digit: for "000" nothing but zeros is found, and the limit of size - 1
    // leaves "0".
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size() - 1));
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    return fraction.empty() ? whole : whole + "." + fraction;
}

}  // namespace

const std::vector<std::string>& CssUnits() {
    static const std::vector<std::string> units = {"pt", "px", "em", "%", "pc", "cm", "mm", "in"};
    return units;
}

LengthBoxes ShowLength(const std::string& value) {
    if (!StartsWithDigit(value)) return {};
    return {Shortest(value.substr(0, LeadingNumberLength(value))), GetCssUnit(value)};
}

LengthBoxes ShowLengthOrWord(const std::string& value) {
    if (!StartsWithDigit(value)) return {value, std::string()};
    return ShowLength(value);
}

// A digit is required, so "" and "." fail, while "5." passes. Signs and blanks fail too.
bool IsCssNumber(const std::string& text) {
    size_t digits = 0, dots = 0;
    for (char c : text) {
        if (IsDigit(c))
            ++digits;
        else if (c == '.')
            ++dots;
        else
            return false;
    }
    return digits > 0 && dots <= 1;
}

std::string JoinLength(const LengthBoxes& boxes) {
    return boxes.number.empty() ? std::string() : boxes.number + boxes.unit;
}

std::string JoinLengthOrWord(const LengthBoxes& boxes) {
    return IsCssNumber(boxes.number) ? boxes.number + boxes.unit : boxes.number;
}

LengthField::LengthField(const std::string& stored, bool wordInNumberBox)
    : stored_(stored), words_(wordInNumberBox),
      loaded_(wordInNumberBox ? ShowLengthOrWord(stored) : ShowLength(stored)) {}

// Touched boxes are always joined. Untouched ones are joined only if they show the whole value:
// "1.50em" is written as "1.5em", but "auto" in a field without keywords showed empty boxes, so
// the stored text is returned instead of an empty one.
std::string LengthField::Value(const LengthBoxes& now) const {
    if (!Touched(now)) {
        // Shown as it is: a number with nothing but its unit after it, or a word in the box.
        const bool faithful = stored_.empty() || (words_ && !StartsWithDigit(stored_)) ||
                              (StartsWithDigit(stored_) &&
                               stored_.substr(LeadingNumberLength(stored_)) == loaded_.unit);
        if (!faithful) return stored_;
    }
    return words_ ? JoinLengthOrWord(now) : JoinLength(now);
}

std::string CssSafeText(const std::string& text) {
    std::string safe;
    for (char c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == '{' || c == '}' || c == ';' || u < 0x20 || u == 0x7F) continue;
        if (c == '*' && !safe.empty() && safe.back() == '/') continue;
        safe += c;
    }
    return safe;
}

/*
 * Turns a property name into a sorted list of the names it may affect, so that two declarations
 * can be compared by looking for one common entry. SetProperties normalizes the spelling, Physical
 * swaps a logical name for its possible physical ones, and Collect adds the parts from the
 * shorthand table, level by level. Overlap walks two such lists in step and relies on their order.
 * Shorthands that do not contain each other still meet through a shared part: border-width and
 * border-top both list border-top-width.
 */
#include "css/PropertyOverlap.h"

#include "css/CssLexer.h"

#include <algorithm>
#include <sstream>
#include <unordered_map>

namespace {

// A shorthand and the properties it sets, which may be shorthands again.
// Besides the shorthands of the rule's own table it holds those that set
// one of its properties, and the second names of a property.
const std::unordered_map<std::string, std::vector<std::string>>& Shorthands() {
    static const std::unordered_map<std::string, std::vector<std::string>> table = [] {
        // The first word of a line is the name, the rest are its parts. Neighbouring literals are
        // joined by the language, so a line that goes on in a second literal needs the blank at
        // the end of the first, or two names would run together.
        const char* const lines[] = {
            "background background-color background-image background-repeat background-attachment "
            "background-position background-size background-origin background-clip",
            "background-position background-position-x background-position-y",
            "border border-top border-right border-bottom border-left border-image",
            "border-top border-top-width border-top-style border-top-color",
            "border-right border-right-width border-right-style border-right-color",
            "border-bottom border-bottom-width border-bottom-style border-bottom-color",
            "border-left border-left-width border-left-style border-left-color",
            "border-width border-top-width border-right-width border-bottom-width border-left-width",
            "border-style border-top-style border-right-style border-bottom-style border-left-style",
            "border-color border-top-color border-right-color border-bottom-color border-left-color",
            "border-image border-image-source border-image-slice border-image-width border-image-outset "
            "border-image-repeat",
            "border-radius border-top-left-radius border-top-right-radius border-bottom-right-radius "
            "border-bottom-left-radius",
            "font font-style font-variant font-weight font-stretch font-size line-height font-family "
            "font-size-adjust font-kerning font-language-override font-feature-settings "
            "font-optical-sizing font-variation-settings font-palette",
            "font-variant font-variant-caps font-variant-ligatures font-variant-numeric "
            "font-variant-east-asian font-variant-alternates font-variant-position font-variant-emoji",
            "font-stretch font-width",
            "list-style list-style-type list-style-position list-style-image",
            "margin margin-top margin-right margin-bottom margin-left",
            "padding padding-top padding-right padding-bottom padding-left",
            "inset top right bottom left",
            "outline outline-color outline-style outline-width",
            "overflow overflow-x overflow-y",
            "text-decoration text-decoration-line text-decoration-color text-decoration-style "
            "text-decoration-thickness",
            "white-space white-space-collapse text-wrap-mode",
            "text-wrap text-wrap-mode text-wrap-style",
            "text-align text-align-all text-align-last",
            "vertical-align baseline-shift alignment-baseline baseline-source",
            "cue cue-before cue-after",
            "pause pause-before pause-after",
            "page-break-before break-before",
            "page-break-after break-after",
            "page-break-inside break-inside",
            "word-wrap overflow-wrap",
        };
        std::unordered_map<std::string, std::vector<std::string>> parts;
        for (const char* line : lines) {
            std::istringstream words(line);
            std::string name, part;
            words >> name;
            while (words >> part) parts[name].push_back(part);
        }
        return parts;
    }();
    return table;
}

const char* const kSides[] = {"top", "right", "bottom", "left"};

bool IsLogical(const std::string& word) {
    return word == "inline" || word == "block" || word == "start" || word == "end" || word == "before" ||
           word == "after";
}

bool IsBoxFamily(const std::string& family) {
    return family == "margin" || family == "padding" || family == "border" || family == "inset" ||
           family == "scroll-margin" || family == "scroll-padding";
}

// The physical properties that a logical one may mean in some writing mode.
std::vector<std::string> Physical(const std::string& name) {
    std::vector<std::string> words;
    std::istringstream in(name);
    for (std::string word; std::getline(in, word, '-');) words.push_back(word);
    // The first logical word splits the name: the family stands before it, the aspect after it,
    // with further logical words dropped. border-block-end-color gives border and -color.
    const auto logical = std::find_if(words.begin(), words.end(), IsLogical);
    if (logical == words.end()) return {name};
    std::string family;
    for (auto word = words.begin(); word != logical; ++word) family += (family.empty() ? "" : "-") + *word;
    std::string aspect;
    for (auto word = logical + 1; word != words.end(); ++word)
        if (!IsLogical(*word)) aspect += "-" + *word;
    // min-block-size has the family min and gives min-width and min-height, since either may be
    // the block axis.
    if (aspect == "-size" && (family.empty() || family == "min" || family == "max")) {   // inline-size
        const std::string prefix = family.empty() ? "" : family + "-";
        return {prefix + "width", prefix + "height"};
    }
    if (family == "overflow") return {"overflow"};
    if (family == "border" && aspect == "-radius") return {"border-radius"};   // border-start-end-radius
    // Names such as page-break-before hold a logical word but name no side of a box; they go back
    // whole for the table to resolve.
    if (!IsBoxFamily(family)) return {name};
    // margin-inline-start, border-block-end-color, inset-inline: every side.
    std::vector<std::string> sides;
    for (const char* side : kSides)
        sides.push_back(family == "inset" ? std::string(side) : family + "-" + side + aspect);
    return sides;
}

// A shorthand's own name goes in beside its parts. The recursion ends because no table entry leads
// back to itself, which a new line there must not change.
void Collect(const std::string& name, std::vector<std::string>& into) {
    const auto found = Shorthands().find(name);
    if (found == Shorthands().end()) {
        into.push_back(name);
        return;
    }
    into.push_back(name);
    for (const std::string& part : found->second) Collect(part, into);
}

}  // namespace

std::vector<std::string> SetProperties(std::string_view name) {
    const std::string_view trimmed = csslex::Trim(name);
    // Returned before the lower-casing, because custom property names are case-sensitive: --Gap
    // and --gap stay two.
    if (trimmed.starts_with("--")) return {std::string(trimmed)};   // a custom property
    std::string lower = csslex::AsciiLower(trimmed);
    if (lower.starts_with('-')) {   // -webkit-margin-start
        // The search starts at 1 to pass the leading hyphen: in -webkit-margin-start it finds
        // index 7, and erasing 8 characters leaves margin-start.
        const size_t end = lower.find('-', 1);
        if (end != std::string::npos) lower.erase(0, end + 1);
    }
    if (lower == "all") return {"*"};
    std::vector<std::string> set;
    for (const std::string& physical : Physical(lower)) Collect(physical, set);
    std::sort(set.begin(), set.end());
    set.erase(std::unique(set.begin(), set.end()), set.end());
    return set;
}

bool Overlap(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    // SetProperties returns "*" alone, so a look at the front is enough; it overlaps even an empty
    // list. empty() is asked first because front() of an empty vector is undefined.
    if ((!a.empty() && a.front() == "*") || (!b.empty() && b.front() == "*")) return true;
    // The smaller entry cannot come later in the other sorted list, so its side moves on. For
    // margin-left against margin, j passes margin and margin-bottom and stops at margin-left.
    for (auto i = a.begin(), j = b.begin(); i != a.end() && j != b.end();) {
        if (*i == *j) return true;
        if (*i < *j) ++i;
        else ++j;
    }
    return false;
}

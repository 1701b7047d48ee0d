#include "css/CssSheet.h"

#include "core/KdError.h"
#include "core/SharedState.h"
#include "css/CssLexer.h"
#include "platform/Platform.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>
#include <exception>

namespace {

const char* const kLineEnd = "\r\n";
const char* const kByteOrderMark = "\xEF\xBB\xBF";

// One line of a rule's text: a text property, the font list or an unknown slot.
struct WriteEntry {
    enum Kind { Text, Fonts, Unknown, Overflow } kind;
    CssProperty property;
    int slot;
    std::string member;
};

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The lines of a rule stand in the order of the rule's member names, letter
// case ignored, so sLeft, sPage and sRight sit among the names in s and the
// unknown slots after unicode-bidi.
const std::vector<WriteEntry>& WriteOrder() {
    static const std::vector<WriteEntry> order = [] {
        std::vector<WriteEntry> entries;
        for (const CssPropertyInfo& info : CssTextProperties())
            entries.push_back({WriteEntry::Text, info.property, 0, info.member});
        entries.push_back({WriteEntry::Fonts, CssProperty::Azimuth, 0, "FontFamily"});
        for (int slot = 1; slot <= 3; ++slot)
            entries.push_back({WriteEntry::Unknown, CssProperty::Azimuth, slot,
                               "Unknown" + std::to_string(slot)});
        entries.push_back({WriteEntry::Overflow, CssProperty::Azimuth, 0, "UnknownOverflow"});
        std::stable_sort(entries.begin(), entries.end(),
                         [](const WriteEntry& a, const WriteEntry& b) {
                             return Lower(a.member) < Lower(b.member);
                         });
        return entries;
    }();
    return order;
}

// The declarations of a property around its own line, as a read file had them.
void WriteWithOthers(std::string& text, const char* cssName, const std::string& value,
                     const CssOtherDeclarations& others) {
    const auto line = [&](const std::string& v) {
        text += std::string("\t") + cssName + " : " + v + ";" + kLineEnd;
    };
    for (const std::string& earlier : others.before) line(earlier);
    if (!value.empty()) line(value);
    for (const std::string& later : others.after) line(later);
}

}  // namespace

void CssSheet::WriteCssBlock(int lIndex, std::string& sText) const {
    const CssBlock& rule = Item(lIndex);
    std::string text = rule.Key() + " {" + kLineEnd;
    for (const WriteEntry& entry : WriteOrder()) {
        switch (entry.kind) {
        case WriteEntry::Text:
            WriteWithOthers(text, CssPropertyInfoOf(entry.property).cssName, rule.Property(entry.property),
                            rule.OtherDeclarations(static_cast<size_t>(entry.property)));
            break;
        case WriteEntry::Fonts: {
            const bool set = rule.FontFamily() && !rule.FontFamily()->empty();
            WriteWithOthers(text, kFontFamilyName,
                            set ? FontFamilyText(*rule.FontFamily()) +
                                      (rule.FontFamilyImportant() ? " !important" : "")
                                : std::string(),
                            rule.OtherDeclarations(CssBlock::kFontFamilyOthers));
            break;
        }
        case WriteEntry::Unknown:
            if (!rule.Unknown(entry.slot).empty())
                text += "\t" + rule.Unknown(entry.slot) + ";" + kLineEnd;
            break;
        case WriteEntry::Overflow:
            for (const std::string& declaration : rule.UnknownOverflow())
                text += "\t" + declaration + ";" + kLineEnd;
            break;
        }
    }
    sText += text + "\t}";
}

// The rules in order, each at-rule after the rule it follows (those whose
// rule is gone keep their order after the last rule), one empty line between.
void CssSheet::WriteRulesAndAtRules(std::string& text) const {
    std::unordered_map<std::string, std::vector<size_t>> following;
    for (size_t i = 0; i < atRules_.size(); ++i)
        if (!atRules_[i].atEnd && !atRules_[i].after.empty())
            following[csslex::AsciiLower(atRules_[i].after)].push_back(i);
    std::vector<bool> written(atRules_.size(), false);
    bool first = true;
    const auto separate = [&] {
        if (!first) text += std::string(kLineEnd) + kLineEnd;
        first = false;
    };
    const auto writeAtRule = [&](size_t i) {
        separate();
        text += atRules_[i].text;
        written[i] = true;
    };
    for (size_t i = 0; i < atRules_.size(); ++i)
        if (!atRules_[i].atEnd && atRules_[i].after.empty()) writeAtRule(i);
    for (int position = 1; position <= Count(); ++position) {
        separate();
        WriteCssBlock(position, text);
        if (atRules_.empty()) continue;
        const auto found = following.find(csslex::AsciiLower(Item(position).Key()));
        if (found == following.end()) continue;
        for (size_t i : found->second) writeAtRule(i);
        following.erase(found);
    }
    for (bool atEnd : {false, true})
        for (size_t i = 0; i < atRules_.size(); ++i)
            if (!written[i] && atRules_[i].atEnd == atEnd) writeAtRule(i);
}

bool CssSheet::WriteNewCss() {
    try {
        if (readFailed_) {
            // Written out, the sheet would replace its file with less than it holds.
            platform().MsgBox("The stylesheet " + readPath_ +
                                  " could not be read completely, so it is not written. "
                                  "Its file keeps what it holds.",
                              MsgButtons::OK, MsgIcon::Exclamation, "Stylesheet Not Written");
        } else {
            std::string text = byteOrderMark_ ? kByteOrderMark : "";
            WriteRulesAndAtRules(text);
            newCss_ = std::move(text);
            return true;
        }
    } catch (const std::exception& e) {
        ReportError(e.what(), "Unexpected error in procedure WriteNewCss.");
    }
    newCss_.clear();
    bAbort = true;
    return false;
}

#include "css/CssSheet.h"

#include "core/KdError.h"
#include "core/SharedState.h"
#include "platform/Platform.h"

#include <algorithm>
#include <cctype>
#include <exception>

namespace {

const char* const kLineEnd = "\r\n";

// One line of a rule's text: a text property, the font list or an unknown slot.
struct WriteEntry {
    enum Kind { Text, Fonts, Unknown } kind;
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
        std::stable_sort(entries.begin(), entries.end(),
                         [](const WriteEntry& a, const WriteEntry& b) {
                             return Lower(a.member) < Lower(b.member);
                         });
        return entries;
    }();
    return order;
}

std::string FontListText(const FontList& fonts) {
    std::string text;
    for (size_t i = 0; i < fonts.size(); ++i) {
        const std::string& name = fonts[i];
        if (i > 0) text += ", ";
        const bool quote = name.find(' ') != std::string::npos &&
                           name.find('"') == std::string::npos &&
                           name.find('\'') == std::string::npos;
        text += quote ? "\"" + name + "\"" : name;
    }
    return text;
}

}  // namespace

void CssSheet::WriteCssBlock(int lIndex, std::string& sText) const {
    const CssBlock& rule = Item(lIndex);
    std::string text = rule.Key() + " {" + kLineEnd;
    for (const WriteEntry& entry : WriteOrder()) {
        switch (entry.kind) {
        case WriteEntry::Text: {
            const std::string& value = rule.Property(entry.property);
            if (!value.empty())
                text += std::string("\t") + CssPropertyInfoOf(entry.property).cssName + " : " +
                        value + ";" + kLineEnd;
            break;
        }
        case WriteEntry::Fonts:
            if (rule.FontFamily() && !rule.FontFamily()->empty())
                text += std::string("\t") + kFontFamilyName + " : " +
                        FontListText(*rule.FontFamily()) + ";" + kLineEnd;
            break;
        case WriteEntry::Unknown:
            if (!rule.Unknown(entry.slot).empty())
                text += "\t" + rule.Unknown(entry.slot) + ";" + kLineEnd;
            break;
        }
    }
    sText += text + "\t}";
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
            std::string text;
            for (int i = 1; i <= Count(); ++i) {
                WriteCssBlock(i, text);
                if (i < Count()) text += std::string(kLineEnd) + kLineEnd;
            }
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

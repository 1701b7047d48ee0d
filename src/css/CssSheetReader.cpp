#include "css/CssSheet.h"

#include "core/Files.h"
#include "core/KdError.h"
#include "core/SharedState.h"
#include "core/Text.h"
#include "platform/Platform.h"

#include <exception>

namespace {

constexpr size_t npos = std::string::npos;

void ErrorBox(const std::string& text, const std::string& title) {
    platform().MsgBox(text, MsgButtons::OK, MsgIcon::Critical, title);
}

// Cuts every comment out of a piece of the text; an unclosed one runs to its end.
std::string RemoveComments(std::string text) {
    for (size_t open = text.find("/*"); open != npos; open = text.find("/*")) {
        const size_t close = text.find("*/", open + 1);
        if (close == npos) {
            text.erase(open);
            break;
        }
        text.erase(open, close + 2 - open);
    }
    return text;
}

bool IsNameEdge(char c) {
    return static_cast<unsigned char>(c) <= 32 || c == '{' || c == '}' || c == ';';
}

// A property name as written, without the blanks, line breaks and the braces
// and semicolons of the declarations around it; "-moz-opacity" and "_height"
// keep their first character.
std::string CleanPropertyName(const std::string& text) {
    size_t first = 0, last = text.size();
    while (first < last && IsNameEdge(text[first])) ++first;
    while (last > first && IsNameEdge(text[last - 1])) --last;
    return text.substr(first, last - first);
}

std::string TrimBlanks(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == npos) return std::string();
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A value without control characters and blanks in front, nor those, ";" and
// "}" at its end.
std::string CleanValue(const std::string& text) {
    size_t first = 0, last = text.size();
    while (first < last && static_cast<unsigned char>(text[first]) <= 32) ++first;
    while (last > first && (static_cast<unsigned char>(text[last - 1]) <= 32 ||
                            text[last - 1] == ';' || text[last - 1] == '}'))
        --last;
    return text.substr(first, last - first);
}

// One font name of a font-family list: double quotes stay, single quotes and
// other punctuation at the ends go; the hyphen of "-apple-system" stays.
std::string CleanFontName(const std::string& piece) {
    return StripChar(TrimBlanks(piece), "\"", "#", "%", "-");
}

}  // namespace

void CssSheet::HandleCss(const std::string& sPath) {
    readPath_ = sPath;
    partLost_ = false;
    try {
        bAbortCss_ = false;
        LoadCss(sPath);
        ReadCss(oldCss_);
        if (!bAbortCss_) {
            CreateDefaultSelectorsCol();
            AddDefaultClasses();
            AddMissingSelectors();
            for (CssBlock& rule : *this) rule.SetFontFamily(FontList());
            for (size_t i = 0; i < selectors_.size(); ++i) {
                for (int position = 1; position <= Count(); ++position) {
                    if (SameText(Item(position).Key(), selectors_[i])) {
                        ParseCssDefinition(static_cast<int>(i) + 1, position);
                        break;
                    }
                }
            }
            if (!bAbortCss_) definitions_.clear();
        }
    } catch (const std::exception& e) {
        ReportError(e.what(), "Unexpected error in procedure HandleCss");
        bAbort = true;
        bAbortCss_ = true;
    }
    readFailed_ = bAbortCss_ || partLost_;
}

void CssSheet::LoadCss(const std::string& sPath) {
    bAbortCss_ = false;
    try {
        if (!FileCheck(sPath)) {
            if (sPath.empty())
                platform().MsgBox("No stylesheet filename provided.", MsgButtons::OK, MsgIcon::None,
                                  "No Filename");
            else
                platform().MsgBox("Can't find " + sPath, MsgButtons::OK, MsgIcon::None,
                                  "Invalid Path");
            bAbortCss_ = true;
            return;
        }
        std::string text;
        LoadTextFile(sPath, text);
        if (text.empty()) {
            bAbortCss_ = true;
            ErrorBox("CSS file is empty.", "Empty CSS file");
            return;
        }
        oldCss_ = text;
    } catch (const std::exception& e) {
        ReportError(e.what(), "Unexpected error in procedure LoadCss.");
        partLost_ = true;
    }
}

void CssSheet::ReadCss(const std::string& sText) {
    try {
        commentsInCss_ = sText.find("/*") != npos;
        if (commentsInCss_) {
            FindCssComments(sText);
            // Marks that do not pair up leave no comment to trust.
            if (!bAbortCss_) FindDefAdvanced(sText);
        } else {
            FindDefSimple(sText);
        }
    } catch (const std::exception& e) {
        ReportError(e.what(), "Unexpected error in procedure ReadCss.");
        bAbortCss_ = true;
    }
}

void CssSheet::FindCssComments(const std::string& sText) {
    try {
        commentStart_.clear();
        commentEnd_.clear();
        for (size_t p = sText.find("/*"); p != npos; p = sText.find("/*", p + 2))
            commentStart_.push_back(static_cast<int>(p) + 1);
        for (size_t p = sText.find("*/"); p != npos; p = sText.find("*/", p + 2))
            commentEnd_.push_back(static_cast<int>(p) + 1);
        if (commentStart_.size() > commentEnd_.size()) {
            ErrorBox("Syntax Error in CSS file. A comment is not closed with \"*/\"", "Syntax Error");
            bAbortCss_ = true;
        } else if (commentStart_.size() < commentEnd_.size()) {
            ErrorBox("Syntax Error in CSS file. Missing \"*/\" for comment.", "Syntax Error");
            bAbortCss_ = true;
        }
    } catch (const std::exception& e) {
        platform().MsgBox(std::string(e.what()) +
                              "\r\nUnexpected error in procedure FindCssComments."
                              "Reading values from the old CSS file is aborted.",
                          MsgButtons::OK, MsgIcon::Critical, "Unexpected Error");
        bAbortCss_ = true;
    }
}

void CssSheet::AbandonCutting() {
    selectors_.clear();
    definitions_.clear();
    bAbortCss_ = true;
}

void CssSheet::FindDefSimple(const std::string& sText) {
    try {
        selectors_.clear();
        definitions_.clear();
        size_t from = 0;
        for (bool first = true;; first = false) {
            const size_t open = sText.find('{', from);
            if (open == npos) return;
            const size_t close = sText.find('}', open + 1);
            if (close == npos) {
                ErrorBox("Syntax error in CSS file", "Syntax error");
                return AbandonCutting();
            }
            if (first && open == 0) {
                ErrorBox("There's a missing selector in the CSS file.", "Missing Selector");
                return AbandonCutting();
            }
            if (!first && open == from) {
                ErrorBox("Syntax error in CSS file - missing selector. Reading aborted.",
                         "Syntax error");
                return AbandonCutting();
            }
            const std::string definition = StripAsc0To32(sText.substr(open, close + 1 - open));
            selectors_.push_back(StripAsc0To32(sText.substr(from, open - from)));
            definitions_.push_back(definition);
            from = close + 1;
        }
    } catch (const std::exception& e) {
        platform().MsgBox(std::string(e.what()) + "\r\nUnexpected error in procedure FindDefSimple",
                          MsgButtons::OK, MsgIcon::None, "Kordane");
        AbandonCutting();
    }
}

size_t CssSheet::FindOutsideComments(const std::string& text, char wanted, size_t from) const {
    const size_t comments = std::min(commentStart_.size(), commentEnd_.size());
    size_t p = text.find(wanted, from);
    while (p != npos) {
        size_t resumeAt = npos;
        for (size_t n = 0; n < comments && resumeAt == npos; ++n) {
            const size_t open = static_cast<size_t>(commentStart_[n]) - 1;
            const size_t close = static_cast<size_t>(commentEnd_[n]) - 1;
            if (open < p && close > p) resumeAt = close + 2;
        }
        if (resumeAt == npos) return p;
        p = text.find(wanted, resumeAt);
    }
    return npos;
}

void CssSheet::FindDefAdvanced(const std::string& sText) {
    try {
        selectors_.clear();
        definitions_.clear();
        size_t from = 0;
        for (;;) {
            const size_t open = FindOutsideComments(sText, '{', from);
            if (open == npos) return;
            const size_t close = FindOutsideComments(sText, '}', open + 1);
            if (close == npos) {
                ErrorBox("Syntax error in CSS file", "Syntax error");
                partLost_ = true;
                return;
            }
            definitions_.push_back(
                StripAsc0To32(RemoveComments(sText.substr(open, close + 1 - open))));
            selectors_.push_back(StripAsc0To32(RemoveComments(sText.substr(from, open - from))));
            from = close + 1;
        }
    } catch (const std::exception& e) {
        ReportError(e.what(), "Unexpected error in procedure FindDefAdvanced.");
        partLost_ = true;
    }
}

void CssSheet::ParseCssDefinition(int lIndex, int lClassIndex) {
    try {
        std::string rest = definitions_.at(static_cast<size_t>(lIndex) - 1);
        CssBlock& rule = Item(lClassIndex);
        while (!rest.empty()) {
            const size_t colon = rest.find(':', 1);
            if (colon == npos) return;
            const std::string name = CleanPropertyName(rest.substr(0, colon));
            rest.erase(0, colon + 1);
            size_t end = rest.find(';');
            if (end == npos) end = rest.find('}');
            if (end == npos) end = rest.size();
            // An empty value skips the declaration; the next ":" is sought in the same text.
            if (end == 0) continue;
            const std::string value = CleanValue(rest.substr(0, end));
            if (value.empty()) continue;
            if (SameText(name, kFontFamilyName)) {
                size_t start = 0;
                for (;;) {
                    const size_t comma = value.find(',', start);
                    const std::string piece = value.substr(start, comma == npos ? npos : comma + 1 - start);
                    const std::string font = CleanFontName(piece);
                    if (!font.empty()) {
                        if (!rule.FontFamily()) rule.SetFontFamily(FontList());
                        rule.FontFamily()->push_back(font);
                    }
                    if (comma == npos) break;
                    start = comma + 1;
                }
            }
            rest.erase(0, end + 1);
            SetLoadedProperties(lClassIndex, name, value);
        }
    } catch (const std::exception& e) {
        ReportError(e.what(), "Unexpected error in procedure ParseCssDefinition.");
        partLost_ = true;
    }
}

void CssSheet::SetLoadedProperties(int lIndex, const std::string& sProperty,
                                   const std::string& sValue) {
    try {
        CssBlock& rule = Item(lIndex);
        // The reader has already put the font names into the rule's list.
        if (SameText(sProperty, kFontFamilyName)) return;
        if (const auto property = FindCssProperty(sProperty)) {
            rule.SetProperty(*property, sValue);
            return;
        }
        for (int slot = 1; slot <= 3; ++slot) {
            if (rule.Unknown(slot).empty()) {
                rule.SetUnknown(slot, sProperty + " :" + sValue);
                platform().MsgBox("Vantrel doesn't recognize the CSS property " + sProperty,
                                  MsgButtons::OK, MsgIcon::None, "Unknown CSS Property");
                return;
            }
        }
        platform().MsgBox("Vantrel doesn't know the CSS property " + sProperty +
                              " and it will be ignored. Till now 3 unknown properties have been stored.",
                          MsgButtons::OK, MsgIcon::None, "Unknown CSS Property");
    } catch (const std::exception& e) {
        ReportError(e.what(), "Unexpected error in procedure SetLoadedProperties.");
    }
}

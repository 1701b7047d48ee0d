#include "css/CssSheet.h"

#include "core/Files.h"
#include "core/KdError.h"
#include "core/SharedState.h"
#include "core/Text.h"
#include "platform/MessageText.h"
#include "platform/Platform.h"

#include "css/CssLexer.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <limits>
#include <optional>
#include <unordered_map>

namespace {

constexpr size_t npos = std::string::npos;
const char* const kByteOrderMark = "\xEF\xBB\xBF";

void ErrorBox(const std::string& text, const std::string& title) {
    platform().MsgBox(text, MsgButtons::OK, MsgIcon::Critical, title);
}

std::string Trimmed(std::string_view text) { return std::string(csslex::Trim(text)); }

// Words that mean something else than a font of that name when they stand
// without quotes: the generic families and the keywords every property takes.
bool FontKeyword(std::string_view name) {
    static const char* const keywords[] = {
        "serif", "sans-serif", "monospace", "cursive", "fantasy", "system-ui", "ui-serif",
        "ui-sans-serif", "ui-monospace", "ui-rounded", "math", "emoji", "fangsong",
        "inherit", "initial", "unset", "revert", "revert-layer", "default"};
    const std::string lower = csslex::AsciiLower(name);
    return std::any_of(std::begin(keywords), std::end(keywords),
                       [&](const char* keyword) { return lower == keyword; });
}

// A single-quoted font name loses its quotes when what they hold reads back
// as the same name without them; a double-quoted one keeps them.
std::string FontName(std::string_view piece) {
    const std::string_view name = csslex::Trim(piece);
    if (name.size() < 3 || name.front() != '\'') return std::string(name);
    const csslex::Unit unit = csslex::UnitAt(name, 0);
    if (unit.kind != csslex::UnitKind::String || unit.end != name.size()) return std::string(name);
    const std::string_view inside = name.substr(1, name.size() - 2);
    const auto plain = [](char c) {
        return static_cast<unsigned char>(c) >= 0x80 || std::isalnum(static_cast<unsigned char>(c)) ||
               c == '-' || c == '_' || c == ' ';
    };
    const bool startsWell = static_cast<unsigned char>(inside[0]) >= 0x80 ||
                            std::isalpha(static_cast<unsigned char>(inside[0]));
    if (!startsWell || !std::all_of(inside.begin(), inside.end(), plain) || FontKeyword(inside))
        return std::string(name);
    return std::string(inside);
}

// The rule holds a declaration of the known property name.
bool Declares(const CssBlock& rule, const std::string& name) {
    if (SameText(name, kFontFamilyName)) {
        const CssOtherDeclarations& others = rule.OtherDeclarations(CssBlock::kFontFamilyOthers);
        return (rule.FontFamily() && !rule.FontFamily()->empty()) || !others.before.empty() || !others.after.empty();
    }
    const CssProperty property = *FindCssProperty(name);
    const CssOtherDeclarations& others = rule.OtherDeclarations(static_cast<size_t>(property));
    return !rule.Property(property).empty() || !others.before.empty() || !others.after.empty();
}

// How a text that is no declaration is named in the notice.
std::string NoticeName(const std::string& item) {
    const size_t end = std::min(csslex::FindOutside(item, ':', 0, true),
                                csslex::FindOutside(item, '{', 0, true));
    std::string name = Trimmed(std::string_view(item).substr(0, end));
    if (name.empty()) name = item;
    if (name.size() > 40) name = name.substr(0, 40) + "...";
    return name;
}

// The length of the "<!--" or "-->" at pos, 0 when none stands there. Left
// between statements from sheets once hidden from old browsers in an HTML
// comment, they are passed over there by a page.
size_t HtmlCommentMark(std::string_view text, size_t pos) {
    for (const std::string_view mark : {"<!--", "-->"})
        if (text.substr(pos, mark.size()) == mark) return mark.size();
    return 0;
}

}  // namespace

void CssSheet::HandleCss(const std::string& sPath) { Read(sPath, true); }

void CssSheet::TakeDefaultRules(const std::string& sPath) { Read(sPath, false); }

void CssSheet::Read(const std::string& sPath, bool fromFile) {
    readPath_ = sPath;
    partLost_ = false;
    byteOrderMark_ = false;
    atRules_.clear();
    keptComments_.clear();
    cutAtRules_.clear();
    openPlaces_.clear();
    repeatsKeptApart_.clear();
    unknownNames_.clear();
    colourNotices_.clear();
    noticesSeen_.clear();
    try {
        bAbortCss_ = false;
        if (fromFile) LoadCss(sPath);
        else oldCss_.clear();
        ReadCss(oldCss_);
        if (!bAbortCss_) {
            CreateDefaultSelectorsCol();
            AddDefaultClasses();
            AddMissingSelectors();
            for (CssBlock& rule : *this) rule.SetFontFamily(FontList());
            ParseCssDefinitions();
            PlaceAtRules();
            if (!bAbortCss_) definitions_.clear();
        }
        ShowReadNotices();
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
        if (!LoadTextFile(sPath, text)) {
            bAbortCss_ = true;
            ErrorBox("CSS file is empty.", "Empty CSS file");
            return;
        }
        // An empty file is an empty sheet: it gets its default rules.
        if (text.starts_with(kByteOrderMark)) {
            byteOrderMark_ = true;
            text.erase(0, 3);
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
        for (size_t pos = 0; pos < sText.size();) {
            const csslex::Unit unit = csslex::UnitAt(sText, pos);
            if (unit.kind == csslex::UnitKind::UnclosedComment) {
                ErrorBox("Syntax Error in CSS file. A comment is not closed with \"*/\"", "Syntax Error");
                bAbortCss_ = true;
                return;
            }
            if (unit.kind == csslex::UnitKind::Comment) {
                commentStart_.push_back(static_cast<int>(unit.begin) + 1);
                commentEnd_.push_back(static_cast<int>(unit.end) - 1);
            }
            pos = unit.end;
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
    cutAtRules_.clear();
    keptComments_.clear();
    bAbortCss_ = true;
}

void CssSheet::FindDefSimple(const std::string& sText) {
    try {
        CutRules(sText, true);
    } catch (const std::exception& e) {
        platform().MsgBox(std::string(e.what()) + "\r\nUnexpected error in procedure FindDefSimple",
                          MsgButtons::OK, MsgIcon::None, "Kordane");
        AbandonCutting();
    }
}

void CssSheet::FindDefAdvanced(const std::string& sText) {
    try {
        CutRules(sText, false);
    } catch (const std::exception& e) {
        ReportError(e.what(), "Unexpected error in procedure FindDefAdvanced.");
        partLost_ = true;
    }
}

// Cuts the text into style rules (selector and definition, comments left
// out) and at-rules (kept whole), finding each closing brace by depth; a
// "<!--" or "-->" where a statement may begin is passed over.
// Without comments a missing selector or an unclosed rule abandons the
// reading; with comments an empty selector passes and an unclosed rule ends
// the cutting with the rules before it kept.
void CssSheet::CutRules(const std::string& text, bool refuseEmptySelectors) {
    selectors_.clear();
    definitions_.clear();
    cutAtRules_.clear();
    keptComments_.clear();
    size_t pos = 0, preludeStart = 0, firstSignificant = npos;
    const auto inAtRule = [&] { return firstSignificant != npos && text[firstSignificant] == '@'; };
    const auto keepAtRule = [&](size_t end, bool atEnd) {
        cutAtRules_.push_back(
            {Trimmed(std::string_view(text).substr(firstSignificant, end - firstSignificant)),
             selectors_.size(), atEnd});
    };
    const auto startPrelude = [&](size_t at) {
        pos = preludeStart = at;
        firstSignificant = npos;
    };
    while (pos < text.size()) {
        const csslex::Unit unit = csslex::UnitAt(text, pos);
        if (unit.kind == csslex::UnitKind::Comment || unit.kind == csslex::UnitKind::UnclosedComment) {
            // An at-rule keeps the comments of its text itself.
            if (unit.kind == csslex::UnitKind::Comment && !inAtRule())
                KeepComments(std::string_view(text).substr(pos, unit.end - pos), selectors_.empty());
            pos = unit.end;
            continue;
        }
        const bool plain = unit.kind == csslex::UnitKind::Char;
        const char c = text[pos];
        if (firstSignificant == npos && plain) {
            if (const size_t mark = HtmlCommentMark(text, pos)) {
                startPrelude(pos + mark);
                continue;
            }
        }
        if (firstSignificant == npos && !(plain && static_cast<unsigned char>(c) <= 32))
            firstSignificant = pos;
        if (plain && c == ';' && inAtRule()) {
            keepAtRule(pos + 1, false);
            startPrelude(pos + 1);
            continue;
        }
        if (!plain || c != '{') {
            pos = unit.end;
            continue;
        }
        const size_t close = csslex::MatchingBrace(text, pos);
        if (close == npos) {
            ErrorBox("Syntax error in CSS file", "Syntax error");
            if (refuseEmptySelectors) return AbandonCutting();
            partLost_ = true;
            return;
        }
        if (inAtRule()) {
            keepAtRule(close + 1, false);
        } else {
            if (refuseEmptySelectors && pos == 0) {
                ErrorBox("There's a missing selector in the CSS file.", "Missing Selector");
                return AbandonCutting();
            }
            if (refuseEmptySelectors && pos == preludeStart) {
                ErrorBox("Syntax error in CSS file - missing selector. Reading aborted.", "Syntax error");
                return AbandonCutting();
            }
            const std::string_view prelude = std::string_view(text).substr(preludeStart, pos - preludeStart);
            const std::string_view definition = std::string_view(text).substr(pos, close + 1 - pos);
            KeepComments(definition, false);
            selectors_.push_back(Trimmed(csslex::WithoutComments(prelude)));
            definitions_.push_back(Trimmed(csslex::WithoutComments(definition, true)));
        }
        startPrelude(close + 1);
    }
    // An at-rule that the end of the text cuts off stays the last thing.
    if (inAtRule()) keepAtRule(text.size(), true);
}

// Keeps the comments of text (one comment, or a rule's definition) that the
// writer puts back.
void CssSheet::KeepComments(std::string_view text, bool beforeFirstRule) {
    if (!beforeFirstRule && text.find("/*!") == npos) return;
    for (size_t pos = 0; pos < text.size();) {
        const csslex::Unit unit = csslex::UnitAt(text, pos);
        const std::string_view piece = text.substr(pos, unit.end - pos);
        if (unit.kind == csslex::UnitKind::Comment && (beforeFirstRule || piece.starts_with("/*!")))
            keptComments_.emplace_back(piece);
        pos = unit.end;
    }
}

// Each at-rule follows, of the rules before it in the file, the one that the
// writer writes last, so no rule that stood before it moves behind it. A
// rule read with a group left open is written near the end, so no at-rule
// follows it; an at-rule that waits for the end as well (one left open, one
// after a rule read with a group left open, and all after it) follows none,
// so the group still takes it in. So the written sheet reads back the same.
void CssSheet::PlaceAtRules() {
    atRules_.clear();
    size_t next = 0;
    int latest = 0;
    bool waiting = false;
    size_t firstOpenRule = std::numeric_limits<size_t>::max();
    for (const auto& [key, place] : openPlaces_) firstOpenRule = std::min(firstOpenRule, place);
    for (const CutAtRule& cut : cutAtRules_) {
        waiting = waiting || (!cut.atEnd && 2 * cut.selectorsBefore > firstOpenRule);
        for (; next < cut.selectorsBefore && next < selectors_.size(); ++next)
            if (openPlaces_.empty() || !openPlaces_.contains(SelectorKey(selectors_[next])))
                latest = std::max(latest, IndexOf(selectors_[next]));
        // An @charset is written first whatever it holds.
        const bool charset = atRules_.empty() && cut.selectorsBefore == 0 &&
                             csslex::AsciiLower(std::string_view(cut.text).substr(0, 8)) == "@charset";
        waiting = waiting || (!charset && !cut.atEnd && !csslex::ClosesParentheses(cut.text));
        const std::string after = cut.atEnd || waiting || latest == 0 ? std::string() : Item(latest).Key();
        atRules_.push_back({cut.text, after, cut.atEnd, cut.selectorsBefore, waiting && !cut.atEnd});
    }
    cutAtRules_.clear();
}

// A page takes all that follows a "(" or "[" left open into that group, to
// the end of the sheet. So a selector's rule texts become one rule only up
// to the first such group after its first text: a repeat after it is kept
// as it stands and written in its place among what leaves a group open,
// where a page takes it in again, rather than merged into a rule that it
// would override.
void CssSheet::ParseCssDefinitions() {
    repeatsKeptApart_.clear();
    // Places as in openPlaces_: rule text i at 2 i + 1, an at-rule after i texts at 2 i.
    std::unordered_map<int, size_t> firstPlaces;
    size_t nextAtRule = 0;
    std::optional<size_t> latestOpen;
    for (size_t i = 0; i < selectors_.size(); ++i) {
        for (; nextAtRule < cutAtRules_.size() && cutAtRules_[nextAtRule].selectorsBefore <= i; ++nextAtRule) {
            const CutAtRule& cut = cutAtRules_[nextAtRule];
            if (!cut.atEnd && !csslex::ClosesParentheses(cut.text)) latestOpen = 2 * cut.selectorsBefore;
        }
        const int position = IndexOf(selectors_[i]);
        if (position == 0) continue;
        const size_t place = 2 * i + 1;
        const size_t first = firstPlaces.try_emplace(position, place).first->second;
        if (latestOpen && *latestOpen >= first) {
            repeatsKeptApart_.emplace_back(place, selectors_[i] + " " + definitions_[i]);
            if (csslex::LeavesGroupOpen(selectors_[i] + definitions_[i])) latestOpen = place;
            continue;
        }
        if (ParseCssDefinition(static_cast<int>(i) + 1, position)) latestOpen = place;
    }
}

bool CssSheet::ParseCssDefinition(int lIndex, int lClassIndex) {
    bool open = false;
    try {
        CssBlock& rule = Item(lClassIndex);
        open = ReadBody(definitions_.at(static_cast<size_t>(lIndex) - 1), rule);
        if (open) openPlaces_.try_emplace(SelectorKey(rule.Key()), 2 * static_cast<size_t>(lIndex) - 1);
    } catch (const std::exception& e) {
        ReportError(e.what(), "Unexpected error in procedure ParseCssDefinition.");
        partLost_ = true;
    }
    return open;
}

bool CssSheet::ReadBody(std::string_view body, CssBlock& rule) {
    if (body.starts_with('{')) body.remove_prefix(1);
    if (body.ends_with('}')) body.remove_suffix(1);
    const auto leavesOpen = [](std::string_view text) {
        return text.find_first_of("([") != npos && csslex::LeavesGroupOpen(text);
    };
    bool open = leavesOpen(rule.Key());
    std::vector<std::string> items;
    for (const std::string_view piece : csslex::SplitDeclarations(body))
        if (std::string item = Trimmed(piece); !item.empty()) items.push_back(std::move(item));
    // The first item that leaves a group open takes in the items after
    // it. With some after it, or with a declaration of its property
    // before it, it and all after it are kept as they stand, in their
    // order: so they stay inside that group, and none of them takes the
    // place of a value that a page applies.
    const auto firstOpen = std::find_if(items.begin(), items.end(), leavesOpen);
    bool keeping = false;
    for (auto at = items.begin(); at != items.end(); ++at) {
        const std::string& item = *at;
        open = open || leavesOpen(item);
        const size_t colon = csslex::FindOutside(item, ':', 0, true);
        const bool declaration = colon != npos && csslex::FindOutside(item, '{', 0, true) == npos;
        const std::string name = declaration ? Trimmed(std::string_view(item).substr(0, colon)) : "";
        const bool known = declaration && (SameText(name, kFontFamilyName) || FindCssProperty(name));
        keeping = keeping || (at == firstOpen && (at + 1 != items.end() || (known && Declares(rule, name))));
        // A nested block or a text without ":" is kept as it stands.
        if (!declaration || keeping) {
            StoreUnknown(rule, item, known ? std::string() : NoticeName(item));
            continue;
        }
        std::string value = Trimmed(std::string_view(item).substr(colon + 1));
        // An empty value sets nothing.
        if (value.empty() && known) continue;
        // Font names joined again after a name with an open "(" would run
        // into it: such a list is kept whole as it stands, in its place.
        if (SameText(name, kFontFamilyName) && !csslex::ClosesParentheses(value)) {
            rule.StoreReadFontFamily(std::nullopt, false, value);
            continue;
        }
        if (SameText(name, kFontFamilyName)) {
            std::string names = value;
            const bool important = csslex::TakeImportant(names);
            FontList fonts;
            for (const std::string_view part : csslex::SplitOutside(names, ','))
                if (std::string font = FontName(part); !font.empty()) fonts.push_back(std::move(font));
            // A list without a name sets nothing, as an empty value does.
            if (!fonts.empty()) rule.StoreReadFontFamily(std::move(fonts), important, value);
        }
        StoreLoaded(rule, name, value);
    }
    return open;
}

void CssSheet::SetLoadedProperties(int lIndex, const std::string& sProperty,
                                   const std::string& sValue) {
    try {
        StoreLoaded(Item(lIndex), sProperty, sValue);
    } catch (const std::exception& e) {
        ReportError(e.what(), "Unexpected error in procedure SetLoadedProperties.");
    }
}

void CssSheet::StoreLoaded(CssBlock& rule, const std::string& sProperty, const std::string& sValue) {
    try {
        // The reader has already put the font names into the rule's list.
        if (SameText(sProperty, kFontFamilyName)) return;
        if (const auto property = FindCssProperty(sProperty)) {
            const std::string notice = rule.StoreReadProperty(*property, sValue);
            if (!notice.empty() && noticesSeen_.insert("colour:" + notice).second)
                colourNotices_.push_back(notice);
            return;
        }
        StoreUnknown(rule, sProperty + " :" + sValue, sProperty);
    } catch (const std::exception& e) {
        ReportError(e.what(), "Unexpected error in procedure SetLoadedProperties.");
    }
}

// The first free slot takes the declaration, the overflow list the rest.
void CssSheet::StoreUnknown(CssBlock& rule, const std::string& declaration, const std::string& name) {
    int slot = 1;
    while (slot <= 3 && !rule.Unknown(slot).empty()) ++slot;
    if (slot <= 3) rule.SetUnknown(slot, declaration);
    else rule.AddUnknownOverflow(declaration);
    if (!name.empty() && noticesSeen_.insert("name:" + csslex::AsciiLower(name)).second)
        unknownNames_.push_back(name);
}

// One box for the whole reading, however many rules it concerns.
void CssSheet::ShowReadNotices() {
    if (unknownNames_.empty() && colourNotices_.empty()) return;
    constexpr size_t kListed = 40;
    std::string text;
    if (unknownNames_.size() == 1) {
        text = "Vantrel doesn't recognize the CSS property " + Quoted(unknownNames_[0]);
    } else if (!unknownNames_.empty()) {
        text = "Vantrel doesn't recognize the CSS properties ";
        for (size_t i = 0; i < unknownNames_.size() && i < kListed; ++i)
            text += (i ? ", " : "") + Quoted(unknownNames_[i]);
        if (unknownNames_.size() > kListed)
            text += " and " + std::to_string(unknownNames_.size() - kListed) + " more";
        text += ".";
    }
    for (size_t i = 0; i < colourNotices_.size() && i < kListed; ++i)
        text += (text.empty() ? "" : "\r\n") + colourNotices_[i];
    platform().MsgBox(text, MsgButtons::OK, MsgIcon::None,
                      unknownNames_.empty() ? "Error in input color string" : "Unknown CSS Property");
    unknownNames_.clear();
    noticesSeen_.clear();
    colourNotices_.clear();
}

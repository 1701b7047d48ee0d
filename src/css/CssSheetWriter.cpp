#include "css/CssSheet.h"

#include "core/KdError.h"
#include "core/SharedState.h"
#include "css/CssLexer.h"
#include "css/PropertyOverlap.h"
#include "platform/Platform.h"

#include <algorithm>
#include <array>
#include <deque>
#include <functional>
#include <limits>
#include <queue>
#include <cctype>
#include <unordered_map>
#include <exception>

namespace {

const char* const kLineEnd = "\r\n";
constexpr size_t npos = std::string::npos;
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

// The lines of a property's declarations around its own one, as a read file
// had them. One before it that leaves a "(" or "[" open comes last: a value
// set after it (an edit) then still counts.
std::vector<std::string> WithOthers(const char* cssName, const std::string& value,
                                    const CssOtherDeclarations& others) {
    std::vector<std::string> lines, open;
    const auto line = [&](const std::string& v) {
        lines.push_back(std::string("\t") + cssName + " : " + v + ";" + kLineEnd);
    };
    for (const std::string& earlier : others.before) {
        if (csslex::LeavesGroupOpen(earlier)) open.push_back(earlier);
        else line(earlier);
    }
    if (!value.empty()) line(value);
    for (const std::string& later : others.after) line(later);
    for (const std::string& earlier : open) line(earlier);
    return lines;
}

// What the declarations of each property of the table set, and those of font-family.
const std::vector<std::string>& SetByProperty(CssProperty property) {
    static const auto sets = [] {
        std::array<std::vector<std::string>, kCssTextPropertyCount> all;
        for (const CssPropertyInfo& info : CssTextProperties())
            all[static_cast<size_t>(info.property)] = SetProperties(info.cssName);
        return all;
    }();
    return sets[static_cast<size_t>(property)];
}

const std::vector<std::string>& SetByFontFamily() {
    static const std::vector<std::string> set = SetProperties(kFontFamilyName);
    return set;
}

// The lines of one entry of a rule that is set.
struct Piece {
    std::vector<std::string> lines;            // one declaration each
    unsigned order;                            // when it was set
    const std::vector<std::string>* sets;      // what it sets
    bool unknown;
    bool nested = false;                       // a nested rule or at-rule
    bool open = false;                         // leaves a "(" or "[" open
    bool takenIn = false;                      // read after one that leaves a group open
};

bool HoldsBlock(const std::string& declaration) {
    return csslex::FindOutside(declaration, '{', 0, true) != std::string::npos;
}

// An unknown declaration ("name :value") sets what its name sets. A nested
// rule or at-rule may set anything for the rule's own element, so it keeps
// its place against every declaration.
std::vector<std::string> SetByUnknown(const std::string& declaration) {
    if (HoldsBlock(declaration)) return {"*"};
    return SetProperties(std::string_view(declaration).substr(0, declaration.find(':')));
}

// The places at which the pieces, given in the fixed order, are written:
// in that order, except that of two pieces that set the same thing the one
// set first comes first, so the one set last still counts. The unknown
// declarations keep their order among themselves. A piece that leaves a "("
// or "[" open comes as late as that allows, as a page reads the rest of the
// rule into its value; of several, the one set first comes first. The
// unknown declarations read after it stay after it, inside its group. What
// is set later (an edit) goes before a piece that leaves a group open and
// before those it took in, so that a page applies it.
std::vector<size_t> Arranged(const std::vector<Piece>& pieces) {
    const size_t n = pieces.size();
    std::vector<std::vector<size_t>> later(n);
    std::vector<size_t> waiting(n, 0);
    const auto before = [&](size_t first, size_t second) {
        later[first].push_back(second);
        ++waiting[second];
    };
    // A font list filled in place has no turn and keeps the fixed order.
    const auto ordered = [&](size_t k, size_t i) {
        if (pieces[k].order == 0 || pieces[i].order == 0 || !Overlap(*pieces[k].sets, *pieces[i].sets)) return;
        const size_t first = pieces[k].order < pieces[i].order ? k : i;
        if (pieces[first].open || pieces[first].takenIn) return;
        before(first, first == k ? i : k);
    };
    std::vector<size_t> known;
    size_t lastUnknown = n;
    for (size_t i = 0; i < n; ++i) {
        for (size_t k : known) ordered(k, i);
        if (!pieces[i].unknown) {
            known.push_back(i);
            continue;
        }
        if (lastUnknown != n) before(lastUnknown, i);
        lastUnknown = i;
    }
    // And each unknown piece against the known ones after it.
    for (size_t i = 0; i < n; ++i) {
        if (!pieces[i].unknown) continue;
        for (size_t k : known)
            if (k > i) ordered(k, i);
    }
    // Each piece's turn: its place in the fixed order; those that leave a
    // group open come after all the others, in the order set.
    std::vector<size_t> turn(n), open;
    for (size_t i = 0; i < n; ++i) {
        turn[i] = i;
        if (pieces[i].open) open.push_back(i);
    }
    std::stable_sort(open.begin(), open.end(),
                     [&](size_t a, size_t b) { return pieces[a].order < pieces[b].order; });
    for (size_t rank = 0; rank < open.size(); ++rank) turn[open[rank]] = n + rank;
    using Turn = std::pair<size_t, size_t>;   // turn, piece
    std::priority_queue<Turn, std::vector<Turn>, std::greater<Turn>> ready;
    for (size_t i = 0; i < n; ++i)
        if (waiting[i] == 0) ready.push({turn[i], i});
    std::vector<size_t> arranged;
    while (!ready.empty()) {
        const size_t next = ready.top().second;
        ready.pop();
        arranged.push_back(next);
        for (size_t after : later[next])
            if (--waiting[after] == 0) ready.push({turn[after], after});
    }
    // The turns order the pieces, so no piece waits for itself; were one left
    // over, it would still be written.
    std::vector<bool> placed(n, false);
    for (size_t i : arranged) placed[i] = true;
    for (size_t i = 0; i < n; ++i)
        if (!placed[i]) arranged.push_back(i);
    return arranged;
}

// Where the first declaration of a rule's body that leaves a "(" or "["
// open begins; 0 when none does (the selector leaves it open).
size_t OpenFrom(std::string_view body) {
    for (const std::string_view piece : csslex::SplitDeclarations(body))
        if (csslex::LeavesGroupOpen(piece)) return static_cast<size_t>(piece.data() - body.data());
    return 0;
}

}  // namespace

void CssSheet::WriteCssBlock(int lIndex, std::string& sText) const { WriteRule(Item(lIndex), sText); }

bool CssSheet::WriteRule(const CssBlock& rule, std::string& sText) const {
    std::vector<Piece> pieces;
    std::deque<std::vector<std::string>> unknownSets;
    const auto unknown = [&](const std::string& declaration, unsigned order) {
        unknownSets.push_back(SetByUnknown(declaration));
        pieces.push_back({{"\t" + declaration + ";" + kLineEnd}, order, &unknownSets.back(), true,
                          HoldsBlock(declaration)});
    };
    for (const WriteEntry& entry : WriteOrder()) {
        switch (entry.kind) {
        case WriteEntry::Text: {
            std::vector<std::string> lines =
                WithOthers(CssPropertyInfoOf(entry.property).cssName, rule.Property(entry.property),
                           rule.OtherDeclarations(static_cast<size_t>(entry.property)));
            if (!lines.empty())
                pieces.push_back({std::move(lines), rule.PropertyOrder(entry.property), &SetByProperty(entry.property),
                                  false});
            break;
        }
        case WriteEntry::Fonts: {
            const bool set = rule.FontFamily() && !rule.FontFamily()->empty();
            std::vector<std::string> lines = WithOthers(kFontFamilyName,
                                                        set ? FontFamilyText(*rule.FontFamily()) +
                                                                  (rule.FontFamilyImportant() ? " !important" : "")
                                                            : std::string(),
                                                        rule.OtherDeclarations(CssBlock::kFontFamilyOthers));
            if (!lines.empty())
                pieces.push_back({std::move(lines), rule.FontFamilyOrder(), &SetByFontFamily(), false});
            break;
        }
        case WriteEntry::Unknown:
            if (!rule.Unknown(entry.slot).empty()) unknown(rule.Unknown(entry.slot), rule.UnknownOrder(entry.slot));
            break;
        case WriteEntry::Overflow:
            for (size_t i = 0; i < rule.UnknownOverflow().size(); ++i)
                unknown(rule.UnknownOverflow()[i], rule.UnknownOverflowOrder(i));
            break;
        }
    }
    unsigned firstOpenUnknown = std::numeric_limits<unsigned>::max();
    for (Piece& piece : pieces) {
        piece.open = std::any_of(piece.lines.begin(), piece.lines.end(),
                                 [](const std::string& line) { return csslex::LeavesGroupOpen(line); });
        if (piece.open && piece.unknown) firstOpenUnknown = std::min(firstOpenUnknown, piece.order);
    }
    for (Piece& piece : pieces) piece.takenIn = piece.unknown && piece.order > firstOpenUnknown;
    const bool leftOpen = !csslex::ClosesParentheses(rule.Key()) ||
                          std::any_of(pieces.begin(), pieces.end(), [](const Piece& piece) { return piece.open; });
    const std::string head = rule.Key() + " {" + kLineEnd;
    std::string text = head;
    // A declaration that would close a group that an earlier one left open
    // (declarations that came from two rules of one selector) starts a rule
    // of its own, so that each one is read back as it was.
    std::string open;
    for (size_t i : Arranged(pieces)) {
        for (const std::string& line : pieces[i].lines) {
            if (std::string after = open; !csslex::FollowBodyGroups(line, after)) {
                text += std::string("\t}") + kLineEnd + kLineEnd + head;
                open.clear();
            }
            csslex::FollowBodyGroups(line, open);
            text += line;
        }
    }
    sText += text + "\t}";
    return leftOpen;
}

// A repeat kept apart that no group left open covers any more (an edit took
// out the group before it) would override the rule, edits too, and read
// again it would be merged: so it is merged as the reader merges a repeat,
// but as declarations before the rule's own, since a page never applied
// it. One that leaves a group open goes after them, so its group takes in
// none of them, and the rule then stands where it stood. An at-rule that
// waited with them goes before every rule, for the same reason. The sheet
// keeps them as read; each writing mends them afresh.
CssSheet::Mended CssSheet::Mend(const Uncovered& uncovered) {
    Mended result;
    result.merged.assign(repeatsKeptApart_.size(), false);
    result.atRulesFirst.assign(atRules_.size(), false);
    for (size_t i : uncovered.atRules)
        result.atRulesFirst[i] = csslex::ClosesParentheses(atRules_[i].text);
    struct Bodies {
        std::string closed;
        std::string open;
    };
    std::unordered_map<int, Bodies> bodies;
    for (size_t i : uncovered.repeats) {
        const auto& [place, repeat] = repeatsKeptApart_[i];
        const size_t brace = csslex::FindOutside(repeat, '{');
        if (brace == npos || !repeat.ends_with('}')) continue;
        const int position = IndexOf(std::string(csslex::Trim(std::string_view(repeat).substr(0, brace))));
        // A repeat whose rule is gone stays a rule of its own.
        if (position == 0) continue;
        const std::string body = repeat.substr(brace + 1, repeat.size() - brace - 2);
        Bodies& into = bodies[position];
        if (csslex::LeavesGroupOpen(repeat)) {
            // What comes before the declaration that leaves the group open
            // is merged as a closed repeat's declarations are.
            const size_t open = OpenFrom(body);
            into.closed += body.substr(0, open) + ";";
            into.open = body.substr(open);
            result.openPlaces[position] = place;
        } else {
            into.closed += body + ";";
        }
        result.merged[i] = true;
    }
    for (const auto& [position, body] : bodies) {
        const CssBlock& rule = Item(position);
        std::string own;
        WriteRule(rule, own);
        const size_t head = (rule.Key() + " {" + kLineEnd).size();
        CssBlock copy = rule;
        copy.SetClassParent(std::string());   // so that reading into it marks nothing
        copy.ClearDeclarations();
        ReadBody(body.closed + own.substr(head, own.size() - head - 2) + ";" + body.open, copy);
        // The rule's own values still count after an "!important" one of the
        // repeat that sets the same thing.
        for (const CssPropertyInfo& info : CssTextProperties()) {
            const size_t index = static_cast<size_t>(info.property);
            std::string value = rule.Property(info.property);
            if (value.empty() || csslex::TakeImportant(value)) continue;
            std::string merged = copy.Property(info.property);
            if (csslex::TakeImportant(merged) ||
                (copy.OverriddenByImportant(index) && !rule.OverriddenByImportant(index)))
                copy.LetLastCount(info.property);
        }
        if (rule.FontFamily() && !rule.FontFamily()->empty() && !rule.FontFamilyImportant() &&
            !copy.FontFamilyImportant() && copy.OverriddenByImportant(CssBlock::kFontFamilyOthers) &&
            !rule.OverriddenByImportant(CssBlock::kFontFamilyOthers))
            copy.SetFontFamilyImportant(true);
        result.rules.emplace(position, std::move(copy));
    }
    // Reading the repeats again tells the user nothing.
    unknownNames_.clear();
    noticesSeen_.clear();
    colourNotices_.clear();
    return result;
}

size_t CssSheet::OpenPlace(const CssBlock& rule) const {
    const auto found = openPlaces_.find(SelectorKey(rule.Key()));
    return found == openPlaces_.end() ? std::numeric_limits<size_t>::max() : found->second;
}

// The kept comments, then the rules in order, each at-rule after the rule it
// follows (those whose rule is gone keep their order after the last rule),
// one empty line between. An @charset stays the first thing, as a browser
// heeds it only there. What leaves a group open (and the at-rules that wait
// with it) follows, in the order read, then the at-rules that the end of
// the file cut off.
void CssSheet::WriteRulesAndAtRules(std::string& text, const Mended* mended, Uncovered* uncovered) const {
    std::unordered_map<std::string, std::vector<size_t>> following;
    for (size_t i = 0; i < atRules_.size(); ++i)
        if (!atRules_[i].atEnd && !atRules_[i].after.empty())
            following[SelectorKey(atRules_[i].after)].push_back(i);
    std::vector<bool> written(atRules_.size(), false);
    // The texts that wait, with their places (see openPlaces_).
    struct Waiting {
        size_t place;
        std::string text;
        bool opens;              // leaves a group open
        size_t repeat = npos;    // its index in repeatsKeptApart_
        size_t atRule = npos;    // its index in atRules_
    };
    std::vector<Waiting> waiting;
    bool first = true;
    const auto separate = [&] {
        if (!first) text += std::string(kLineEnd) + kLineEnd;
        first = false;
    };
    const auto writeAtRule = [&](size_t i) {
        written[i] = true;
        if (atRules_[i].waits && !(mended && mended->atRulesFirst[i])) {
            waiting.push_back({2 * atRules_[i].rulesBefore, atRules_[i].text,
                               !csslex::ClosesParentheses(atRules_[i].text), npos, i});
            return;
        }
        separate();
        text += atRules_[i].text;
    };
    const auto ruleAt = [&](int position) -> const CssBlock& {
        if (mended)
            if (const auto found = mended->rules.find(position); found != mended->rules.end()) return found->second;
        return Item(position);
    };
    const auto openPlaceOf = [&](int position) {
        if (mended)
            if (const auto found = mended->openPlaces.find(position); found != mended->openPlaces.end())
                return found->second;
        return OpenPlace(Item(position));
    };
    const bool charsetFirst = !atRules_.empty() && !atRules_[0].atEnd && atRules_[0].after.empty() &&
                              csslex::AsciiLower(std::string_view(atRules_[0].text).substr(0, 8)) == "@charset";
    if (charsetFirst) writeAtRule(0);
    for (const std::string& comment : keptComments_) {
        separate();
        text += comment;
    }
    for (size_t i = charsetFirst ? 1 : 0; i < atRules_.size(); ++i)
        if (!atRules_[i].atEnd && atRules_[i].after.empty()) writeAtRule(i);
    for (int position = 1; position <= Count(); ++position) {
        const size_t before = text.size();
        const bool wasFirst = first;
        separate();
        const size_t start = text.size();
        if (WriteRule(ruleAt(position), text)) {
            waiting.push_back({openPlaceOf(position), text.substr(start), true});
            text.resize(before);
            first = wasFirst;
        }
        if (atRules_.empty()) continue;
        const auto found = following.find(SelectorKey(Item(position).Key()));
        if (found == following.end()) continue;
        for (size_t i : found->second) writeAtRule(i);
        following.erase(found);
    }
    for (size_t i = 0; i < atRules_.size(); ++i)
        if (!written[i] && !atRules_[i].atEnd) writeAtRule(i);
    for (size_t i = 0; i < repeatsKeptApart_.size(); ++i)
        if (!mended || !mended->merged[i])
            waiting.push_back({repeatsKeptApart_[i].first, repeatsKeptApart_[i].second,
                               csslex::LeavesGroupOpen(repeatsKeptApart_[i].second), i});
    std::stable_sort(waiting.begin(), waiting.end(),
                     [](const Waiting& a, const Waiting& b) { return a.place < b.place; });
    bool covered = false;
    for (const Waiting& item : waiting) {
        if (uncovered && !covered && item.repeat != npos) uncovered->repeats.push_back(item.repeat);
        if (uncovered && !covered && item.atRule != npos) uncovered->atRules.push_back(item.atRule);
        covered = covered || item.opens;
        separate();
        text += item.text;
    }
    for (size_t i = 0; i < atRules_.size(); ++i)
        if (!written[i]) writeAtRule(i);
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
            Uncovered uncovered;
            WriteRulesAndAtRules(text, nullptr, &uncovered);
            if (!uncovered.Empty()) {
                const Mended mended = Mend(uncovered);
                text = byteOrderMark_ ? kByteOrderMark : "";
                WriteRulesAndAtRules(text, &mended, nullptr);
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

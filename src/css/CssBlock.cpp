/*
 * Holds the declarations of one style rule and keeps track of which one counts when several set
 * the same thing. Each property has one held value; repeated declarations of it wait in a list of
 * those before and a list of those after the held one. Values read from a sheet and values set by
 * an edit take different entry points, because reading keeps repeats while an edit replaces the
 * held value. Running order numbers record the sequence of declarations across properties, font
 * list and unknown declarations. Changes to the declarations, apart from clearing them all at
 * once, are passed on to the current sheet.
 */
#include "css/CssBlock.h"

#include "core/Colors.h"
#include "core/KdError.h"
#include "core/SharedState.h"
#include "css/CssLexer.h"
#include "css/PropertyOverlap.h"
#include "platform/MessageText.h"
#include "platform/Platform.h"
#include "css/StyleSheet.h"
#include "css/SheetOwner.h"

#include <algorithm>
#include <cctype>

namespace {

// Colour texts whose red, green and blue cannot be known without a page
// around them: kept as they are, parts black, no message.
bool IsColourKeywordOrFunction(const std::string& text) {
    static const char* const keywords[] = {"transparent", "currentcolor", "inherit", "initial",
                                           "unset", "revert", "revert-layer"};
    static const char* const functions[] = {"rgb", "rgba", "hsl", "hsla", "hwb", "lab", "lch",
                                            "oklab", "oklch", "color", "color-mix", "light-dark",
                                            "var", "env", "attr"};
    const std::string lower = csslex::AsciiLower(text);
    for (const char* keyword : keywords)
        if (lower == keyword) return true;
    const size_t open = lower.find('(');
    // open was found, so lower is not empty and back() is valid. The name may have blanks before
    // the bracket: "RGB (1, 2, 3)" is recognised as rgb.
    if (open == std::string::npos || lower.back() != ')') return false;
    const std::string name(csslex::Trim(std::string_view(lower).substr(0, open)));
    for (const char* function : functions)
        if (name == function) return true;
    return false;
}

bool IsHexColour(const std::string& text, size_t digits) {
    if (text.size() != digits + 1 || text[0] != '#') return false;
    for (size_t i = 1; i < text.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    return true;
}

// Red, green and blue of a colour text; the text of a notice when it is no
// colour (the parts are then black).
std::string SplitColor(std::string text, int& red, int& green, int& blue) {
    // Set to black first, so the early returns below need not touch the parts.
    red = green = blue = 0;
    // text is a copy, so what is done here does not reach the caller's value.
    csslex::TakeImportant(text);
    if (IsColourKeywordOrFunction(text)) return std::string();
    std::string hex;
    // The forms with an alpha part lose it, as only red, green and blue are wanted: "#12345680" is
    // cut to "#123456", and a four-digit text to its first three digits.
    if (IsHexColour(text, 4)) {
        hex = ColorImportConvert(text.substr(0, 4));
    } else if (IsHexColour(text, 8)) {
        hex = text.substr(0, 7);
    } else {
        switch (ColorTextToHex(text, hex)) {
        case ColorTextKind::Colour:
            break;
        case ColorTextKind::BadHex:
            return Quoted(text) + " is not a valid RGB Hex color. It is kept as written and shown as black.";
        case ColorTextKind::NotAColour:
            return Quoted(text) + " is not a proper color. It is kept as written and shown as black.";
        }
    }
    // Keeping the last six characters drops a leading "#": "#FF8000" becomes "FF8000", with the
    // pairs FF, 80 and 00.
    const std::string six = hex.size() > 6 ? hex.substr(hex.size() - 6) : hex;
    // The guard gives an empty pair for a short text, where substr past the end would throw.
    auto pair = [&six](size_t at) { return at < six.size() ? six.substr(at, 2) : std::string(); };
    red = HexPairToByte(pair(0));
    green = HexPairToByte(pair(2));
    blue = HexPairToByte(pair(4));
    return std::string();
}

// Shared empty objects for the getters that return a reference, so a missing value still has
// something lasting to refer to.
const std::string kNotSet;
const CssOtherDeclarations kNoOthers;

bool IsImportant(std::string value) { return csslex::TakeImportant(value); }

}  // namespace

std::string FontFamilyText(const FontList& fonts) {
    std::string text;
    for (size_t i = 0; i < fonts.size(); ++i) {
        const std::string& name = fonts[i];
        if (i > 0) text += ", ";
        // Quotes go only around a plain name: not around a function such as
        // var(--font, serif), nor where a backslash or a line break would
        // end the quoted text early.
        const bool quote = name.find(' ') != std::string::npos &&
                           std::none_of(name.begin(), name.end(), [](char c) {
                               return c == '"' || c == '\'' || c == '(' || c == '\\' ||
                                      static_cast<unsigned char>(c) < 32;
                           });
        // The names "Times New Roman" and "serif" become "Times New Roman" in quotes, a comma, and
        // serif without quotes.
        text += quote ? "\"" + name + "\"" : name;
    }
    return text;
}

CssBlock::CssBlock() : classDebugID_(NextClassID()) {}

void CssBlock::SetPathBackgroundImage(const std::string& path) {
    pathBackgroundImage_ = path;
    SetChanged(true);
}

void CssBlock::SetChanged(bool changed) {
    changed_ = changed;
    // Clearing the flag stops at this block; a sheet already marked stays marked.
    if (!changed) return;
    if (classParent_ != StyleSheet::kOwnerTag && classParent_ != CrossStyle::kOwnerTag &&
        classParent_ != Iframe::kOwnerTag)
        return;
    // The sheet is looked up by owner tag through the current owner, not through a link from the
    // block. A change made while another owner is current therefore marks that owner's sheet.
    CssSheet* sheet = CurrentSheetOwner().CurrentSheet(classParent_);
    // A current layout without a sheet of this kind (one being read before
    // it is attached) has nothing to mark.
    if (sheet) sheet->SetChanged(true);
}

void CssBlock::SetUnknown(int slot, const std::string& declaration) {
    if (slot < 1 || slot > 3) throw KdError("Subscript out of range");
    unknown_[slot - 1] = declaration;
    // Setting a slot takes a new order number even when the text is the same, unlike a property
    // set again by an edit.
    unknownOrders_[slot - 1] = ++lastOrder_;
    SetChanged(true);
}

const std::string& CssBlock::Unknown(int slot) const {
    if (slot < 1 || slot > 3) throw KdError("Subscript out of range");
    return unknown_[slot - 1];
}

void CssBlock::AddUnknownOverflow(const std::string& declaration) {
    unknownOverflow_.push_back(declaration);
    // Runs parallel to unknownOverflow_: both lists must grow and be cleared together, as the
    // place links a text to its order.
    overflowOrders_.push_back(++lastOrder_);
    SetChanged(true);
}

void CssBlock::SetProperty(CssProperty property, const std::string& value) {
    // StoreProperty hands a colour notice back instead of showing it, which suits callers that
    // must not open a message box; this one shows it.
    const std::string notice = StoreProperty(property, value);
    if (!notice.empty())
        platform().MsgBox(notice, MsgButtons::OK, MsgIcon::None, "Error in input color string");
}

std::string CssBlock::StoreProperty(CssProperty property, const std::string& value) {
    return Store(property, value, false);
}

std::string CssBlock::Store(CssProperty property, const std::string& value, bool newDeclaration) {
    const size_t index = static_cast<size_t>(property);
    // Comes before the test below, which also looks at the repeated declarations: an empty value
    // has dropped them by then.
    KeepOthersFor(index, value.empty(), IsImportant(value));
    // A value set would not count beside an "!important" declaration that
    // sets the same thing (padding: 0 !important and padding-left): it takes
    // "!important" as well. One set again as it was stays as it was.
    if (!newDeclaration && !value.empty() && !IsImportant(value) && value != Property(property) &&
        OverriddenByImportant(index))
        return Store(property, value + " !important", false);
    // A place counts from 1 into texts_ and orders_, with 0 for a property not stored yet. An
    // emptied property keeps its place with the text "". As a place is an unsigned char, there can
    // be at most 255.
    unsigned char& place = placeOf_[static_cast<size_t>(property)];
    if (place == 0 && !value.empty()) {
        texts_.push_back(value);
        orders_.push_back(++lastOrder_);
        place = static_cast<unsigned char>(texts_.size());
    } else if (place != 0) {
        // Must compare before the text is overwritten. An edit that leaves the text as it was
        // keeps its position in the order, while a newly read declaration moves to the end even
        // with equal text.
        if (newDeclaration || texts_[place - 1u] != value) orders_[place - 1u] = ++lastOrder_;
        texts_[place - 1u] = value;
    }
    std::string notice;
    if (!value.empty()) {
        if (property == CssProperty::Color) notice = SplitColor(value, colorRr_, colorRg_, colorRb_);
        if (property == CssProperty::BackgroundColor)
            notice = SplitColor(value, bgColorRr_, bgColorRg_, bgColorRb_);
    }
    SetChanged(true);
    return notice;
}

// Leaves the changed flag and the image path alone, and does not mark the sheet.
void CssBlock::ClearDeclarations() {
    colorRr_ = colorRg_ = colorRb_ = 0;
    bgColorRr_ = bgColorRg_ = bgColorRb_ = 0;
    unknown_ = {};
    unknownOverflow_.clear();
    // The count may start over only because the order numbers given out so far are dropped in this
    // function too.
    lastOrder_ = 0;
    unknownOrders_ = {};
    overflowOrders_.clear();
    fontFamilyOrder_ = 0;
    // placeOf_ indexes the two lists that follow, so the three must be cleared together.
    placeOf_ = {};
    texts_.clear();
    orders_.clear();
    // Empties the list but keeps the optional filled, so tests for a font list must check both the
    // optional and the list's emptiness.
    if (fontFamily_) fontFamily_->clear();
    fontFamilyImportant_ = false;
    others_.clear();
}

const std::string& CssBlock::Property(CssProperty property) const {
    const unsigned char place = placeOf_[static_cast<size_t>(property)];
    // The reference points into texts_ and holds only until the next store, which can move or
    // overwrite the texts.
    return place == 0 ? kNotSet : texts_[place - 1u];
}

unsigned CssBlock::PropertyOrder(CssProperty property) const {
    const unsigned char place = placeOf_[static_cast<size_t>(property)];
    // 0 means that the property was not stored; an emptied one still has a number.
    return place == 0 ? 0 : orders_[place - 1u];
}

std::string CssBlock::StoreReadProperty(CssProperty property, const std::string& value) {
    const std::string held = Property(property);
    // A plain value read after an "!important" one loses to it: with "red !important" held, "blue"
    // goes to the after list and red stays held.
    if (!held.empty() && IsImportant(held) && !IsImportant(value)) {
        Others(static_cast<size_t>(property)).after.push_back(value);
        SetChanged(true);
        return std::string();
    }
    // The value read last wins here, so the old one steps back: "red" and then "blue" leaves red
    // in the before list and blue held.
    if (!held.empty()) PushBehind(static_cast<size_t>(property), held);
    // Passing true keeps the text as read, without an added "!important", and gives it a new order
    // number.
    return Store(property, value, true);
}

// Makes the last declaration of the property win. With "red !important" held and "blue", "green"
// after it, the before list gains "red !important" and "blue", and "green !important" becomes the
// held value.
void CssBlock::LetLastCount(CssProperty property) {
    const size_t index = static_cast<size_t>(property);
    const unsigned char place = placeOf_[index];
    if (place == 0) return;
    // FindOthers is asked first because Others would create an entry for a property that has none.
    if (!FindOthers(index) || Others(index).after.empty()) {
        if (!texts_[place - 1u].empty() && !IsImportant(texts_[place - 1u])) texts_[place - 1u] += " !important";
        SetChanged(true);
        return;
    }
    CssOtherDeclarations& others = Others(index);
    std::string last = std::move(others.after.back());
    // Removed before the rest is copied over, or the new held value would also stand in the before
    // list.
    others.after.pop_back();
    others.before.push_back(texts_[place - 1u]);
    others.before.insert(others.before.end(), others.after.begin(), others.after.end());
    others.after.clear();
    texts_[place - 1u] = IsImportant(last) ? last : last + " !important";
    SetChanged(true);
}

void CssBlock::SetFontFamilyImportant(bool important) {
    if (fontFamily_ && !fontFamily_->empty()) KeepOthersFor(kFontFamilyOthers, false, important);
    fontFamilyImportant_ = important;
    SetChanged(true);
}

void CssBlock::SetFontFamily(std::optional<FontList> fonts) {
    if (!fonts || fonts->empty()) KeepOthersFor(kFontFamilyOthers, true, false);
    // Compares with the old list before it is moved over below; setting an equal list keeps its
    // order number and its importance.
    if (fonts && !fonts->empty() && fonts != fontFamily_) {
        fontFamilyOrder_ = ++lastOrder_;
        if (!fontFamilyImportant_ && OverriddenByImportant(kFontFamilyOthers)) fontFamilyImportant_ = true;
    }
    fontFamily_ = std::move(fonts);
    SetChanged(true);
}

void CssBlock::StoreReadFontFamily(std::optional<FontList> fonts, bool important, const std::string& value) {
    const bool held = fontFamily_ && !fontFamily_->empty();
    // A value without a list is kept as text among the others: after the held list, or before when
    // none is held.
    if (!fonts) {
        CssOtherDeclarations& others = Others(kFontFamilyOthers);
        (held ? others.after : others.before).push_back(value);
        // Unless an "!important" list holds, the declaration read last is the
        // one that counts, so the list takes its turn.
        if (!held || !fontFamilyImportant_) fontFamilyOrder_ = ++lastOrder_;
        SetChanged(true);
        return;
    }
    if (held && fontFamilyImportant_ && !important) {
        Others(kFontFamilyOthers).after.push_back(value);
        SetChanged(true);
        return;
    }
    // The held list must be turned into text, its "!important" included, before the new list
    // replaces it.
    if (held)
        PushBehind(kFontFamilyOthers,
                   FontFamilyText(*fontFamily_) + (fontFamilyImportant_ ? " !important" : ""));
    fontFamily_ = std::move(fonts);
    fontFamilyImportant_ = important;
    fontFamilyOrder_ = ++lastOrder_;
    SetChanged(true);
}

const CssOtherDeclarations* CssBlock::FindOthers(size_t index) const {
    for (const auto& [at, others] : others_)
        if (at == index) return &others;
    return nullptr;
}

const CssOtherDeclarations& CssBlock::OtherDeclarations(size_t index) const {
    const CssOtherDeclarations* others = FindOthers(index);
    return others ? *others : kNoOthers;
}

CssOtherDeclarations& CssBlock::Others(size_t index) {
    for (auto& [at, others] : others_)
        if (at == index) return others;
    // Creates the entry at first use; code that only asks should go through FindOthers or
    // OtherDeclarations, which leave others_ as it is.
    return others_.emplace_back(index, CssOtherDeclarations()).second;
}

// Keeps the two lists true to the held value that is about to be set. An empty value drops both.
// Behind a plain value nothing may stay in the after list, since a later declaration would win
// over it, so those move to the before list. An "!important" value beats later plain ones, so the
// lists stay as they are.
void CssBlock::KeepOthersFor(size_t index, bool cleared, bool important) {
    if (!FindOthers(index)) return;
    CssOtherDeclarations& others = Others(index);
    if (cleared) {
        others.before.clear();
        others.after.clear();
    } else if (!important) {
        others.before.insert(others.before.end(), others.after.begin(), others.after.end());
        others.after.clear();
    }
}

void CssBlock::PushBehind(size_t index, const std::string& held) {
    CssOtherDeclarations& others = Others(index);
    others.before.push_back(held);
    // The old value goes in first and the later ones behind it, so the before list stays in
    // reading order: with "a !important" held and "b" after it, the list gains "a !important",
    // then "b".
    others.before.insert(others.before.end(), others.after.begin(), others.after.end());
    others.after.clear();
}

namespace {

std::string_view NameOf(size_t index) {
    // Indexes are CssProperty values, except for one that stands for the font list, which is not
    // among the text properties.
    return index == CssBlock::kFontFamilyOthers ? kFontFamilyName
                                                : CssPropertyInfoOf(static_cast<CssProperty>(index)).cssName;
}

}  // namespace

// Tells whether a plain value for this index would lose to an "!important" declaration in the
// block that sets one of the same properties. It goes through held texts, the font list, repeated
// declarations and unknown ones.
bool CssBlock::OverriddenByImportant(size_t index) const {
    const std::vector<std::string> sets = SetProperties(NameOf(index));
    // Only "!important" values need their name looked at.
    const auto overrides = [&](std::string_view name, const std::string& value) {
        return IsImportant(value) && Overlap(SetProperties(name), sets);
    };
    // The property's own held value is left out, because it is the one being replaced.
    for (const CssPropertyInfo& info : CssTextProperties())
        if (static_cast<size_t>(info.property) != index && overrides(info.cssName, Property(info.property)))
            return true;
    if (index != kFontFamilyOthers && fontFamilyImportant_ && fontFamily_ && !fontFamily_->empty() &&
        Overlap(SetProperties(kFontFamilyName), sets))
        return true;
    // Here the property's own entries do count: an earlier repeat with "!important" would beat a
    // new plain value.
    for (const auto& [at, others] : others_)
        for (const std::vector<std::string>* values : {&others.before, &others.after})
            for (const std::string& value : *values)
                if (overrides(NameOf(at), value)) return true;
    const auto unknownOverrides = [&](const std::string& declaration) {
        const size_t colon = csslex::FindOutside(declaration, ':', 0, true);
        // A text without a colon has no name and value to compare, so it overrides nothing.
        return colon != std::string::npos &&
               overrides(std::string_view(declaration).substr(0, colon), declaration.substr(colon + 1));
    };
    return std::any_of(unknown_.begin(), unknown_.end(), unknownOverrides) ||
           std::any_of(unknownOverflow_.begin(), unknownOverflow_.end(), unknownOverrides);
}

#pragma once

#include "css/CssProperty.h"

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Font family names in order of preference.
using FontList = std::vector<std::string>;

// The list as a font-family value: names with a blank in double quotes
// where that is safe, separated by ", ".
std::string FontFamilyText(const FontList& fonts);

// The declarations of one property that a rule read from a file holds beside
// the one the property has, each value as read: those before it in the file
// (fallbacks that it overrides, such as a prefixed value) and those after it
// (plain ones after an "!important" one, which cannot override it).
struct CssOtherDeclarations {
    std::vector<std::string> before;
    std::vector<std::string> after;
};

// One CSS rule with its properties, as the stylesheet editor edits it.
// Every property but font-family is held as the CSS text of its value
// (empty: not set). A change made through a setter marks the rule and is
// passed on to the current layout's stylesheet of the rule's kind, which
// marks that layout and the current page; the rule keeps no link to its
// own stylesheet.
class CssBlock {
public:
    CssBlock();

    // The selector; setting it marks nothing.
    const std::string& Key() const { return key_; }
    void SetKey(const std::string& key) { key_ = key; }
    // The kind of sheet that holds the rule: "stylesheet", "crossstyle" or
    // "iframe". Marks go nowhere beyond the rule while it is anything else.
    const std::string& ClassParent() const { return classParent_; }
    void SetClassParent(const std::string& tag) { classParent_ = tag; }

    // Local path of the background image; BackgroundImage holds its URL.
    void SetPathBackgroundImage(const std::string& path);
    const std::string& PathBackgroundImage() const { return pathBackgroundImage_; }

    // Red, green and blue of BackgroundColor and Color, filled by their setters.
    void SetBgColorRb(int v) { bgColorRb_ = v; }
    int BgColorRb() const { return bgColorRb_; }
    void SetBgColorRg(int v) { bgColorRg_ = v; }
    int BgColorRg() const { return bgColorRg_; }
    void SetBgColorRr(int v) { bgColorRr_ = v; }
    int BgColorRr() const { return bgColorRr_; }
    void SetColorRb(int v) { colorRb_ = v; }
    int ColorRb() const { return colorRb_; }
    void SetColorRg(int v) { colorRg_ = v; }
    int ColorRg() const { return colorRg_; }
    void SetColorRr(int v) { colorRr_ = v; }
    int ColorRr() const { return colorRr_; }

    // True also marks the current layout's sheet of this rule's kind; False
    // clears the rule's own flag only. A KdError when there is no current layout.
    void SetChanged(bool changed);
    bool Changed() const { return changed_; }

    // The declarations of a read file that no property holds, whole
    // ("name :value"), slots 1 to 3; "" is a free slot.
    void SetUnknown(int slot, const std::string& declaration);
    const std::string& Unknown(int slot) const;
    void SetUnknown3(const std::string& d) { SetUnknown(3, d); }
    const std::string& Unknown3() const { return Unknown(3); }
    void SetUnknown2(const std::string& d) { SetUnknown(2, d); }
    const std::string& Unknown2() const { return Unknown(2); }
    void SetUnknown1(const std::string& d) { SetUnknown(1, d); }
    const std::string& Unknown1() const { return Unknown(1); }
    // The unknown declarations beyond the third, in the order read; the
    // writer writes them after the three slots.
    void AddUnknownOverflow(const std::string& declaration);
    const std::vector<std::string>& UnknownOverflow() const { return unknownOverflow_; }

    // The text properties by table entry. The setter stores the text as it
    // is and marks the rule, also when the value does not change. A colour
    // text that is no colour is kept, after a box that says so.
    void SetProperty(CssProperty property, const std::string& value);
    // The same without the box: returns its text, "" when all is well.
    // Clearing a property also drops its other declarations; a plain value
    // puts those after it before it, so that the value set is the one that
    // counts, and takes " !important" when a declaration of the rule that
    // sets the same thing is "!important".
    std::string StoreProperty(CssProperty property, const std::string& value);
    // A further declaration read from a file: the property takes the value,
    // keeping the one it held before it, unless it holds an "!important"
    // value and this one is plain, which is then kept after it.
    std::string StoreReadProperty(CssProperty property, const std::string& value);
    const std::string& Property(CssProperty property) const;
    // Makes the last of the plain declarations kept after an "!important"
    // value the one that counts, as an edit would: it takes "!important"
    // and keeps its turn, and all before it stay before it, in their order.
    // With none kept after it, a plain value takes "!important" in its turn.
    void LetLastCount(CssProperty property);
    // Another declaration of the rule that sets some of what the property
    // at index sets (kFontFamilyOthers: font-family) is "!important", so a
    // plain value there would not count.
    bool OverriddenByImportant(size_t index) const;

    // When each declaration was set, as a number that grows with every
    // declaration: the writer keeps declarations that set the same thing
    // (margin and margin-left) in this order, so the one set last still
    // counts. Reading gives every declaration its turn; a setter gives one
    // only when it changes the value, so a dialog that sets a property
    // again as it was moves nothing.
    unsigned PropertyOrder(CssProperty property) const;
    unsigned FontFamilyOrder() const { return fontFamilyOrder_; }
    unsigned UnknownOrder(int slot) const { return unknownOrders_.at(static_cast<size_t>(slot - 1)); }
    unsigned UnknownOverflowOrder(size_t i) const { return overflowOrders_.at(i); }

    // The properties that other parts of the program name.
    void SetColor(const std::string& v) { SetProperty(CssProperty::Color, v); }
    const std::string& Color() const { return Property(CssProperty::Color); }
    void SetBackgroundColor(const std::string& v) { SetProperty(CssProperty::BackgroundColor, v); }
    const std::string& BackgroundColor() const { return Property(CssProperty::BackgroundColor); }
    // The image URL relative to the stylesheet's folder.
    void SetBackgroundImage(const std::string& v) { SetProperty(CssProperty::BackgroundImage, v); }
    const std::string& BackgroundImage() const { return Property(CssProperty::BackgroundImage); }

    // Replaces the whole list (or removes it) and marks the rule. A new list
    // is "!important" where a declaration that sets the same thing is.
    void SetFontFamily(std::optional<FontList> fonts);
    // The rule's own list, nullptr when it has none; changing the list
    // changes the rule at once and marks nothing.
    FontList* FontFamily() { return fontFamily_ ? &*fontFamily_ : nullptr; }
    const FontList* FontFamily() const { return fontFamily_ ? &*fontFamily_ : nullptr; }
    // The font list was declared "!important"; written after the names.
    void SetFontFamilyImportant(bool important);
    bool FontFamilyImportant() const { return fontFamilyImportant_; }
    // A font-family declaration read from a file, with its names and its
    // value as read; kept as StoreReadProperty keeps a text property's. A
    // value without names (a "(" left open) is kept whole in its place.
    void StoreReadFontFamily(std::optional<FontList> fonts, bool important, const std::string& value);

    // The other declarations of a text property, or of font-family under
    // kFontFamilyOthers; the writer puts them around the property's line.
    static constexpr size_t kFontFamilyOthers = kCssTextPropertyCount;
    const CssOtherDeclarations& OtherDeclarations(size_t index) const;

    // Drops every declaration (a font list that was there is left empty);
    // keeps the selector, the kind and the image path, and marks nothing.
    void ClearDeclarations();

    int ClassDebugID() const { return classDebugID_; }

private:
    std::string key_;
    std::string classParent_;
    std::string pathBackgroundImage_;
    int colorRr_ = 0, colorRg_ = 0, colorRb_ = 0;
    int bgColorRr_ = 0, bgColorRg_ = 0, bgColorRb_ = 0;
    bool changed_ = false;
    std::array<std::string, 3> unknown_;
    std::vector<std::string> unknownOverflow_;
    unsigned lastOrder_ = 0;
    std::array<unsigned, 3> unknownOrders_{};
    std::vector<unsigned> overflowOrders_;
    unsigned fontFamilyOrder_ = 0;
    // A rule sets few of its properties: each set one has a place in texts_,
    // placeOf_ holds that place plus one (0: never set).
    std::array<unsigned char, kCssTextPropertyCount> placeOf_{};
    std::vector<std::string> texts_;
    std::vector<unsigned> orders_;   // beside texts_
    std::optional<FontList> fontFamily_;
    bool fontFamilyImportant_ = false;
    // The properties that have other declarations, few in a rule, each with
    // its index (kFontFamilyOthers for font-family).
    std::vector<std::pair<size_t, CssOtherDeclarations>> others_;
    const CssOtherDeclarations* FindOthers(size_t index) const;
    CssOtherDeclarations& Others(size_t index);
    // Drops the other declarations of a property that is cleared; moves those
    // after it before it when its value is plain.
    void KeepOthersFor(size_t index, bool cleared, bool important);
    // The held value moves before the new one, with those after it.
    void PushBehind(size_t index, const std::string& held);
    // StoreProperty; a new declaration takes its turn even with the value held.
    std::string Store(CssProperty property, const std::string& value, bool newDeclaration);
    int classDebugID_;
};

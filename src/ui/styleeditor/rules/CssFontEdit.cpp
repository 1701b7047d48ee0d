/*
 * Edits a rule's font list and five single font properties. The constructor has FontUpdate pick
 * one font and one generic family out of the list for display, then loads the other values, with
 * the size going through a LengthField. Ok merges the two names back into a copy of the whole
 * list, so entries the dialog does not show are kept, and writes the other properties directly.
 */
#include "styleeditor/rules/CssFontEdit.h"

#include "core/Fonts.h"
#include "core/KdError.h"
#include "core/Text.h"
#include "css/CssBlock.h"

namespace {

// The dialog shows a family in the spelling used here, not in the rule's own.
const std::vector<std::string> kGenericOrder = {"Serif", "Sans-Serif", "Monospace", "Cursive", "Fantasy"};

// Appends at the end and leaves the list alone if SameText already finds the name in it, so
// existing entries keep their order.
void AddOnce(FontList& list, const std::string& name) {
    if (name.empty()) return;
    for (const std::string& entry : list)
        if (SameText(entry, name)) return;
    list.push_back(name);
}

}  // namespace

// size_ is built from the rule before the body runs, so its boxes are ready to be copied into
// loaded_ here. FontUpdate fills only the font and family parts of loaded_.
CssFontEdit::CssFontEdit() : size_(Rule().Property(CssProperty::FontSize), true) {
    FontUpdate();
    const CssBlock& rule = Rule();
    loaded_.size = size_.Loaded();
    loaded_.style = rule.Property(CssProperty::FontStyle);
    loaded_.weight = rule.Property(CssProperty::FontWeight);
    loaded_.stretch = rule.Property(CssProperty::FontStretch);
    loaded_.variant = rule.Property(CssProperty::FontVariant);
}

// The first entry becomes the font, and the first entry that is a generic family, wherever it
// stands, becomes the family. "Arial, Verdana, Serif" shows Arial and Serif. Without a generic
// entry the family stays empty.
void CssFontEdit::FontUpdate() {
    try {
        CssBlock& rule = Rule();
        if (!rule.FontFamily()) {
            rule.SetFontFamily(FontList());
            return;
        }
        const FontList& list = *rule.FontFamily();
        if (list.empty()) return;
        loaded_.fonts = list.front();
        for (const std::string& entry : list) {
            for (const std::string& generic : kGenericOrder) {
                if (!SameText(entry, generic)) continue;
                loaded_.family = generic;
                // If the list begins with the generic family, that name is shown as the family
                // only: a list of just "Serif" leaves the font empty.
                if (SameText(generic, loaded_.fonts)) loaded_.fonts.clear();
                return;
            }
        }
    } catch (const std::exception& e) {
        ReportError(e.what(), "Error in procedure FontUpdate");
    }
}

// Like the lists below, this one is built at the first call and lives until the program ends, so
// the returned reference stays valid.
const std::vector<std::string>& CssFontEdit::GenericFamilies() {
    static const std::vector<std::string> v = {"Cursive", "Fantasy", "Monospace", "Sans-Serif", "Serif"};
    return v;
}
const std::vector<std::string>& CssFontEdit::Sizes() {
    static const std::vector<std::string> v = {"[number]", "xx-small", "x-small", "small",  "medium",
                                               "large",    "x-large",  "xx-large", "smaller", "larger"};
    return v;
}
const std::vector<std::string>& CssFontEdit::Styles() {
    static const std::vector<std::string> v = {"normal", "italic", "oblique"};
    return v;
}
const std::vector<std::string>& CssFontEdit::Weights() {
    static const std::vector<std::string> v = {"normal", "bold", "bolder", "lighter", "100", "200", "300",
                                               "400",    "500",  "600",    "700",     "800", "900"};
    return v;
}
const std::vector<std::string>& CssFontEdit::Stretches() {
    static const std::vector<std::string> v = {"normal",          "wider",          "narrower",
                                               "ultra-condensed", "extra-condensed", "semi-condensed",
                                               "semi-expanded",   "expanded",        "extra-expanded",
                                               "ultra-expanded"};
    return v;
}
const std::vector<std::string>& CssFontEdit::Variants() {
    static const std::vector<std::string> v = {"normal", "small-caps"};
    return v;
}

std::vector<std::string> CssFontEdit::InstalledFonts() {
    std::vector<std::string> fonts;
    LoadFontNames(fonts);
    return fonts;
}

// Choosing names only adds to the list: "Arial" with font Arial and family Serif becomes "Arial,
// Serif". An empty box adds nothing and removes nothing.
bool CssFontEdit::Ok(const Values& now) {
    return TrappedOk("Error in procedure cmdOK_Click, frmCssFont.", [&] {
        CssBlock& rule = Rule();
        // Through the setter, so that names added take their turn and count.
        FontList fonts = rule.FontFamily() ? *rule.FontFamily() : FontList();
        for (const std::string* name : {&now.fonts, &now.family})
            if (!name->empty()) AddOnce(fonts, *name);
        // The setter is called only if the list really differs; a rule without a list gets one
        // only if there is a name to put in it.
        if (rule.FontFamily() ? fonts != *rule.FontFamily() : !fonts.empty()) rule.SetFontFamily(fonts);
        // Going through the field keeps an untouched size that the boxes could not show in full.
        // The four properties after it are written exactly as the controls hold them, empty text
        // included.
        rule.SetProperty(CssProperty::FontSize, size_.Value(now.size));
        rule.SetProperty(CssProperty::FontStyle, now.style);
        rule.SetProperty(CssProperty::FontWeight, now.weight);
        rule.SetProperty(CssProperty::FontStretch, now.stretch);
        rule.SetProperty(CssProperty::FontVariant, now.variant);
        rule.SetChanged(true);
        RefreshStyleSheetWindow(true);
    });
}

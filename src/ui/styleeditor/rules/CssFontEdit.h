#pragma once

#include "styleeditor/rules/CssLength.h"
#include "styleeditor/rules/CssRuleDialog.h"

#include <string>
#include <vector>

// What the font dialog does with the selected rule: it shows the rule's first
// font and first generic family, its size, style, weight, stretch and variant,
// and at OK adds a chosen font and family to the rule's font list and writes
// the other five properties.
class CssFontEdit : public CssRuleDialog {
public:
    struct Values {
        std::string fonts;
        std::string family;
        LengthBoxes size;
        std::string style;
        std::string weight;
        std::string stretch;
        std::string variant;
    };

    // Loads the rule; a rule without a font list gets an empty one.
    CssFontEdit();

    static const std::vector<std::string>& GenericFamilies();   // sorted
    static const std::vector<std::string>& Sizes();
    static const std::vector<std::string>& Styles();
    static const std::vector<std::string>& Weights();
    static const std::vector<std::string>& Stretches();
    static const std::vector<std::string>& Variants();
    // The installed font families, sorted.
    static std::vector<std::string> InstalledFonts();

    // What the controls show after loading.
    const Values& Loaded() const { return loaded_; }

    // OK; false when it failed and the dialog stays open.
    bool Ok(const Values& now);

private:
    void FontUpdate();

    Values loaded_;
    LengthField size_;
};

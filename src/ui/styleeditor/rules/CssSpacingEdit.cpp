/*
 * Loads the margin and padding properties into number-and-unit boxes and writes them back on OK.
 * Properties(), fields_ and loaded_ share one index: place 7 is the right padding in each of them.
 */
#include "styleeditor/rules/CssSpacingEdit.h"

#include "css/CssBlock.h"

const std::array<CssProperty, 2 * CssSpacingEdit::kSides>& CssSpacingEdit::Properties() {
    using P = CssProperty;
    static const std::array<CssProperty, 2 * kSides> properties = {
        P::Margin,  P::MarginLeft,  P::MarginRight,  P::MarginTop,  P::MarginBottom,
        P::Padding, P::PaddingLeft, P::PaddingRight, P::PaddingTop, P::PaddingBottom};
    return properties;
}

CssSpacingEdit::CssSpacingEdit() {
    for (size_t i = 0; i < loaded_.size(); ++i) {
        fields_.emplace_back(Rule().Property(Properties()[i]), false);
        loaded_[i] = fields_.back().Loaded();
    }
}

bool CssSpacingEdit::Ok(const Boxes& now) {
    return TrappedOk("Error in procedure cmdOK_Click, Margins and Padding form.", [&] {
        CssBlock& rule = Rule();
        // Each box goes back through the LengthField that loaded it, so fields_ must keep the
        // order of Properties().
        for (size_t i = 0; i < now.size(); ++i) rule.SetProperty(Properties()[i], fields_[i].Value(now[i]));
        rule.SetChanged(true);
        RefreshStyleSheetWindow(false);
    });
}

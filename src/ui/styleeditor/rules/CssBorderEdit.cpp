/*
 * Edits a rule's border through five width fields, a style and a colour. The constructor loads the
 * widths into LengthField objects and prepares the colour label; BorderColor and NoColor then
 * change the chosen colour and the label together, without touching the rule. Ok writes style and
 * colour each time, but asks SideChanged about each width. The side number 0 to 4 is the shared
 * index into Properties(), fields_ and the width arrays.
 */
#include "styleeditor/rules/CssBorderEdit.h"

#include "core/Colors.h"
#include "core/DialogChannels.h"
#include "core/KdError.h"
#include "core/SharedState.h"
#include "core/Text.h"
#include "css/CssBlock.h"
#include "css/StyleSheet.h"
#include "platform/Platform.h"
#include "project/ProjectRoad.h"
#include "styles/Layout.h"

// The order must match the side numbers, because fields_, loadedWidths_ and the caller's Widths
// are indexed the same way. Swapping two entries would write one side's width to another.
const std::array<CssProperty, CssBorderEdit::kSides>& CssBorderEdit::Properties() {
    using P = CssProperty;
    static const std::array<CssProperty, kSides> properties = {
        P::BorderWidth, P::BorderLeftWidth, P::BorderRightWidth, P::BorderTopWidth, P::BorderBottomWidth};
    return properties;
}

const std::vector<std::string>& CssBorderEdit::WidthWords() {
    static const std::vector<std::string> v = {"[number]", "medium", "thin", "thick"};
    return v;
}

const std::vector<std::string>& CssBorderEdit::BorderStyles() {
    static const std::vector<std::string> v = {"none",   "dotted", "dashed", "solid", "double",
                                               "groove", "ridge",  "inset",  "outset"};
    return v;
}

CssBorderEdit::CssBorderEdit() {
    const CssBlock& rule = Rule();
    loadedStyle_ = rule.Property(CssProperty::BorderStyle);
    for (int side = 0; side < kSides; ++side) {
        fields_.emplace_back(rule.Property(Properties()[side]), true);
        loadedWidths_[side] = fields_.back().Loaded();
    }
    InitBorderColor();
}

// Starts from black, which remains if the converted colour has fewer than six characters. Taking
// the last six skips a leading "#": from "#FF8000" come 255, 128 and 0. A conversion error is
// reported and the label is still returned.
CssBorderEdit::ColorLabel CssBorderEdit::Tinted(const std::string& caption, const std::string& color) {
    ColorLabel label{caption, 0, 0, 0};
    try {
        const std::string hex = ColorImportConvert(color);
        if (hex.size() >= 6) {
            const std::string six = hex.substr(hex.size() - 6);
            label.red = HexPairToByte(six.substr(0, 2));
            label.green = HexPairToByte(six.substr(2, 2));
            label.blue = HexPairToByte(six.substr(4, 2));
        }
    } catch (const std::exception& e) {
        ReportError(e.what(), "Error finding RGB values for current color. Procedure MakeBGColor");
    }
    return label;
}

// Falling back to the page background affects the label only: chosen_ stays empty, so Ok does not
// turn that background into a border colour. For the "magazine" type the label is tinted black and
// no Body rule is needed.
void CssBorderEdit::InitBorderColor() {
    try {
        const std::string stored = Rule().Property(CssProperty::BorderColor);
        if (!stored.empty()) {
            chosen_ = stored;
            label_ = Tinted("Border Color", stored);
            return;
        }
        // Without a border colour the label shows the page's background.
        Layout& layout = ActiveStyle();
        std::string page = "#000000";
        if (!SameText(layout.Ini2().HtmlType(), "magazine")) {
            // Caught below in this method: the user gets a message, and the label keeps its
            // initial empty caption and white.
            if (!layout.StyleSheet() || !layout.StyleSheet()->Contains("Body"))
                throw KdError("The page stylesheet has no Body rule.");
            page = layout.StyleSheet()->Item("Body").BackgroundColor();
        }
        label_ = Tinted("No Border Color Selected", page);
    } catch (const std::exception& e) {
        platform().MsgBox(std::string(e.what()) + "\r\nError initializing border color", MsgButtons::OK,
                          MsgIcon::None, "Error");
    }
}

// Both tests are needed. Touched protects a value that the boxes show in another form, such as
// "1.50em" shown as 1.5 and em. The second test drops edits that lead back to the stored value:
// with "2px" stored, typing "2px" into the number box changes the box but not the result.
bool CssBorderEdit::SideChanged(int side, const LengthBoxes& now) const {
    const LengthField& field = fields_[static_cast<size_t>(side)];
    return field.Touched(now) &&
           !SameText(field.Value(now), Rule().Property(Properties()[static_cast<size_t>(side)]));
}

void CssBorderEdit::BorderColor() {
    SetDialogChannels({.mode = "Select Border Color", .color = Rule().Property(CssProperty::BorderColor)});
    if (showColorDialog) showColorDialog();
    chosen_ = sColor;
    // An empty answer means no colour; the label then keeps its default white instead of being
    // tinted.
    label_ = sColor.empty() ? ColorLabel{"No Border Color"} : Tinted("Border Color", sColor);
    sDialogMode.clear();
}

void CssBorderEdit::NoColor() {
    chosen_.clear();
    label_ = ColorLabel{"No Border Color"};
}

bool CssBorderEdit::Ok(const Widths& now, const std::string& style) {
    return TrappedOk("Error in procedure cmdOK_Click, frmCssBorder.", [&] {
        CssBlock& rule = Rule();
        rule.SetProperty(CssProperty::BorderStyle, style);
        rule.SetProperty(CssProperty::BorderColor, chosen_);
        sColor.clear();
        // The shorthand at index 0 comes first, then the four single sides. Untouched sides are
        // not written at all.
        for (int side = 0; side < kSides; ++side)
            if (SideChanged(side, now[static_cast<size_t>(side)]))
                rule.SetProperty(Properties()[static_cast<size_t>(side)],
                                 fields_[static_cast<size_t>(side)].Value(now[static_cast<size_t>(side)]));
        rule.SetChanged(true);
        RefreshStyleSheetWindow(false);
    });
}

/*
 * Copies the selected rule's text properties into loaded_ and label_, from which the dialog fills
 * its controls, and writes the user's values back in Ok(). A colour picked or deleted meanwhile
 * lives only in chosen_ and label_; the rule gets it in Ok(). loaded_ also serves as the record of
 * what was shown, which Ok() compares with the new values to keep stored text that the controls
 * cannot represent.
 */
#include "styleeditor/rules/CssTextEdit.h"

#include "core/DialogChannels.h"
#include "core/KdError.h"
#include "core/SharedState.h"
#include "core/Text.h"
#include "css/CssBlock.h"
#include "platform/Platform.h"
#include "styleeditor/rules/ColorChoice.h"

#include <charconv>
#include <cmath>
#include <tuple>

namespace {

const char* const kAlignments[] = {"left", "center", "right", "justify"};

// Empty gives -1 (no option selected), a listed word its index, anything else 4: "right" gives 2,
// "inherit" gives 4.
int AlignOption(const std::string& align) {
    if (align.empty()) return -1;
    for (int i = 0; i < 4; ++i)
        if (SameText(align, kAlignments[i])) return i;
    return 4;
}

}  // namespace

CssTextEdit::CssTextEdit()
    : indent_(Rule().Property(CssProperty::TextIndent), false),
      lineHeight_(Rule().Property(CssProperty::LineHeight), false) {
    // A failure while reading is reported but not passed on, so the dialog still opens with the
    // values read up to that point.
    try {
        const CssBlock& rule = Rule();
        loaded_.decoration = rule.Property(CssProperty::TextDecoration);
        loaded_.indent = indent_.Loaded();
        loaded_.lineHeight = lineHeight_.Loaded();
        loaded_.align = AlignOption(rule.Property(CssProperty::TextAlign));
        loaded_.orphans = ShowLength(rule.Property(CssProperty::Orphans)).number;
        loaded_.widows = ShowLength(rule.Property(CssProperty::Widows)).number;
        if (rule.Color().empty()) {
            label_.text = "Not defined";
        } else {
            chosen_ = rule.Color();
            label_ = {chosen_, rule.ColorRr(), rule.ColorRg(), rule.ColorRb()};
        }
    } catch (const std::exception& e) {
        ReportError(e.what(), "Error in procedure InitControls, frmCssText.");
    }
}

const std::vector<std::string>& CssTextEdit::Decorations() {
    static const std::vector<std::string> v = {"none", "underline", "overline", "line-through", "blink"};
    return v;
}

void CssTextEdit::TextColor() {
    // The picker starts from the colour chosen in this dialog, or from the rule's own when none is
    // chosen. Its answer comes back through the shared sColor and iColor variables, read right
    // after the call.
    SetDialogChannels({.mode = ColorChoice::kTextColorMode, .color = chosen_.empty() ? Rule().Color() : chosen_});
    if (showColorDialog) showColorDialog();
    chosen_ = sColor;
    label_ = {sColor, iColorRed, iColorGreen, iColorBlue};
}

void CssTextEdit::DeleteTextColor() {
    // An empty chosen_ differs from a rule's stored colour, which is how Ok() comes to clear it.
    chosen_.clear();
    label_ = {"No Text Color", 0, 0, 0};
}

std::optional<std::string> CssTextEdit::LeaveCountBox(const std::string& text, bool orphans) {
    double value = 0;
    if (!text.empty()) {
        const char* end = text.data() + text.size();
        auto [ptr, ec] = std::from_chars(text.data(), end, value);
        // The whole text must be a finite number, so "3x" and " 3" are refused. The 1e9 limit
        // keeps the cast to long long below in range.
        if (ec != std::errc() || ptr != end || !std::isfinite(value) || std::fabs(value) > 1e9) {
            platform().MsgBox(orphans ? "Orphans must be a number." : "Widows must be a number.",
                              MsgButtons::OK, MsgIcon::None, "Number Required");
            return std::nullopt;
        }
    }
    // Rounds down, not towards zero: "2.7" gives "2", "-1.5" gives "-2", and empty text gives "0".
    return std::to_string(static_cast<long long>(std::floor(value)));
}

bool CssTextEdit::Ok(const Values& now) {
    return TrappedOk("Error in procedure cmdOK_Click, frmCssText.", [&] {
        CssBlock& rule = Rule();
        // A stored alignment the options cannot show stays while its option is untouched.
        const bool keepAlign = now.align == loaded_.align && loaded_.align == 4;
        // -1 leaves the stored alignment alone; a newly chosen 4 writes an empty value.
        if (now.align >= 0 && !keepAlign)
            rule.SetProperty(CssProperty::TextAlign, now.align < 4 ? kAlignments[now.align] : "");
        rule.SetProperty(CssProperty::TextIndent, indent_.Value(now.indent));
        rule.SetProperty(CssProperty::LineHeight, lineHeight_.Value(now.lineHeight));
        // A count shown as a number is written even when unchanged; the write is skipped only for
        // unchanged text over a stored value that has no number to show.
        for (auto [property, text, shown] :
             {std::tuple{CssProperty::Orphans, now.orphans, loaded_.orphans},
              std::tuple{CssProperty::Widows, now.widows, loaded_.widows}}) {
            // A value the box could not show (inherit) stays while the box is untouched.
            if (text != shown || !ShowLength(rule.Property(property)).number.empty() ||
                rule.Property(property).empty())
                rule.SetProperty(property, text);
        }
        rule.SetProperty(CssProperty::TextDecoration, now.decoration);
        // The same colour is not written again: an unknown name would be reported anew.
        if (chosen_ != rule.Color()) rule.SetColor(chosen_);
        // sColor is shared between dialogs, so this dialog's colour is not left in it.
        sColor.clear();
        rule.SetChanged(true);
        RefreshStyleSheetWindow(false);
    });
}

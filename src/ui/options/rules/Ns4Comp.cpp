/*
 * Switches Netscape 4 compatibility in the active style and handles the table border colour that
 * goes with it. The colour travels in the shared sColor: Load proposes it, the picker opened by
 * ClickBorderColor can replace it, and Ok stores and then clears it. Other code must therefore
 * leave sColor alone between Load and Ok. Both callbacks may be left unset.
 */
#include "options/rules/Ns4Comp.h"

#include "core/DialogChannels.h"
#include "core/SharedState.h"
#include "core/Urls.h"
#include "css/StyleSheet.h"
#include "options/rules/OptionFrame.h"
#include "platform/Platform.h"
#include "project/StyleSheetWindow.h"
#include "styles/Layout.h"

namespace {

// The board border comes from the table border colour now: the stylesheet's
// rule for it starts empty. The window's tree points at rule positions, which
// moved, so it is rebuilt.
void EmptyBoardBorderRule(Layout& layout) {
    StyleSheet* sheet = layout.StyleSheet();
    if (!sheet) return;
    if (sheet->Contains(".pgbb")) sheet->Remove(".pgbb");
    sheet->Add(".pgbb", ".pgbb");
    sheet->SetChanged(true);
    if (auto* window = FindWindow<StyleSheetWindow>(layout.CaptionName(), true)) window->FillTree();
}

}  // namespace

void Ns4Comp::Load() {
    form = Form();
    Layout& layout = OptionLayout();
    // The click runs only when the box turns from its default false to true, so the I-frame
    // warning can already appear while loading. A page with the switch off needs the next line to
    // disable the border button.
    SetAndClick(form.ns4, OnOffToInt(layout.Ini2().Ns4Comp()) == 1, [&] { ClickNs4(); });
    if (!form.ns4) form.borderEnabled = false;
    sColor = layout.Ini3().BorderColor().empty() ? "#000000" : layout.Ini3().BorderColor();
}

void Ns4Comp::ClickNs4() {
    form.borderEnabled = form.ns4;
    if (!form.ns4) return;
    // The warning doesn't take the mark away: the box stays set, and Ok stores the choice whatever
    // the layout.
    const std::string& kind = OptionLayout().Ini2().HtmlType();
    if (kind == "iframe" || kind == "muliframe")
        platform().MsgBox("Netscape 4.* does not support I-frames. If you want your page to be compatible with "
                          "Netscape 4.* you must select another basic layout.",
                          MsgButtons::OK, MsgIcon::Exclamation, "Incompatible Page Layout");
}

void Ns4Comp::ClickBorderColor() {
    const std::string& stored = OptionLayout().Ini3().BorderColor();
    // The picker finds its mode and starting colour in shared state. The mode is cleared once it
    // returns, while its answer stays in sColor for Ok.
    SetDialogChannels({.mode = "Select Table Border Color", .color = stored.empty() ? "Black" : stored});
    if (pickColour) pickColour();
    sDialogMode.clear();
}

bool Ns4Comp::Ok() {
    Layout& layout = OptionLayout();
    if (form.ns4) {
        if (!layout.PathRedirect().empty()) {
            platform().MsgBox("This action removes the reference to the html file you redirected Netscape 4.x users "
                              "to before. Please remember this if you regret making the page Netscape compatible.",
                              MsgButtons::OK, MsgIcon::Information, "Redirection Removed");
            layout.SetPathRedirect("");
            layout.Ini3().Setns4redirect("");
        }
        // Must be read before SetNs4Comp("on") below; after that call the comparison could no
        // longer tell a switch from a repeated OK.
        const bool switchingOn = OnOffToInt(layout.Ini2().Ns4Comp()) != 1;
        layout.Ini2().SetNs4Comp("on");
        layout.Ini2().SetMultiLang("off");
        // Only the switch to compatible output clears the rule; later OKs keep the user's rule.
        if (switchingOn) EmptyBoardBorderRule(layout);
        // An empty sColor keeps the border colour already stored.
        if (!sColor.empty()) layout.Ini3().SetBorderColor(sColor);
    } else {
        layout.Ini2().SetNs4Comp("off");
    }
    sColor.clear();
    if (updateMenu) updateMenu();
    return true;
}

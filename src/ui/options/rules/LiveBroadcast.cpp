/*
 * Turns the self-refresh of a page on or off and keeps the interval in the active style, where a
 * refresh time of 0 stands for a page that is not live. Load marks the box through ClickLive, so
 * opening the dialog and clicking follow the same rules. Ok also switches off the separate script
 * file and the language selection when the page goes live.
 */
#include "options/rules/LiveBroadcast.h"

#include "core/Text.h"
#include "main/HelpAddress.h"
#include "main/MenuTarget.h"
#include "options/rules/OptionFrame.h"
#include "platform/Platform.h"
#include "styles/Layout.h"

bool LiveBroadcast::LiveOnly() const {
    const std::string& kind = OptionLayout().Ini2().HtmlType();
    return SameText(kind, "overview") || SameText(kind, "overdb");
}

void LiveBroadcast::Load() {
    form = Form();
    if (LiveOnly()) {
        SetAndClick(form.live, true, [&] { ClickLive(); });
        form.liveEnabled = false;
        form.liveTip = "The basic layout (overview) is for live broadcast only";
    } else if (OptionLayout().Ini1().RefreshTime() > 0) {
        SetAndClick(form.live, true, [&] { ClickLive(); });
    }
    // An unmarked box means ClickLive has not run, so the interval box, enabled by default, must
    // be disabled here.
    if (!form.live) form.intervalEnabled = false;
}

void LiveBroadcast::ClickLive() {
    form.intervalEnabled = form.live;
    if (!form.live) {
        form.interval.clear();
        return;
    }
    if (form.interval.empty()) form.interval = std::to_string(OptionLayout().Ini1().RefreshTime());
    // A page with a stored refresh time of 0 gets "0" from the line above and is then offered 60.
    // Text that doesn't begin with a number is replaced as well.
    if (NumberBoxValue(form.interval) == 0) form.interval = "60";
}

bool LiveBroadcast::Ok() {
    Layout& layout = OptionLayout();
    if (!form.live) {
        layout.Ini1().SetRefreshTime(0);
        // The language item returns only while mnuPageNs4Comp is unchecked, as Netscape 4
        // compatibility excludes it too.
        if (menu) menu->SetItemVisible("mnuPageLanguageSelection", !menu->ItemChecked("mnuPageNs4Comp"));
        return true;
    }
    const int interval = NumberBoxValue(form.interval);
    // Empty text reads as 0 and an overflowing number as INT_MAX, so both are refused here; "90s"
    // reads as 90 and passes.
    if (interval < 1 || interval > 3600) {
        platform().MsgBox("The refresh interval must be a value between 1 and 3600", MsgButtons::OK,
                          MsgIcon::Exclamation, "Invalid Refresh Interval");
        return false;
    }
    layout.Ini1().SetRefreshTime(interval);
    if (SameText(layout.Ini2().JsFile(), "on")) {
        layout.Ini2().SetJsFile("off");
        platform().MsgBox("Writing the javascript to a separate file is not possible with live pages and has been "
                          "disabled",
                          MsgButtons::OK, MsgIcon::Information, "Separate JavaScript Disabled");
    }
    if (menu) {
        menu->SetItemChecked("mnuPageLanguageSelection", false);
        menu->SetItemVisible("mnuPageLanguageSelection", false);
    }
    layout.Ini2().SetMultiLang("off");
    return true;
}

std::string LiveBroadcast::HelpPage(bool right) const {
    if (!right) return ProgramHelpPage("livepage.htm");
    return LiveOnly() ? ManualPage("live.htm") : ManualIniPage("refreshtime");
}

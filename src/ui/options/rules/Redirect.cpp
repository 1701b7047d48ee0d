/*
 * Edits the path of the redirect page together with its relative address, with Load remembering
 * the stored path so that ClickBrowse knows where to start and Ok whether the path has changed.
 */
#include "options/rules/Redirect.h"

#include "core/FileDialogs.h"
#include "core/Files.h"
#include "core/Urls.h"
#include "options/rules/OptionFrame.h"
#include "platform/Platform.h"
#include "styles/Layout.h"

void Redirect::Load() {
    atOpening_ = OptionLayout().PathRedirect();
    box = atOpening_;
}

void Redirect::ClickBrowse() {
    const std::string start = atOpening_.empty() ? OptionLayout().PathHtml() : ReturnDir(atOpening_);
    std::string chosen;
    const bool picked = ShowOpenFileDialog("Show Path To Redirection File", "HTM", chosen, start, "single");
    // A cancel leaves the box alone when a page was stored at opening. Otherwise it goes on to
    // FileCheck, where a path that fails is dropped without a message.
    if (!picked && !atOpening_.empty()) return;
    if (FileCheck(chosen)) {
        box = chosen;
    } else if (!atOpening_.empty()) {
        platform().MsgBox("Invalid Path", MsgButtons::OK, MsgIcon::Critical, "Invalid Path");
    }
}

bool Redirect::Ok() {
    Layout& layout = OptionLayout();
    // Both values are cleared together, so that no address outlives its path.
    if (box.empty()) {
        layout.SetPathRedirect("");
        layout.Ini3().Setns4redirect("");
        return true;
    }
    if (box != atOpening_) layout.SetPathRedirect(box);
    // The address follows the HTML folder as it is now, even for an unchanged page.
    const std::string address = MakeUrl(layout.PathHtml(), box);
    if (address != layout.Ini3().ns4redirect()) layout.Ini3().Setns4redirect(address);
    return true;
}

#include "options/rules/PageOptions.h"

#include "core/Text.h"
#include "core/Urls.h"
#include "options/rules/OptionFrame.h"
#include "platform/Platform.h"
#include "project/Pgn.h"
#include "styles/Layout.h"

const char* const PageOptions::kImageInfo =
    "An image link requires a pgn.gif on the server in the directory with piece images.";

const char* const PageOptions::kTitleKeywords[5] = {"none", "players", "event", "both", "text"};

void PageOptions::Load() {
    form = Form();
    const Layout& layout = OptionLayout();
    if (SameText(layout.Ini2().HtmlType(), "magviewer")) {
        // A game viewer takes its title and link from its magazine: nothing to set here.
        form.viewerPage = true;
        return;
    }
    // The address box starts with the stored address; a link click proposes
    // the relative one only when the box is empty.
    form.pgnUrl = layout.Ini3().PgnUrl();
    int title = 0;
    for (int i = 0; i < 5; ++i)
        if (SameText(layout.Ini2().TitleType(), kTitleKeywords[i])) title = i;
    SetAndClick(form.title, title, [&] { ClickTitle(title); });
    const int stored = layout.Ini1().PgnLink();
    const int link = stored >= 0 && stored <= 2 ? stored : 0;
    SetAndClick(form.link, link, [&] { ClickPgnLink(link); });
}

void PageOptions::ClickTitle(int index) {
    form.title = index;
    keyword_ = kTitleKeywords[index];
    form.pageTitleEnabled = index == 4;
    form.pageTitle = index == 4 ? OptionLayout().Ini3().TitleText() : std::string();
}

void PageOptions::ClickPgnLink(int index) {
    form.link = index;
    linkKind_ = index;
    if (index == 0) {
        form.pgnUrlEnabled = false;
        form.pgnUrl.clear();
    } else {
        form.pgnUrlEnabled = true;
        const Layout& layout = OptionLayout();
        const std::string& pgnDir = OptionPgnSource().PgnDir();
        if (form.pgnUrl.empty() && pgnDir != layout.PathHtml() + "/") {
            // A folder's address ends in "/", as one cut from a file's address does.
            form.pgnUrl = MakeUrl(layout.PathHtml(), pgnDir);
            if (!form.pgnUrl.empty() && form.pgnUrl.back() != '/') form.pgnUrl += '/';
        }
    }
    form.imageInfo = index == 2 ? kImageInfo : "";
}

bool PageOptions::Ok() {
    if (form.viewerPage) return true;
    if (form.pgnUrl.empty() && linkKind_ > 0) {
        platform().MsgBox("As you have written no URL Vantrel will assume that the pgn file will be uploaded "
                          "to the same directory as the webpage files.",
                          MsgButtons::OK, MsgIcon::Information, "No URL");
    }
    if (!form.pgnUrl.empty() && linkKind_ > 0) {
        // An address typed with the file's name at its end becomes the folder's address.
        const std::string& name = OptionPgnSource().Key();
        const size_t size = form.pgnUrl.size();
        if (size >= name.size() && SameText(form.pgnUrl.substr(size - name.size()), name))
            form.pgnUrl.resize(size - name.size());
    }
    if (SameText(keyword_, "text") && form.pageTitle.empty()) {
        platform().MsgBox("You have written no page title.", MsgButtons::OK, MsgIcon::Information,
                          "Missing Title");
        return false;
    }
    Layout& layout = OptionLayout();
    layout.Ini1().SetPgnLink(linkKind_);
    layout.Ini2().SetTitleType(keyword_);
    layout.Ini3().SetTitleText(form.pageTitle);
    layout.Ini3().SetPgnUrl(form.pgnUrl);
    return true;
}

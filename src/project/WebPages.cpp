/*
 * Keeps the project list and connects it to code that knows nothing of it. A stateless adapter
 * answers the open styles by looking up cWebPages at lActivePage on each call, so switching
 * projects needs no new registration. A second hook passes the path from the save dialog to the
 * current PGN source.
 */
#include "project/WebPages.h"

#include "core/FileDialogs.h"
#include "core/KdError.h"
#include "core/SharedState.h"
#include "project/PgnFiles.h"
#include "styles/ActiveProject.h"

#include <cstdlib>

namespace {

WebPage& CurrentPage() {
    if (!cWebPages) throw KdError("Object variable or With block variable not set");
    return cWebPages->Item(lActivePage);
}

// The active project (cWebPages at lActivePage) as the open styles see it.
class CurrentWebPage : public ActiveProject {
public:
    void MarkChanged() override {
        // Unlike the queries below, which throw, this stays silent without a project list.
        if (cWebPages) cWebPages->Item(lActivePage).SetChanged(true);
    }
    std::string PathWebCss() override { return CurrentPage().PathWebCss(); }
    std::string Key() override { return CurrentPage().Key(); }
    std::string FirstPgnKey() override {
        WebPage& page = CurrentPage();
        if (!page.PgnFiles()) throw KdError("Object variable or With block variable not set");
        return page.PgnFiles()->Item(1).Key();
    }
};

CurrentWebPage currentWebPage;

// A PGN file saved through the save dialog becomes the current source's file.
void TakeSavedPgn(const std::string& path) {
    ::PgnFiles* sources = CurrentPage().PgnFiles();
    if (!sources) throw KdError("Object variable or With block variable not set");
    sources->Item(lActivePgn).SetFilePath(path);
}

}  // namespace

// Both hooks point to things that live as long as the program, so they never dangle when a list is
// destroyed.
WebPages::WebPages() {
    SetActiveProject(&currentWebPage);
    SetSavedPgnTarget(TakeSavedPgn);
}

WebPage& WebPages::Add(const std::string& Key, const std::string& sKey) {
    WebPage& page = Collection<WebPage>::Add(std::make_unique<WebPage>(), sKey);
    page.SetKey(Key);
    return page;
}

// Items count from 1, so Item(Count()) is the last. "WebPage 7" gives 7 after its last blank,
// hence "WebPage 8"; an empty list, or a key without a number there, gives "WebPage 1".
std::string WebPages::NextKey() const {
    int number = 0;
    if (Count() > 0) {
        const std::string& last = Item(Count()).Key();
        size_t blank = last.rfind(' ');
        number = std::atoi(last.c_str() + (blank == std::string::npos ? 0 : blank + 1));
    }
    return "WebPage " + std::to_string(number + 1);
}

/*
 * Finds the style, page and source that the shared positions point at, compares an output folder
 * with the style's HTML folder, and switches the busy pointer. The lookups throw when their
 * collection is absent, while bSameFolder catches its own failures and raises bAbort, so a false
 * result counts as an answer only when bAbort was not raised.
 */
#include "project/ProjectRoad.h"

#include "core/KdError.h"
#include "core/SharedState.h"
#include "platform/Platform.h"
#include "project/PgnFiles.h"
#include "project/WebPages.h"
#include "styles/Layouts.h"

#include <filesystem>

namespace {
// The state last asked of the platform, so repeated calls reach it once per change.
bool busy = false;
}

Layout& ActiveStyle() {
    if (!cLayouts) throw KdError("No style is open.");
    return cLayouts->Item(lal);
}

WebPage& ActivePage() {
    if (!cWebPages) throw KdError("No web page project is open.");
    return cWebPages->Item(lActivePage);
}

Pgn& ActivePgn(WebPage& page) {
    if (!page.PgnFiles()) throw KdError("The project has no PGN file.");
    return page.PgnFiles()->Item(lActivePgn);
}

void ShowBusy() {
    if (busy) return;
    busy = true;
    platform().SetBusyCursor(true);
}

void RestorePointer() {
    if (!busy) return;
    busy = false;
    platform().SetBusyCursor(false);
}

bool IsHtmlFolder(const Layout& style, const std::string& folder) {
    // PathHtml carries no trailing slash: "/w/out" matches the folder "/w/out/" by text alone.
    if (style.PathHtml() + "/" == folder) return true;
    // With an error code, a folder that does not exist gives false instead of an exception.
    std::error_code ec;
    return !style.PathHtml().empty() && !folder.empty() && std::filesystem::equivalent(style.PathHtml(), folder, ec);
}

bool bSameFolder() {
    try {
        if (!cLayouts) throw KdError("Object variable or With block variable not set");
        Layout& layout = cLayouts->Item(lal);
        std::string pgnFolder;
        if (layout.Ini2().HtmlType() == "magviewer") {
            pgnFolder = platform().AppPath() + "/Resource/";
        } else {
            if (!cWebPages) throw KdError("Object variable or With block variable not set");
            ::PgnFiles* sources = cWebPages->Item(lActivePage).PgnFiles();
            if (!sources) throw KdError("Object variable or With block variable not set");
            pgnFolder = sources->Item(lActivePgn).PgnDir();
        }
        return IsHtmlFolder(layout, pgnFolder);
    } catch (const std::exception& e) {
        ReportError(e.what(), "Function bSameFolder");
        bAbort = true;
        return false;
    }
}

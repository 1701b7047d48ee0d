#include "project/ProjectRoad.h"

#include "core/KdError.h"
#include "core/SharedState.h"
#include "platform/Platform.h"
#include "project/PgnFiles.h"
#include "project/WebPages.h"
#include "styles/Layouts.h"

namespace {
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

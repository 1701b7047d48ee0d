#pragma once

#include <string>

class Layout;
class Pgn;
class WebPage;

// Lookups and the busy pointer shared by the routines of the project road.
// The lookups throw KdError when the item is not there, for the calling
// routine to report.

Layout& ActiveStyle();        // cLayouts at lal
WebPage& ActivePage();        // cWebPages at lActivePage
Pgn& ActivePgn(WebPage& page);  // the page's source at lActivePgn

// True when folder (ending in "/") is the style's HTML folder, named so or
// reached another way (through a link).
bool IsHtmlFolder(const Layout& style, const std::string& folder);

// True when the current layout's HTML folder is the folder in which the
// converter leaves the current page's output.
// Reports a missing style, project or source in a box and sets bAbort.
bool bSameFolder();

// Shows the busy pointer once; RestorePointer shows the normal one again
// when the busy one is shown.
void ShowBusy();
void RestorePointer();

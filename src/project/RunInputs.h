#pragma once

class Layout;
class WebPage;

// Looks, before anything is written or run, at every file the coming runs of
// page (of style style) hand to the converter or copy: the converter itself,
// the PGN files (every source, or the active one only) with the header,
// footer and ECO files beside them, the settings file, a magazine's template
// and the stylesheets the runs write. The first that is a fifo, a socket or a
// device (or a link to one) is named in one box and never opened: bAbort is
// set and true returned. False, and no box, when every file may be used.
bool RunInputsRefused(Layout& style, WebPage& page, bool everySource);

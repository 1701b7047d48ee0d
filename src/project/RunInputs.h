#pragma once

class Layout;
class WebPage;

// Looks, before anything is written or run, at what the coming runs of page
// (of style style) hand to the converter and at what they or a save write:
// the converter itself; the settings file and every file it names by URL
// (stylesheets, images, pages); a magazine's template; the PGN files (every
// source on Save, else the active one) with the header, footer and ECO files
// the converter reads beside them (a game viewer's in the Resource folder;
// an ECO file also in the converter's own folder); the stylesheets the runs
// write into the CSS folder; and on Save the style's own stylesheets that the
// save writes. The first that is a fifo, a socket or a device (or a link to
// one) is named in one box and never opened, as is a converter that cannot
// be run: bAbort is set and true returned. False, and no box, when every
// file may be used.
bool RunInputsRefused(Layout& style, WebPage& page, bool saving);

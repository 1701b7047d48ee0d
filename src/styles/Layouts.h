#pragma once

#include "core/Collection.h"
#include "styles/Layout.h"

#include <string>

// The open styles, one Layout per open web page project, keyed by style name
// and kept in step with the open projects; the current one is item lal.
class Layouts : public Collection<Layout> {
public:
    // The open styles take the changed marks of the sheets being edited.
    Layouts();

    using Collection<Layout>::Add;
    // Opens the catalogue style Key as a new layout under sKey (Key when
    // empty), before position `before` or after position `after` (0: not
    // given; neither puts it at the end), and marks the catalogue record in
    // use. A key already open, or one without a catalogue record, throws.
    Layout& Add(const std::string& Key, const std::string& sKey = std::string(), int before = 0,
                int after = 0);

    // The full save of the current layout for the active project: library
    // stylesheets, their copies in the project's CSS folder, the settings
    // file, the backups and the catalogue record. False when a file could not
    // be written; the marks then stay set. The backups become copies of the
    // saved files (Renew) or are taken only when there are none (Keep: a
    // project's save, after which the user says whether the style keeps it;
    // where nobody asks, the style's end keeps it, Layout::RestoreIfUnsaved).
    enum class Backups { Renew, Keep };
    bool SaveLayout(Backups backups = Backups::Renew);
    // The stylesheets a full save of the current layout with every sheet
    // marked changed (as Save Style marks them) copies over a file in the
    // project's CSS folder that is not a copy of the style's own library
    // file: that one may be the user's, and a caller asks before the save.
    struct SheetCopies {
        bool page = false, cross = false, iframe = false;
    };
    SheetCopies CopiesOverOtherFiles();
    // Moves the current layout's backups back over its files.
    void RestoreLayout();
};

// True when an open style has this key (letter case counts).
bool CheckCssNameMatch(const std::string& name);

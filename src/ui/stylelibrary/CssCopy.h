#pragma once

#include <string>

// What the stylesheet copy dialog does: adds the active page's crosstable or
// I-frame stylesheet, as it is edited now, to its library under a new name.
class CssCopy {
public:
    // Takes the mode ("Crosstable" or "Iframe") from sDialogMode.
    CssCopy();

    std::string Prompt() const;
    std::string OkCaption() const;

    // OK with the typed name, which is cut to the longest name allowed (the
    // box shows the cut name). True when the dialog closes.
    bool Ok(std::string& name);

    // The library file that a name gives in this mode.
    std::string LibraryFile(const std::string& name) const;

private:
    enum class Mode { Crosstable, Iframe, Other };
    Mode mode_;
    std::string modeText_;
};

#pragma once

#include <string>

class Style;
class Layout;

// Opens a catalogue style for a new web page project (or for the game viewer
// of a new magazine): a new open style that becomes the active layout, with
// its settings backed up and its stored paths taken where they still exist.
// The caller reads the settings and the stylesheet afterwards.
class StyleSelector {
public:
    // name: the chosen style; description: the dialog's description text;
    // importTicked: the "Import stylesheet" box, unticked here when the file
    // dialog is cancelled. False (bAbort set, the new layout removed again
    // and the style freed) on failure.
    bool SelectStyle(const std::string& name, const std::string& description, bool& importTicked);

    // The stylesheet file chosen for import, empty when none.
    const std::string& ImportPath() const { return importPath_; }
    // True once the busy pointer was shown; the dialog puts it back.
    bool Busy() const { return busy_; }

private:
    void OpenStyle(const Style& record, Layout& layout, const std::string& description,
                   bool& importTicked);
    std::string importPath_;
    bool busy_ = false;
};

#pragma once

#include <string>

// One of the fifteen basic page styles: a page kind with a display mode (and,
// for the two crosstable styles, whether the table links to game pages).
struct PageStyle {
    int number;
    const char* tab;
    const char* caption;
    const char* kind;
    int displayMode;
    const char* text;
};

// The fifteen styles in number order (style n is entry n - 1).
const PageStyle (&PageStyles())[15];
// The style a page of this kind, display mode and crosstable link setting
// shows as; 0 when it matches none (a normal page with an unknown mode).
int PageStyleNumber(const std::string& htmlType, int displayMode, const std::string& crossLink);

// What the basic page style chooser does with the active project: which style
// is selected, which panels may be clicked, and what OK changes.
class PageStyleChooser {
public:
    // Remembers the page kind for a crosstable conversion that fails and
    // preselects the page's current style.
    void Load();

    int Selected() const { return selected_; }
    // Crosstable pages take a single PGN source: with more, styles 9 and 10 are off.
    bool Enabled(int number) const;
    // False when the style cannot be selected.
    bool Select(int number);
    // "Style n is the active style", or empty with nothing selected.
    std::string SelectedText() const;
    static const char* DisabledCaption();

    // OK while the dialog is still up: writes the style into the page and
    // refreshes the selector tree. The dialog closes after it.
    void Apply();
    // OK after the dialog has closed: the crosstable conversion, the I-frame
    // stylesheet question, the planned names of a crosstable and the menus.
    void Finish();

    // The help page for the help button: the converter manual's page on the
    // right mouse button, the program's own page otherwise.
    static std::string HelpPage(bool rightButton);

    // Tells the active project's stylesheet window to rebuild its page tree.
    static void UpdateTreeView();

private:
    int selected_ = 0;
    bool crosstableOff_ = false;
    bool kindChanged_ = false;
    bool sameCrosstable_ = false;
    std::string newKind_;
};

#pragma once

#include <functional>
#include <string>

// The miscellaneous options dialog without its window: I-frame width, the
// width and cell padding of the table holding board and moves, server side
// includes, and where the page's JavaScript goes.
class Various {
public:
    struct Form {
        bool jsFile = false;          // chkTechnical 0
        bool jsFileEnabled = true;
        bool ssi = false;             // chkTechnical 1
        int scriptLoc = 0;            // optScriptLoc 0 head, 1 body
        bool scriptLocEnabled = false;
        std::string iframeWidth, tableWidth = "100", padding;
        std::string help;             // lblHelp
    };

    // Fills the form from the active style. Throws on failure.
    void Load();
    // A click on either chkTechnical box, after the box has its new mark.
    void ClickTechnical();
    // What a number box holds after its text changed to text.
    std::string IframeWidthChanged(const std::string& text);
    std::string PaddingChanged(const std::string& text);
    // The table width box lost the focus.
    void TableWidthLeft();
    // Checks and stores; true when the dialog may close. The project paths
    // window learns the script's name through showJsFile.
    bool Ok();

    std::function<void()> showJsFile;
    Form form;
};

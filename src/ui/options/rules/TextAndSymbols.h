#pragma once

#include <functional>
#include <string>

// The move text and symbols dialog without its window: move links, line
// breaks, the intro comment, auto-scrolling, the highlight colour of the
// active move, the six piece letters, figurines and the symbol images. On a
// magazine pair OK writes the shared values into both pages.
class TextAndSymbols {
public:
    struct Form {
        bool moveLinks = false, lineBreak = false, introCom = false;
        bool scroll = false, scrollEnabled = true;
        bool figurines = false;
        bool symbolMethod = false;
        bool symTips = false, symTipsEnabled = false;
        std::string symUrl;           // txtSymUrl
        bool symUrlEnabled = true;    // txtSymUrl and imgSymUrl
        bool noColor = false;         // chkNoColor
        std::string colorCaption;     // lblHilightColor
        std::string colour;           // the chosen highlight colour
        int red = 0, green = 0, blue = 0;
        std::string letters[6] = {"P", "N", "B", "R", "Q", "K"};
        std::string help;             // lblHelp
    };

    // Fills the form from the active style. Throws on failure.
    void Load();
    void ClickSymbolMethod();
    void ClickNoColor();
    // A click on the colour label: the colour picker starts from the chosen colour.
    void ClickHighlightColor();
    // What a letter box keeps of text: letters and digits, one character.
    static std::string LetterTyped(const std::string& text);
    // Checks and stores; true when the dialog may close.
    bool Ok();

    std::function<void()> pickColour;
    Form form;

private:
    void MakeBGColor();
    void StoreOnPartner(int step);

    bool lineBreakAtLoad_ = false;
};

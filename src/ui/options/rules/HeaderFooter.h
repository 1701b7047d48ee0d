#pragma once

#include <string>
#include <vector>

// The header and footer dialog without its window: the names of two ".txt"
// files of the PGN folder whose text the converter puts at the top and the
// bottom of the pages (headerfile, footerfile). A game viewer page is made
// in the Resource folder, so OK copies its files there at once.
class HeaderFooter {
public:
    struct Form {
        std::string names[2];            // txtHeadFoot 0 (header), 1 (footer)
        std::vector<std::string> files;  // lboFiles: the ".txt" files of the PGN folder
        bool listVisible = false;
        int listTarget = 0;              // the box the list fills
        std::string noFileNote;          // lblNoFile
        bool editable = true;            // name boxes, folder images and OK
    };

    // Fills the form from the active style and its PGN folder. Throws on failure.
    void Load();
    void ClickBrowse(int box);
    void ClickFile(const std::string& name);
    // Checks both names, then copies (game viewer) and stores; true when the dialog may close.
    bool Ok();

    // What a typed name keeps: no folder separators and no ":".
    static std::string TypedName(const std::string& text);
    const std::string& PgnFolder() const { return folder_; }

    Form form;

private:
    std::vector<std::string> TextFiles() const;

    std::string folder_;
    bool viewer_ = false;
};

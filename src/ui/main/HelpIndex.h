#pragma once

#include <string>
#include <string_view>
#include <vector>

// One topic of a help index file: its depth, its title, its page address,
// and the page file and subfolder the address was made of.
struct HelpTopic {
    int level = 0;
    std::string title;
    std::string page;
    std::string file;
    std::string subfolder;
};

// One node of the help tree; node n (from 0) stands for topic row n.
struct HelpNode {
    std::string title;
    int parent = -1;   // index of the parent node, -1 for a root
};

// A help index file ("level;title;file;subfolder;" per line) read into a
// table of topics, built into a topic tree and searched by title. Faulty
// lines are reported in boxes and skipped or defaulted.
class HelpIndex {
public:
    // base is the folder of the pages, sep the separator inside page paths;
    // the manual's base already ends with its separator, the program's does not.
    HelpIndex(std::string base, std::string sep, bool baseEndsWithSep);

    // The number of lines up to the last one holding a ";"; 0 without any line feed.
    static int Countlines(const std::string& text);

    // Fills the topic table from the index text.
    void Read(const std::string& text);
    // Parses one line into row lineNumber; throws KdError for a line without ";".
    void AddPost(std::string_view line, int lineNumber);
    // The tree, node n for row n+1; stops with a box at a doubled title or a
    // level whose parent level is missing, keeping the nodes made so far.
    std::vector<HelpNode> BuildTree() const;
    // The topics whose title contains text, letter case ignored, in row order.
    std::vector<HelpTopic> Search(const std::string& text) const;

    // Row r (from 1) is topics()[r-1].
    const std::vector<HelpTopic>& Topics() const { return topics_; }

    // The address of a page file in a subfolder (empty: none) under the base.
    std::string PageAddress(const std::string& file, const std::string& subfolder) const;

private:
    std::string base_;
    std::string sep_;
    bool baseEndsWithSep_;
    std::vector<HelpTopic> topics_;
};

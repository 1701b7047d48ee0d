#pragma once

#include <optional>
#include <string>
#include <vector>

// The style catalogue file (layouts.lst) as text, cut into lines and style
// records. It is the one reading of the file: the catalogue reader, the save
// of a record and the delete of one all take their lines and records from it.
//
// A record begins at a line that begins "LayoutName=" and runs up to the next
// such line or the end of the text; "%" lines separate records wherever they
// stand. A byte order mark at the start is passed over and kept. A last line
// without its line end is not read; when it would be read once the file is
// written with a line end (it begins with a letter or a digit), a save or a
// delete leaves it out, so that it cannot change a record that stays.
class CatalogueText {
public:
    // One line as the reader takes it.
    struct Line {
        size_t begin = 0;        // its first character
        size_t next = 0;         // the first character after its line end
        bool complete = false;   // it ends with a line feed
        // Blank, "%" and any line that does not begin with a letter or a
        // digit: it holds no value.
        bool skipped = true;
        // The text before the first "="; nullopt when the line has none.
        std::optional<std::string> name;
        // The text after the "=" without the line end, read as empty unless it
        // begins with a letter, a digit or "/".
        std::string value;
    };
    // One style's record: from its "LayoutName=" line up to the next record;
    // only a line with its line end begins one.
    struct Record {
        size_t begin = 0;
        size_t end = 0;
        std::string name;   // the value of its "LayoutName=" line
    };

    explicit CatalogueText(std::string text);

    const std::string& Text() const { return text_; }
    const std::vector<Line>& Lines() const { return lines_; }
    const std::vector<Record>& Records() const { return records_; }
    // True when a "=" stands after position at, on any later line.
    bool EqualsAfter(size_t at) const { return lastEquals_ != std::string::npos && lastEquals_ > at; }

    // The record whose name equals name, letter case aside; nullopt when none.
    std::optional<Record> Find(const std::string& name) const;
    // The text with the record of name replaced by record (its lines and its
    // closing "%"), or with record added at the end when there is none.
    std::string Replaced(const std::string& name, const std::string& record) const;
    // The text without the record of name; nullopt when there is none.
    std::optional<std::string> Without(const std::string& name) const;

    // text as the save and the delete write it: without the line ends and
    // blank lines at its end (the file's last line end is added on writing).
    // The last line that holds more than blanks stays whole, as a value may
    // end in a blank.
    static std::string WithoutTrailingBlankLines(std::string text);

    static constexpr const char* kRecordStart = "LayoutName=";

private:
    size_t BodyStart() const;
    // The text as saving keeps it: a last line without its line end is left
    // out, as the reader does not read it, or kept as "name=" when it is a
    // record line.
    std::string Kept() const;

    std::string text_;
    std::vector<Line> lines_;
    std::vector<Record> records_;
    size_t lastEquals_ = std::string::npos;
    size_t kept_;   // where a last line that saving leaves out begins; else the size
    std::string keptLine_;   // what saving writes of that line
};

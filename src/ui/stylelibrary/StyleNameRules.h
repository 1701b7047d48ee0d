#pragma once

#include <string>

// The rules for the names of new styles and of library stylesheets. A name
// becomes a file name in the library folders and a key of the catalogue, so it
// is one short word of letters and digits.
class StyleNameRules {
public:
    static constexpr int MaxLength = 8;
    static constexpr int Backspace = 8;

    // Whether a key typed into a name box that holds length characters may go in.
    static bool AcceptsNameKey(int length, int keyCode);
    // Whether a finished name may be used. Checked again on OK, because a
    // pasted text never passes the typing filter.
    static bool IsValidName(const std::string& name);
    // "%" closes a record of the catalogue file, so descriptions refuse it.
    static bool AcceptsDescriptionKey(int keyCode);
    // A description is one line of the catalogue file: line breaks become blanks.
    static std::string OneLineDescription(const std::string& text);

private:
    static bool IsNameCharacter(int code);
};

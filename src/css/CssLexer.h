#pragma once

#include <string>
#include <string_view>
#include <vector>

// The pieces of CSS text inside which braces, semicolons, colons and commas
// are plain characters: comments (never nested: the first "*/" closes),
// quoted strings with backslash escapes, escaped characters and the bodies of
// unquoted url(...). Every other character is a unit of its own. The reader
// finds the structure of a stylesheet by walking these units.
namespace csslex {

enum class UnitKind {
    Char,              // one ordinary character
    Comment,           // "/*" through "*/"
    UnclosedComment,   // "/*" through the end of the text
    String,            // a quoted string through its closing quote
    OpenString,        // a string ended by a line break (left out) or the end of the text
    Escape,            // a backslash and the character after it
    Url,               // url( with an unquoted address, through its ")"
};

struct Unit {
    UnitKind kind;
    size_t begin;
    size_t end;   // one past the unit's last character
};

// The unit that begins at pos, which must lie inside text.
Unit UnitAt(std::string_view text, size_t pos);

// Position of the first `wanted` that stands outside comments and strings and
// at brace depth 0 (counting "{" and "}"; with `inParentheses` false also not
// inside "(" ")" or "[" "]"), npos when there is none. A "{" is found before
// it opens a level.
size_t FindOutside(std::string_view text, char wanted, size_t from = 0, bool inParentheses = false);

// False when a "(" or "[" outside comments and strings is left open at the end
// (a ")" closes only a "(", a "]" only a "[").
bool ClosesParentheses(std::string_view text);

// Follows the "(" and "[" groups through text: `closers` holds the closing
// characters of the groups open before it, innermost last, and gets those of
// the groups open after it. False when text closes a group opened before it.
bool FollowGroups(std::string_view text, std::string& closers);

// A rule's item or body leaves a "(" or "[" open to the end of the sheet:
// one is not closed at the end, or not closed at the "}" of the block it
// opens in (a ")" or "]" closes only a group of its own block).
bool LeavesGroupOpen(std::string_view text);

// FollowGroups as a rule's body reads its items: a group opened inside a
// "{" "}" block belongs to that block and ends with it.
bool FollowBodyGroups(std::string_view text, std::string& closers);

// Position of the "}" that closes the "{" at open, npos when the text ends first.
size_t MatchingBrace(std::string_view text, size_t open);

// The pieces of text between the separators found by FindOutside.
std::vector<std::string_view> SplitOutside(std::string_view text, char separator,
                                           bool inParentheses = false);

// The declarations of a rule's body: the pieces between the ";" that stand
// outside comments, strings and nested blocks and outside every "(" and "["
// that is closed before the body ends (a ")" closes only a "(", a "]" only a
// "[", each only one opened in its own block; one that closes nothing is a
// plain character). So rgba(0,0,0;0.5) is one value; a "(" left open holds
// no ";", and a missing ")" costs no more than the declaration it stands in.
// A nested rule or at-rule (a "{" outside those groups, in an item that is no
// custom property's "--name:") ends at its block's "}", so what follows it
// is a declaration of its own.
std::vector<std::string_view> SplitDeclarations(std::string_view body);

// The text without its comments. With keepApart, a comment between two
// characters that are not blanks leaves one blank, so that what stood on its
// two sides is not read as one word (1px/**/2px is two lengths).
std::string WithoutComments(std::string_view text, bool keepApart = false);

// The text without the characters of codes 0 to 32 at both ends. A line break
// that ends an unclosed string stays, so the string ends there again when the
// text is read back after other text has been put behind it.
std::string_view Trim(std::string_view text);

// Removes a final "!important" (any case, blanks allowed after "!") outside
// strings and comments; true when there was one.
bool TakeImportant(std::string& value);

// Texts compared without regard to ASCII letter case.
std::string AsciiLower(std::string_view text);

}  // namespace csslex

#pragma once

#include "core/HtmlCharset.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The bytes of a text file that an editor works on, and the text the editor
// shows for them (UTF-16, each line break as "\n"). An edited text goes back
// as the file's own bytes for every part the user did not change, and only
// the changed parts are encoded anew, so that every byte the user did not
// edit stays as it was: line ends, byte order marks, characters the editor
// shows alike. Plain C++, so that it can be fuzzed without Qt.
class EditedBytes {
public:
    enum class Encoding { Utf8, Windows1252 };
    enum class LineEnd { CrLf, Lf, Cr };
    // What becomes of a character that Windows-1252 has no byte for, in a
    // Windows-1252 file: the whole file turns UTF-8 (its other characters
    // and line ends unchanged), or the character is written as an HTML
    // numeric character reference ("&#337;") and the file keeps its encoding.
    enum class Lacking { TurnUtf8, CharacterReference };

    // The bytes from..oldEnd of the held bytes that became from..newEnd of
    // the new ones; all the others stayed as they were.
    struct Rewritten {
        size_t from, oldEnd, newEnd;
    };
    // Bytes for a file and how they were encoded.
    struct Encoded {
        std::string bytes;
        Encoding encoding = Encoding::Utf8;
        // Some character went as a character reference.
        bool referenced = false;
        // Where the bytes differ from the held ones, unless every byte was
        // encoded anew.
        std::optional<Rewritten> rewritten;
    };

    // The text from..to (UTF-16 offsets into Text(); to is cut at its end)
    // replaced by text, whose line breaks may be "\n", "\r\n", "\r", U+2028
    // or U+2029.
    struct Change {
        size_t from;
        size_t to;
        std::u16string text;
    };

    // What the file is: an HTML file may say its encoding itself.
    enum class Kind { Text, Html };

    // Takes the bytes of a file as read: UTF-8 when they are valid UTF-8 (a
    // first byte order mark is no part of the text), else Windows-1252. An
    // HTML file that declares Windows-1252 (or a label read as it; see
    // DeclaredEncoding) is Windows-1252 even where its bytes are valid UTF-8
    // (all ASCII, say), so that what is typed into it keeps to the encoding
    // a browser reads it in.
    void SetBytes(std::string_view bytes, Kind kind = Kind::Text);
    // Takes what Encode gave once it is in the file: read as written, in its
    // encoding and with the byte order mark as before.
    void Take(Encoded written);

    const std::string& Bytes() const { return bytes_; }
    // The text, decoded anew on each call.
    std::u16string Text() const { return Decoded(TextStart(), bytes_.size()); }
    // The length of Text().
    size_t TextSize() const { return marks_.back().unit; }
    Encoding TextEncoding() const { return encoding_; }
    // The most frequent line end of the bytes (CR LF on a tie, LF without
    // any); line breaks typed anew take it.
    LineEnd NewLineEnd() const;

    // The bytes with changes made to the text, in order and apart: the held
    // bytes outside the changes, and outside the lines that a change leaves
    // as they were (see ChangedStretches), and the rest encoded anew. Where
    // a changed stretch had line breaks, the last of its new ones keep their
    // bytes in order; the others take the new line end. A character that
    // Windows-1252 has no byte for goes as lacking says, so that no typed
    // character is lost. An HTML file whose edited bytes declare UTF-8 or
    // Windows-1252 where the held bytes declared otherwise is written wholly
    // in the encoding it now declares; while the declaration stays, so does
    // the encoding.
    Encoded Encode(const std::vector<Change>& changes, Lacking lacking = Lacking::TurnUtf8) const;
    // The bytes of the whole text edited.
    Encoded Encode(std::u16string_view edited, Lacking lacking = Lacking::TurnUtf8) const;

    // Every byte as one character; the five bytes Windows-1252 leaves unused
    // keep their own code, so that they too come back unchanged.
    static std::u16string FromWindows1252(std::string_view bytes);

private:
    // One character of the bytes as the editor shows it.
    struct Step {
        size_t size;      // bytes
        char32_t shown;   // code point; '\n' for each kind of line break
    };
    // A place in the text: its UTF-16 offset and its byte offset.
    struct Place {
        size_t unit;
        size_t byte;
    };
    // How many CRs and LFs, and LFs right after a CR, some bytes hold.
    struct LineEndCounts {
        size_t crs = 0, lfs = 0, crLfs = 0;
    };
    // A stretch of the held text, in bytes, replaced by text.
    struct Replaced {
        size_t fromByte, toByte;
        std::u16string_view text;
    };
    class Writer;

    Step StepAt(size_t at) const;
    size_t TextStart() const { return bom_ ? 3 : 0; }
    std::u16string Decoded(size_t from, size_t to) const;
    // Counts the line ends and marks places every few thousand bytes.
    void Index();
    // Indexes anew only around the bytes that the last Take rewrote (the
    // bytes before it are in spare_); false, nothing done, where rewritten
    // does not fit the bytes.
    bool Reindexed(const Rewritten& rewritten);
    // Marks places from start up to the byte end, a place between two
    // characters, and counts the line ends between.
    LineEndCounts Mark(Place start, size_t end, std::vector<Place>& marks) const;
    // The place of unit, stepping on from place when that is near.
    Place PlaceOf(size_t unit, Place from) const;
    // The stretches to encode anew for changes.
    std::vector<Replaced> Replacements(const std::vector<Change>& changes) const;
    bool Write(const std::vector<Replaced>& replaced, Lacking lacking, Encoded& out) const;
    // The encoding that edited bytes of an HTML file declare, when that
    // declaration is not the held bytes' one.
    std::optional<Encoding> DeclaredAnew(std::string_view edited) const;

    std::string bytes_;
    Kind kind_ = Kind::Text;
    // What an HTML file's held bytes declare.
    HtmlEncoding declared_ = HtmlEncoding::Undeclared;
    // The buffer the next Encode writes into: the bytes held before the last
    // Take, or a buffer made ready by SetBytes. A save of a large file then
    // writes into memory it already has, instead of touching as many fresh
    // pages as the file has bytes (a page fault each, which on a virtual
    // machine takes longer than the save's own work).
    mutable std::string spare_;
    Encoding encoding_ = Encoding::Utf8;
    bool bom_ = false;
    LineEndCounts lineEnds_;
    std::vector<Place> marks_{{0, 0}};
};

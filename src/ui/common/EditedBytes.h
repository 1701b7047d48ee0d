#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The bytes of a text file that an editor works on, and the text the editor
// shows for them (UTF-16, each line break as "\n"). An edited text goes back
// as the file's own bytes for the text before and after the change, and only
// the changed part between them is encoded anew, so that every byte the user
// did not edit stays as it was: line ends, byte order marks, characters the
// editor shows alike. Plain C++, so that it can be fuzzed without Qt.
class EditedBytes {
public:
    enum class Encoding { Utf8, Windows1252 };
    enum class LineEnd { CrLf, Lf, Cr };

    // Bytes for a file and how they were encoded.
    struct Encoded {
        std::string bytes;
        Encoding encoding = Encoding::Utf8;
    };

    // Takes the bytes of a file as read: UTF-8 when they are valid UTF-8 (a
    // first byte order mark is no part of the text), else Windows-1252.
    void SetBytes(std::string bytes);
    // Takes what Encode gave once it is in the file: read as written, in its
    // encoding and with the byte order mark as before.
    void Take(Encoded written);

    const std::string& Bytes() const { return bytes_; }
    const std::u16string& Text() const { return text_; }
    Encoding TextEncoding() const { return encoding_; }
    // The most frequent line end of the bytes (CR LF on a tie, LF without
    // any); line breaks typed anew take it.
    LineEnd NewLineEnd() const { return newLineEnd_; }

    // The bytes of an edited text (line breaks as "\n", "\r\n", "\r", U+2028
    // or U+2029): the held bytes of the text before and after the changed
    // part, and that part encoded anew. Its line breaks keep the bytes of
    // those it replaced, in order, when there are as many (edits in several
    // places leave the lines between as they were); else they take the new
    // line end. A character that Windows-1252 has no byte for makes the whole
    // file UTF-8, its other characters and line ends unchanged, so that no
    // typed character is lost.
    Encoded Encode(std::u16string_view edited) const;

    // Every byte as one character; the five bytes Windows-1252 leaves unused
    // keep their own code, so that they too come back unchanged.
    static std::u16string FromWindows1252(std::string_view bytes);

private:
    // One character of the bytes as the editor shows it.
    struct Step {
        size_t size;          // bytes
        char32_t shown;       // code point; '\n' for each kind of line break
        int lineEnd;          // the LineEnd of a CR, LF or CR LF; -1 for others
    };
    Step StepAt(size_t at) const;
    size_t TextStart() const { return bom_ ? 3 : 0; }
    void Decode();
    // The byte offset of the character at unit of the text.
    size_t ByteOffset(size_t unit) const;
    // The bytes of each line break between two byte offsets.
    std::vector<std::string_view> LineBreaksBetween(size_t from, size_t to) const;
    // Encodes the changed part between the byte before (0 for none) and the
    // byte after it, its line breaks as lineBreaks gives them in order or,
    // when it is empty, with the new line end; false when the encoding has no
    // byte for a character.
    bool EncodePart(std::u16string_view part, const std::vector<std::string_view>& lineBreaks,
                    Encoding encoding, char before, char after, std::string& out) const;

    std::string bytes_;
    std::u16string text_;
    Encoding encoding_ = Encoding::Utf8;
    bool bom_ = false;
    LineEnd newLineEnd_ = LineEnd::Lf;
};

#pragma once

#include "common/EditedBytes.h"
#include "core/FileStamp.h"
#include "core/TextEncoding.h"

#include <QString>

#include <functional>
#include <string>

class PlainTextArea;

// The text of a file that an editor window works on. It reads the file as
// UTF-8 when its bytes are valid UTF-8, else as Windows-1252 (an HTML file
// as the encoding it declares, where that is Windows-1252), and writes the
// edited text back so that every byte the user did not edit stays as it was:
// only the parts the text area reports changed are encoded anew, their new
// line breaks with the file's most frequent line end (see EditedBytes). The
// editor holds the text with "\n" line ends.
class EditedTextFile {
public:
    using Encoding = EditedBytes::Encoding;

    // An HTML file's own declaration of Windows-1252 holds (see EditedBytes).
    explicit EditedTextFile(EditedBytes::Kind kind = EditedBytes::Kind::Text) : kind_(kind) {}

    // Takes the bytes of the file as read.
    void SetBytes(const std::string& bytes) {
        file_.SetBytes(bytes, kind_);
        stamp_ = FileStamp();
    }
    // Reads the file through LoadTextFile; false (after its error box) keeps
    // what was held before.
    bool Load(const std::string& path);

    // The decoded text, with "\n" line ends.
    QString Text() const;
    Encoding TextEncoding() const { return file_.TextEncoding(); }
    // Shows the text in area, which counts its changes from there.
    void Show(PlainTextArea& area) const;

    // Writes the text of area, which this file showed, to path in one piece
    // (a temporary file renamed over it), over a read-only file too: the
    // bytes last read or saved, with the parts the user changed encoded anew.
    // The area counts its changes from there. False after the error box of
    // a failure, and when nothing was written. Nothing is written either
    // (and that is a save) when the area has no changes and the file is
    // still the (writable) version last read or saved here.
    //
    // A Windows-1252 file whose text holds a character that Windows-1252 has
    // no byte for is written as UTF-8 (and counts as UTF-8 once saved) only
    // when mayTurnUtf8, asked then, says so; else nothing is written.
    bool Save(const std::string& path, PlainTextArea& area, const std::function<bool()>& mayTurnUtf8);
    // Writes as Save, but such a character as an HTML numeric character
    // reference ("&#337;"), so the file keeps its encoding and every other
    // byte. The area goes on showing the character, its changes still counted
    // from the bytes held before, so a later save writes the reference again.
    // An HTML file whose text now declares the other encoding is written
    // wholly in it (see EditedBytes::Encode).
    bool SaveWithCharacterReferences(const std::string& path, PlainTextArea& area);

    // The bytes last read or saved.
    const std::string& Bytes() const { return file_.Bytes(); }
    // The version of the file those bytes are; unknown for bytes that were
    // set, or when the file changed while it was read.
    const FileStamp& Stamp() const { return stamp_; }
    // Where the bytes of the last save differ from the version before it;
    // unset when the whole file was encoded anew.
    const std::optional<EditedBytes::Rewritten>& LastRewritten() const { return rewritten_; }

    // The two decoders, also for the template commands.
    static bool IsUtf8(const std::string& bytes) { return IsUtf8Text(bytes); }
    static QString FromWindows1252(const std::string& bytes);

private:
    // True, the file left as it is, when there is nothing to write.
    bool StillSaved(const std::string& path, const std::vector<EditedBytes::Change>& changes);
    bool Write(const std::string& path, PlainTextArea& area, EditedBytes::Encoded encoded);

    EditedBytes::Kind kind_;
    EditedBytes file_;
    FileStamp stamp_;
    std::optional<EditedBytes::Rewritten> rewritten_;
};

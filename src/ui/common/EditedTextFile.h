#pragma once

#include <QString>

#include <string>

// The text of a file that an editor window works on. It remembers how the
// file was written (UTF-8 when its bytes are valid UTF-8, else Windows-1252;
// CR LF or LF line ends; a UTF-8 byte order mark) and writes an edited text
// back the same way, so that bytes the user did not edit stay as they were.
// The editor holds the text with "\n" line ends.
class EditedTextFile {
public:
    enum class Encoding { Utf8, Windows1252 };

    // Takes the bytes of the file as read.
    void SetBytes(const std::string& bytes);
    // Reads the file through LoadTextFile; false (after its error box) keeps
    // what was held before.
    bool Load(const std::string& path);

    // The decoded text, with "\n" line ends.
    const QString& Text() const { return text_; }
    Encoding TextEncoding() const { return encoding_; }
    bool CrLf() const { return crlf_; }

    // The bytes of text in the file's own form: the bytes last read or saved
    // when text equals their decoded text, else text encoded anew. A text that
    // Windows-1252 cannot hold is written as UTF-8 (and the file counts as UTF-8
    // from then on), so that no typed character is lost.
    std::string Encode(const QString& text);
    // Writes text to path in one piece (a temporary file renamed over it),
    // over a read-only file too; false after the error box of the failure.
    bool Save(const std::string& path, const QString& text);

    // The two decoders, also for tests.
    static bool IsUtf8(const std::string& bytes);
    static QString FromWindows1252(const std::string& bytes);
    // False when a character of text has no Windows-1252 byte.
    static bool ToWindows1252(const QString& text, std::string& bytes);

private:
    std::string bytes_;
    QString text_;
    Encoding encoding_ = Encoding::Utf8;
    bool crlf_ = false;
    bool bom_ = false;
};

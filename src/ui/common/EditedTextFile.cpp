#include "common/EditedTextFile.h"

#include "common/PlainTextArea.h"
#include "core/Files.h"

namespace {

// Character for character: Qt's own conversion from UTF-16 would take a
// leading U+FEFF for a byte order mark and drop it.
QString FromView(std::u16string_view text) {
    return QString(reinterpret_cast<const QChar*>(text.data()), qsizetype(text.size()));
}

}  // namespace

QString EditedTextFile::FromWindows1252(const std::string& bytes) {
    return FromView(EditedBytes::FromWindows1252(bytes));
}

bool EditedTextFile::Load(const std::string& path) {
    std::string bytes;
    if (!LoadTextFile(path, bytes)) return false;
    SetBytes(bytes);
    return true;
}

QString EditedTextFile::Text() const { return FromView(file_.Text()); }

void EditedTextFile::Show(PlainTextArea& area) const {
    area.SetUnchangedText(Text());
}

bool EditedTextFile::Save(const std::string& path, PlainTextArea& area, const std::function<bool()>& mayTurnUtf8) {
    EditedBytes::Encoded encoded = file_.Encode(area.Changes(), EditedBytes::Lacking::TurnUtf8);
    if (encoded.encoding != file_.TextEncoding() && !mayTurnUtf8()) return false;
    return Write(path, area, std::move(encoded));
}

bool EditedTextFile::SaveWithCharacterReferences(const std::string& path, PlainTextArea& area) {
    EditedBytes::Encoded encoded = file_.Encode(area.Changes(), EditedBytes::Lacking::CharacterReference);
    if (!encoded.referenced) return Write(path, area, std::move(encoded));
    // The area still shows the characters that the references stand for, so
    // its changes keep counting from the bytes held, and the next save
    // writes those characters as references again.
    return SaveFileBytes(path, encoded.bytes) == SaveResult::Written;
}

bool EditedTextFile::Write(const std::string& path, PlainTextArea& area, EditedBytes::Encoded encoded) {
    if (SaveFileBytes(path, encoded.bytes) != SaveResult::Written) return false;
    file_.Take(std::move(encoded));
    area.MarkUnchanged();
    return true;
}

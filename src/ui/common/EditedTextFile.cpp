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
    const FileStamp before = StampOf(path);
    std::string bytes;
    if (!LoadTextFile(path, bytes)) return false;
    SetBytes(bytes);
    if (const FileStamp after = StampOf(path); SameVersion(before, after)) stamp_ = after;
    return true;
}

QString EditedTextFile::Text() const { return FromView(file_.Text()); }

void EditedTextFile::Show(PlainTextArea& area) const {
    area.SetUnchangedText(Text());
}

bool EditedTextFile::StillSaved(const std::string& path, const std::vector<EditedBytes::Change>& changes) {
    // A file the user protected since stays so: nothing needs writing.
    const FileStamp now = StampOf(path);
    if (!changes.empty() || !SameVersion(stamp_, now)) return false;
    rewritten_ = EditedBytes::Rewritten{0, 0, 0};
    return true;
}

bool EditedTextFile::Save(const std::string& path, PlainTextArea& area, const std::function<bool()>& mayTurnUtf8) {
    const std::vector<EditedBytes::Change> changes = area.Changes();
    if (StillSaved(path, changes)) return true;
    EditedBytes::Encoded encoded = file_.Encode(changes, EditedBytes::Lacking::TurnUtf8);
    if (encoded.encoding != file_.TextEncoding() && !mayTurnUtf8()) return false;
    return Write(path, area, std::move(encoded));
}

bool EditedTextFile::SaveWithCharacterReferences(const std::string& path, PlainTextArea& area) {
    const std::vector<EditedBytes::Change> changes = area.Changes();
    if (StillSaved(path, changes)) return true;
    EditedBytes::Encoded encoded = file_.Encode(changes, EditedBytes::Lacking::CharacterReference);
    if (!encoded.referenced) return Write(path, area, std::move(encoded));
    // The area still shows the characters that the references stand for, so
    // its changes keep counting from the bytes held, and the next save
    // writes those characters as references again.
    rewritten_.reset();
    return SaveFileBytes(path, encoded.bytes) == SaveResult::Written;
}

bool EditedTextFile::Write(const std::string& path, PlainTextArea& area, EditedBytes::Encoded encoded) {
    if (SaveFileBytes(path, encoded.bytes) != SaveResult::Written) return false;
    rewritten_ = encoded.rewritten;
    file_.Take(std::move(encoded));
    stamp_ = StampOf(path);
    area.MarkUnchanged();
    return true;
}

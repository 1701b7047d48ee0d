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

bool EditedTextFile::Save(const std::string& path, PlainTextArea& area) {
    const std::vector<EditedBytes::Change> changes = area.Changes();
    // A save also leaves the file writable.
    if (const FileStamp now = StampOf(path); changes.empty() && SameVersion(stamp_, now) && now.OwnerMayWrite()) {
        rewritten_ = EditedBytes::Rewritten{0, 0, 0};
        return true;
    }
    EditedBytes::Encoded encoded = file_.Encode(changes);
    if (SaveFileBytes(path, encoded.bytes) != SaveResult::Written) return false;
    rewritten_ = encoded.rewritten;
    file_.Take(std::move(encoded));
    stamp_ = StampOf(path);
    area.MarkUnchanged();
    return true;
}

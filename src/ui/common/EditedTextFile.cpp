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

bool EditedTextFile::Save(const std::string& path, PlainTextArea& area) {
    EditedBytes::Encoded encoded = file_.Encode(area.Changes());
    if (SaveFileBytes(path, encoded.bytes) != SaveResult::Written) return false;
    file_.Take(std::move(encoded));
    area.MarkUnchanged();
    return true;
}

#include "common/EditedTextFile.h"

#include "core/Files.h"

namespace {

std::u16string_view View(const QString& text) {
    const QStringView view(text);
    return std::u16string_view(view.utf16(), size_t(view.size()));
}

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

std::string EditedTextFile::Encode(const QString& text) const { return file_.Encode(View(text)).bytes; }

bool EditedTextFile::Save(const std::string& path, const QString& text) {
    EditedBytes::Encoded encoded = file_.Encode(View(text));
    if (SaveFileBytes(path, encoded.bytes) != SaveResult::Written) return false;
    file_.Take(std::move(encoded));
    return true;
}

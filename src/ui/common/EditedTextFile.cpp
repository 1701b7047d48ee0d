#include "common/EditedTextFile.h"

#include "core/Files.h"

#include <QStringDecoder>

namespace {

const std::string kBom = "\xEF\xBB\xBF";

// The characters of the bytes 0x80 to 0x9F; the five bytes that Windows-1252
// leaves unused keep their own code, so that they too come back unchanged.
const char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// "\r\n" and lone "\r" become "\n", as the text area holds them.
QString UnixLineEnds(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QChar(u'\r'), QChar(u'\n'));
    return text;
}

}  // namespace

bool EditedTextFile::IsUtf8(const std::string& bytes) {
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString ignored = decoder.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    return !decoder.hasError();
}

QString EditedTextFile::FromWindows1252(const std::string& bytes) {
    QString text;
    text.reserve(qsizetype(bytes.size()));
    for (unsigned char c : bytes)
        text.append(c >= 0x80 && c < 0xA0 ? QChar(kHighControls[c - 0x80]) : QChar(char16_t(c)));
    return text;
}

bool EditedTextFile::ToWindows1252(const QString& text, std::string& bytes) {
    bytes.clear();
    bytes.reserve(size_t(text.size()));
    for (QChar ch : text) {
        char16_t u = ch.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            bytes.push_back(char(u));
            continue;
        }
        int found = -1;
        for (int i = 0; i < 32 && found < 0; ++i)
            if (kHighControls[i] == u) found = i;
        if (found < 0) return false;
        bytes.push_back(char(0x80 + found));
    }
    return true;
}

void EditedTextFile::SetBytes(const std::string& bytes) {
    bytes_ = bytes;
    bom_ = bytes.compare(0, kBom.size(), kBom) == 0;
    encoding_ = IsUtf8(bytes) ? Encoding::Utf8 : Encoding::Windows1252;
    QString raw;
    if (encoding_ == Encoding::Utf8) {
        const std::string body = bom_ ? bytes.substr(kBom.size()) : bytes;
        raw = QString::fromUtf8(body.data(), qsizetype(body.size()));
    } else {
        raw = FromWindows1252(bytes);
    }
    crlf_ = raw.contains(QStringLiteral("\r\n"));
    text_ = UnixLineEnds(raw);
}

bool EditedTextFile::Load(const std::string& path) {
    std::string bytes;
    if (!LoadTextFile(path, bytes)) return false;
    SetBytes(bytes);
    return true;
}

std::string EditedTextFile::Encode(const QString& text) {
    const QString plain = UnixLineEnds(text);
    if (plain == text_) return bytes_;
    QString written = plain;
    if (crlf_) written.replace(QChar(u'\n'), QStringLiteral("\r\n"));
    std::string bytes;
    if (encoding_ == Encoding::Windows1252 && ToWindows1252(written, bytes)) return bytes;
    encoding_ = Encoding::Utf8;
    const QByteArray utf8 = written.toUtf8();
    return (bom_ ? kBom : std::string()) + std::string(utf8.constData(), size_t(utf8.size()));
}

bool EditedTextFile::Save(const std::string& path, const QString& text) {
    const std::string bytes = Encode(text);
    if (SaveFileBytes(path, bytes) != SaveResult::Written) return false;
    bytes_ = bytes;
    text_ = UnixLineEnds(text);
    return true;
}

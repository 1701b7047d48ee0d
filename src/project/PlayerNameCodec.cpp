#include "project/PlayerNameCodec.h"

#include <fstream>
#include <iterator>

namespace {

// The characters of the bytes 0x80 to 0x9F.
const char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The code point of the UTF-8 sequence at i (moved past it); -1 when the
// bytes there are no valid sequence.
long NextCodePoint(std::string_view s, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    int length;
    long c;
    long least;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, c = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, c = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, c = lead & 0x07, least = 0x10000;
    } else {
        return -1;
    }
    if (i + length > s.size()) return -1;
    for (int k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return -1;
        c = (c << 6) | (byte(i + k) & 0x3F);
    }
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return -1;
    i += length;
    return c;
}

}  // namespace

bool IsUtf8Text(std::string_view bytes) {
    for (size_t i = 0; i < bytes.size();)
        if (NextCodePoint(bytes, i) < 0) return false;
    return true;
}

std::string Windows1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 4);
    for (unsigned char c : bytes) AppendUtf8(out, c >= 0x80 && c < 0xA0 ? kHighControls[c - 0x80] : c);
    return out;
}

bool Utf8ToWindows1252(std::string_view text, std::string& bytes) {
    bytes.clear();
    for (size_t i = 0; i < text.size();) {
        const long c = NextCodePoint(text, i);
        if (c < 0) return false;
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            bytes += static_cast<char>(c);
            continue;
        }
        int found = -1;
        for (int k = 0; k < 32 && found < 0; ++k)
            if (kHighControls[k] == c) found = k;
        if (found < 0) return false;
        bytes += static_cast<char>(0x80 + found);
    }
    return true;
}

PlayerNameCodec PlayerNameCodec::ForFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return PlayerNameCodec(!in.is_open() || IsUtf8Text(bytes));
}

std::string PlayerNameCodec::ToText(const std::string& name) const {
    return fileIsUtf8_ ? name : Windows1252ToUtf8(name);
}

std::string PlayerNameCodec::ToFile(const std::string& text) const {
    std::string bytes;
    if (fileIsUtf8_ || !Utf8ToWindows1252(text, bytes)) return text;
    return bytes;
}

std::string PlayerNameCodec::LineToFile(const std::string& line) const {
    const size_t colon = line.find(':');
    if (colon == std::string::npos) return line;
    return ToFile(line.substr(0, colon)) + line.substr(colon);
}

/*
 * Tells UTF-8 from Windows-1252 and converts between the two. One decoder checks and reads a
 * single UTF-8 sequence; the text check and the conversion to Windows-1252 both walk a text by the
 * length it returns and stop at the first 0. The other direction cannot fail, since each byte has
 * a character in the table or stands for its own code.
 */
#include "core/TextEncoding.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>

namespace {

// The characters of the bytes 0x80 to 0x9F.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

char16_t Windows1252Char(unsigned char byte) {
    // Byte 0x80 reads place 0 and gives 0x20AC; bytes outside the table's range are their own code
    // point.
    return byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : char16_t(byte);
}

int Windows1252Byte(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return int(c);
    const auto* found = std::find(std::begin(kHighControls), std::end(kHighControls), c);
    // The place in the table gives the byte back: 0x20AC is found at place 0, so the result is
    // 0x80.
    return found == std::end(kHighControls) ? -1 : int(0x80 + (found - std::begin(kHighControls)));
}

// at must lie inside bytes, as the first byte is read unchecked. After a return of 0, cp may hold
// a half-built value and must not be used.
size_t Utf8SequenceAt(std::string_view bytes, size_t at, char32_t& cp) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(bytes[at + k]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        cp = lead;
        return 1;
    }
    size_t size = 0;
    char32_t least = 0;
    // 0xC0 and 0xC1 could only begin overlong forms, and leads above 0xF4 would pass U+10FFFF, so
    // they fall through to 0.
    if (lead >= 0xC2 && lead <= 0xDF) {
        size = 2, cp = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        size = 3, cp = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        size = 4, cp = lead & 0x07, least = 0x10000;
    } else {
        return 0;
    }
    if (bytes.size() - at < size) return 0;
    for (size_t k = 1; k < size; ++k) {
        if ((byte(k) & 0xC0) != 0x80) return 0;
        // Each following byte adds six bits: E2 82 AC starts as 2, becomes 0x82 and then 0x20AC.
        cp = (cp << 6) | (byte(k) & 0x3F);
    }
    // The lead byte alone does not rule these out: E0 80 80 has the right shape but yields 0,
    // below the least value of 0x800 for three bytes.
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return size;
}

// Does not check cp: a surrogate or a value past U+10FFFF would be written as bytes that the
// decoder above refuses.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

bool IsUtf8Text(std::string_view bytes) {
    char32_t cp = 0;
    for (size_t at = 0; at < bytes.size();) {
        // Text is mostly ASCII: eight bytes below 0x80 at a time.
        for (uint64_t word; bytes.size() - at >= 8; at += 8) {
            std::memcpy(&word, bytes.data() + at, 8);
            // The mask picks the top bit of each of the eight bytes, so byte order does not
            // matter. On a hit, at stays at the start of the block and the decoder takes over from
            // there.
            if (word & 0x8080808080808080ull) break;
        }
        // The block loop can stop exactly at the end, where the decoder would read past the text.
        if (at == bytes.size()) break;
        const size_t size = Utf8SequenceAt(bytes, at, cp);
        if (size == 0) return false;
        at += size;
    }
    return true;
}

std::string Windows1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 4);
    for (unsigned char byte : bytes) AppendUtf8(out, Windows1252Char(byte));
    return out;
}

// Both invalid UTF-8 and a character without a byte give false, and bytes then holds the part
// converted so far. text must not view into bytes, which is cleared first.
bool Utf8ToWindows1252(std::string_view text, std::string& bytes) {
    bytes.clear();
    char32_t cp = 0;
    for (size_t at = 0; at < text.size();) {
        const size_t size = Utf8SequenceAt(text, at, cp);
        if (size == 0) return false;
        const int byte = Windows1252Byte(cp);
        if (byte < 0) return false;
        bytes += char(byte);
        at += size;
    }
    return true;
}

#include "common/EditedBytes.h"

#include <algorithm>

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// The characters of the bytes 0x80 to 0x9F in Windows-1252; the five unused
// bytes keep their own code.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char16_t Windows1252Char(unsigned char byte) {
    return byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : char16_t(byte);
}

// The byte of a character in Windows-1252, or -1.
int Windows1252Byte(char16_t u) {
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return u;
    const auto* found = std::find(std::begin(kHighControls), std::end(kHighControls), u);
    return found == std::end(kHighControls) ? -1 : int(0x80 + (found - std::begin(kHighControls)));
}

bool IsHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// The length of the UTF-8 sequence at at, with its code point in cp; 0 where
// the bytes are no valid UTF-8 (overlong forms, surrogates and code points
// past U+10FFFF are not).
size_t Utf8At(std::string_view bytes, size_t at, char32_t& cp) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(bytes[at + k]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        cp = lead;
        return 1;
    }
    size_t size = 0;
    char32_t least = 0;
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
        cp = (cp << 6) | (byte(k) & 0x3F);
    }
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return size;
}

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

void AppendUtf16(std::u16string& out, char32_t cp) {
    if (cp < 0x10000) {
        out += char16_t(cp);
    } else {
        out += char16_t(0xD800 + ((cp - 0x10000) >> 10));
        out += char16_t(0xDC00 + ((cp - 0x10000) & 0x3FF));
    }
}

std::string Utf8FromWindows1252(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (unsigned char byte : bytes) AppendUtf8(out, Windows1252Char(byte));
    return out;
}

// The editor's text with every kind of line break as "\n", as the held text has them.
std::u16string WithShownLineBreaks(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (size_t k = 0; k < text.size(); ++k) {
        char16_t u = text[k];
        if (u == u'\r') {
            if (k + 1 < text.size() && text[k + 1] == u'\n') ++k;
            u = u'\n';
        } else if (u == 0x2028 || u == 0x2029) {
            u = u'\n';
        }
        out += u;
    }
    return out;
}

const char* LineEndBytes(EditedBytes::LineEnd end) {
    switch (end) {
    case EditedBytes::LineEnd::CrLf: return "\r\n";
    case EditedBytes::LineEnd::Cr: return "\r";
    default: return "\n";
    }
}

}  // namespace

bool EditedBytes::IsUtf8(std::string_view bytes) {
    char32_t cp = 0;
    for (size_t at = 0; at < bytes.size();) {
        const size_t size = Utf8At(bytes, at, cp);
        if (size == 0) return false;
        at += size;
    }
    return true;
}

std::u16string EditedBytes::FromWindows1252(std::string_view bytes) {
    std::u16string text;
    text.reserve(bytes.size());
    for (unsigned char byte : bytes) text += Windows1252Char(byte);
    return text;
}

void EditedBytes::SetBytes(std::string bytes) {
    bytes_ = std::move(bytes);
    encoding_ = IsUtf8(bytes_) ? Encoding::Utf8 : Encoding::Windows1252;
    bom_ = encoding_ == Encoding::Utf8 && bytes_.starts_with(kBom);
    Decode();
}

void EditedBytes::Take(Encoded written) {
    bytes_ = std::move(written.bytes);
    encoding_ = written.encoding;
    bom_ = bom_ && encoding_ == Encoding::Utf8 && bytes_.starts_with(kBom);
    Decode();
}

EditedBytes::Step EditedBytes::StepAt(size_t at) const {
    const unsigned char byte = static_cast<unsigned char>(bytes_[at]);
    if (byte == '\r') {
        if (at + 1 < bytes_.size() && bytes_[at + 1] == '\n') return {2, U'\n', int(LineEnd::CrLf)};
        return {1, U'\n', int(LineEnd::Cr)};
    }
    if (byte == '\n') return {1, U'\n', int(LineEnd::Lf)};
    if (encoding_ == Encoding::Windows1252) return {1, Windows1252Char(byte), -1};
    char32_t cp = 0;
    const size_t size = Utf8At(bytes_, at, cp);
    if (size == 0) return {1, 0xFFFD, -1};
    // The text area breaks the line at these two; kept, they keep their bytes.
    if (cp == 0x2028 || cp == 0x2029) cp = U'\n';
    return {size, cp, -1};
}

void EditedBytes::Decode() {
    text_.clear();
    text_.reserve(bytes_.size());
    size_t counts[3] = {};
    for (size_t at = TextStart(); at < bytes_.size();) {
        const Step step = StepAt(at);
        AppendUtf16(text_, step.shown);
        if (step.lineEnd >= 0) ++counts[step.lineEnd];
        at += step.size;
    }
    // The enumeration's order breaks a tie: CR LF, then LF, then CR.
    const size_t* most = std::max_element(std::begin(counts), std::end(counts));
    newLineEnd_ = *most == 0 ? LineEnd::Lf : LineEnd(most - std::begin(counts));
}

size_t EditedBytes::ByteOffset(size_t unit) const {
    size_t at = TextStart();
    for (size_t units = 0; units < unit && at < bytes_.size();) {
        const Step step = StepAt(at);
        units += step.shown > 0xFFFF ? 2 : 1;
        at += step.size;
    }
    return at;
}

EditedBytes::Encoded EditedBytes::Encode(std::u16string_view editedText) const {
    const std::u16string edited = WithShownLineBreaks(editedText);
    const size_t limit = std::min(text_.size(), edited.size());
    size_t same = 0;
    while (same < limit && text_[same] == edited[same]) ++same;
    size_t sameAtEnd = 0;
    while (sameAtEnd < limit - same &&
           text_[text_.size() - 1 - sameAtEnd] == edited[edited.size() - 1 - sameAtEnd])
        ++sameAtEnd;
    // Cut between characters, never inside a surrogate pair.
    if (same < text_.size() && IsLowSurrogate(text_[same])) --same;
    if (sameAtEnd > 0 && IsLowSurrogate(text_[text_.size() - sameAtEnd])) --sameAtEnd;

    const size_t keptFrom = ByteOffset(same);
    size_t keptTo = ByteOffset(text_.size() - sameAtEnd);
    std::u16string_view changed(edited.data() + same, edited.size() - sameAtEnd - same);
    // A kept CR and a kept LF side by side would be read as one CR LF, one
    // line fewer: that LF is written anew.
    if (changed.empty() && keptFrom > 0 && bytes_[keptFrom - 1] == '\r' && keptTo < bytes_.size() &&
        bytes_[keptTo] == '\n') {
        ++keptTo;
        changed = std::u16string_view(edited.data() + same, 1);
    }
    // Text typed in several places before one save changes one stretch with
    // lines between that the user did not touch: while the stretch keeps its
    // number of line breaks, each keeps its own bytes, in order.
    std::vector<std::string_view> lineBreaks = LineBreaksBetween(keptFrom, keptTo);
    if (size_t(std::count(changed.begin(), changed.end(), u'\n')) != lineBreaks.size()) lineBreaks.clear();
    const std::string_view head(bytes_.data(), keptFrom);
    const std::string_view tail(bytes_.data() + keptTo, bytes_.size() - keptTo);
    const char before = head.empty() ? 0 : head.back();
    const char after = tail.empty() ? 0 : tail.front();

    Encoded out{{}, encoding_};
    std::string middle;
    if (EncodePart(changed, lineBreaks, encoding_, before, after, middle)) {
        out.bytes.reserve(head.size() + middle.size() + tail.size());
        out.bytes.append(head).append(middle).append(tail);
        return out;
    }
    out.encoding = Encoding::Utf8;
    middle.clear();
    EncodePart(changed, lineBreaks, Encoding::Utf8, before, after, middle);
    out.bytes = Utf8FromWindows1252(head) + middle + Utf8FromWindows1252(tail);
    return out;
}

std::vector<std::string_view> EditedBytes::LineBreaksBetween(size_t from, size_t to) const {
    std::vector<std::string_view> breaks;
    for (size_t at = from; at < to;) {
        const Step step = StepAt(at);
        if (step.shown == U'\n') breaks.emplace_back(bytes_.data() + at, step.size);
        at += step.size;
    }
    return breaks;
}

bool EditedBytes::EncodePart(std::u16string_view part, const std::vector<std::string_view>& lineBreaks,
                             Encoding encoding, char before, char after, std::string& out) const {
    size_t breaks = 0;
    for (size_t k = 0; k < part.size(); ++k) {
        const char16_t u = part[k];
        if (u == u'\n') {
            std::string_view end = lineBreaks.empty() ? LineEndBytes(newLineEnd_) : lineBreaks[breaks++];
            // A line end never joins a CR before or an LF after it into one
            // CR LF; it becomes CR LF itself where it would.
            const char last = out.empty() ? before : out.back();
            if (end == "\n" && last == '\r') end = "\r\n";
            if (end == "\r" && k + 1 == part.size() && after == '\n') end = "\r\n";
            out += end;
        } else if (encoding == Encoding::Windows1252) {
            const int byte = Windows1252Byte(u);
            if (byte < 0) return false;
            out += char(byte);
        } else if (IsHighSurrogate(u) && k + 1 < part.size() && IsLowSurrogate(part[k + 1])) {
            AppendUtf8(out, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (part[k + 1] - 0xDC00));
            ++k;
        } else {
            AppendUtf8(out, IsHighSurrogate(u) || IsLowSurrogate(u) ? 0xFFFD : u);
        }
    }
    return true;
}

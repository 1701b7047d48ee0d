#include "common/EditedBytes.h"

#include "core/TextEncoding.h"

#include <algorithm>

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

bool IsHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

void AppendUtf16(std::u16string& out, char32_t cp) {
    if (cp < 0x10000) {
        out += char16_t(cp);
    } else {
        out += char16_t(0xD800 + ((cp - 0x10000) >> 10));
        out += char16_t(0xDC00 + ((cp - 0x10000) & 0x3FF));
    }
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

std::u16string EditedBytes::FromWindows1252(std::string_view bytes) {
    std::u16string text;
    text.reserve(bytes.size());
    for (unsigned char byte : bytes) text += Windows1252Char(byte);
    return text;
}

void EditedBytes::SetBytes(std::string bytes) {
    bytes_ = std::move(bytes);
    encoding_ = IsUtf8Text(bytes_) ? Encoding::Utf8 : Encoding::Windows1252;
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
    const size_t size = Utf8SequenceAt(bytes_, at, cp);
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
    out.bytes = Windows1252ToUtf8(head) + middle + Windows1252ToUtf8(tail);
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

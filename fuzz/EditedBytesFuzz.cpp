// The edited file of the two editors: a file of mixed line ends, UTF-8 or
// Windows-1252 characters and byte order marks is built from the input, an
// edit replaces some of its characters by typed ones, and the bytes written
// for the edited text must read back as that text and keep every byte
// outside the edit.
#include "FuzzPlatform.h"

#include "common/EditedBytes.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

namespace {

using LineEnd = EditedBytes::LineEnd;
constexpr int kNoLineEnd = -1;

// One character of a file and of typed text.
struct Token {
    std::string_view utf8;
    std::string_view cp1252;      // empty where Windows-1252 has no byte for it
    std::u16string_view shown;    // as the editor shows it
    std::u16string_view typed;    // as the editor hands it back once typed
    int lineEnd;
};

const Token kTokens[] = {
    {"a", "a", u"a", u"a", kNoLineEnd},
    {"<", "<", u"<", u"<", kNoLineEnd},
    {" ", " ", u" ", u" ", kNoLineEnd},
    {"\r\n", "\r\n", u"\n", u"\n", int(LineEnd::CrLf)},
    {"\n", "\n", u"\n", u"\n", int(LineEnd::Lf)},
    {"\r", "\r", u"\n", u"\n", int(LineEnd::Cr)},
    {"\xC3\xA9", "\xE9", u"\u00E9", u"\u00E9", kNoLineEnd},
    {"\xE2\x82\xAC", "\x80", u"\u20AC", u"\u20AC", kNoLineEnd},
    {"\xE2\x80\x99", "\x92", u"\u2019", u"\u2019", kNoLineEnd},
    {"\xC2\xA0", "\xA0", u"\u00A0", u"\u00A0", kNoLineEnd},
    {"\xC3\xBF", "\xFF", u"\u00FF", u"\u00FF", kNoLineEnd},
    {"\xC2\x81", "\x81", u"\u0081", u"\u0081", kNoLineEnd},
    {"\xC3\x83", "\xC3", u"\u00C3", u"\u00C3", kNoLineEnd},
    {"\xC2\xA9", "\xA9", u"\u00A9", u"\u00A9", kNoLineEnd},
    {"\xE4\xB8\xAD", "", u"\u4E2D", u"\u4E2D", kNoLineEnd},
    {"\xF0\x9F\x98\x80", "", u"\U0001F600", u"\U0001F600", kNoLineEnd},
    {"\xF0\x9F\x98\x81", "", u"\U0001F601", u"\U0001F601", kNoLineEnd},
    {"\xEF\xBB\xBF", "", u"\uFEFF", u"\uFEFF", kNoLineEnd},
    // The text area breaks lines at these; Shift+Enter types the first.
    {"\xE2\x80\xA8", "", u"\n", u"\u2028", kNoLineEnd},
    {"\xE2\x80\xA9", "", u"\n", u"\u2029", kNoLineEnd},
};
constexpr std::string_view kBom = "\xEF\xBB\xBF";

// A character of the built file: its bytes, the same in UTF-8, and its text.
struct Piece {
    std::string bytes;
    std::string utf8;
    std::u16string shown;
    int lineEnd;
};

struct Input {
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    uint8_t Next() { return at < size ? data[at++] : 0; }
    size_t Left() const { return size - at; }
};

char32_t CodePointAt(std::u16string_view text, size_t at) {
    const char16_t u = text[at];
    if (u >= 0xD800 && u <= 0xDBFF && at + 1 < text.size())
        return 0x10000 + ((char32_t(u) - 0xD800) << 10) + (text[at + 1] - 0xDC00);
    return u;
}

char32_t CodePointBefore(std::u16string_view text, size_t end) {
    const char16_t u = text[end - 1];
    if (u >= 0xDC00 && u <= 0xDFFF && end >= 2) return CodePointAt(text, end - 2);
    return u;
}

// The most frequent line end, CR LF before LF before CR on a tie, LF without any.
LineEnd MostFrequent(const std::array<size_t, 3>& counts) {
    const auto most = std::max_element(counts.begin(), counts.end());
    return *most == 0 ? LineEnd::Lf : LineEnd(most - counts.begin());
}

// The line breaks in bytes, each as its bytes.
std::vector<std::string_view> LineBreaks(std::string_view bytes, bool utf8) {
    std::vector<std::string_view> breaks;
    for (size_t k = 0; k < bytes.size(); ++k) {
        std::string_view rest = bytes.substr(k);
        for (std::string_view end : {"\r\n", "\r", "\n", "\xE2\x80\xA8", "\xE2\x80\xA9"}) {
            if (!rest.starts_with(end) || (end.size() == 3 && !utf8)) continue;
            breaks.push_back(end);
            k += end.size() - 1;
            break;
        }
    }
    return breaks;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Input in{data, size};
    const uint8_t flags = in.Next();
    bool utf8 = (flags & 1) == 0;
    const int marks = std::min((flags >> 1) & 3, 2);
    const size_t fileTokens = std::min<size_t>(in.Left(), in.Next() | size_t(in.Next()) << 8);
    const size_t editAt = in.Next() | size_t(in.Next()) << 8;
    const size_t editRemoved = in.Next();

    // The file, character by character.
    std::string header;
    std::vector<Piece> pieces;
    for (int m = 0; m < marks; ++m) {
        if (utf8 && m == 0)
            header = kBom;
        else if (utf8)
            pieces.push_back({std::string(kBom), std::string(kBom), u"\uFEFF", kNoLineEnd});
        else
            pieces.push_back({std::string(kBom), "\xC3\xAF\xC2\xBB\xC2\xBF", u"\u00EF\u00BB\u00BF", kNoLineEnd});
    }
    for (size_t n = 0; n < fileTokens; ++n) {
        const Token& t = kTokens[in.Next() % std::size(kTokens)];
        if (!utf8 && t.cp1252.empty()) continue;
        // A UTF-8 file that begins with U+FEFF begins with a byte order mark.
        if (utf8 && header.empty() && pieces.empty() && t.utf8 == kBom) continue;
        // A CR and an LF side by side are one CR LF.
        if (t.utf8.starts_with('\n') && !pieces.empty() && pieces.back().bytes.ends_with('\r')) continue;
        pieces.push_back({std::string(utf8 ? t.utf8 : t.cp1252), std::string(t.utf8), std::u16string(t.shown),
                          t.lineEnd});
    }
    std::string bytes = header;
    std::u16string text;
    std::array<size_t, 3> lineEnds{};
    for (const Piece& piece : pieces) {
        bytes += piece.bytes;
        text += piece.shown;
        if (piece.lineEnd != kNoLineEnd) ++lineEnds[piece.lineEnd];
    }

    EditedBytes file;
    file.SetBytes(bytes);
    if (!utf8 && file.TextEncoding() == EditedBytes::Encoding::Utf8) {
        // Windows-1252 bytes that happen to be valid UTF-8 are read as UTF-8;
        // the characters above are known only for ASCII ones.
        if (!std::all_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) == 0; })) return 0;
        utf8 = true;
    }
    FUZZ_CHECK(file.TextEncoding() ==
               (utf8 ? EditedBytes::Encoding::Utf8 : EditedBytes::Encoding::Windows1252));
    FUZZ_CHECK(file.Text() == text);
    FUZZ_CHECK(file.NewLineEnd() == MostFrequent(lineEnds));

    // The edit: pieces [from, to) replaced by the typed characters.
    const size_t from = editAt % (pieces.size() + 1);
    const size_t to = from + editRemoved % (pieces.size() - from + 1);
    std::u16string typed, typedShown;
    bool needsUtf8 = false;
    while (in.Left() > 0) {
        const Token& t = kTokens[in.Next() % std::size(kTokens)];
        typed += t.typed;
        typedShown += t.shown;
        needsUtf8 = needsUtf8 || (t.cp1252.empty() && t.shown != u"\n");
    }
    size_t fromUnit = 0, toUnit = 0;
    for (size_t n = 0; n < to; ++n) (n < from ? fromUnit : toUnit) += pieces[n].shown.size();
    toUnit += fromUnit;
    const std::u16string edited = text.substr(0, fromUnit) + typed + text.substr(toUnit);
    const std::u16string shown = text.substr(0, fromUnit) + typedShown + text.substr(toUnit);

    const EditedBytes::Encoded written = file.Encode(edited);
    const bool turnedUtf8 = !utf8 && needsUtf8;
    FUZZ_CHECK(written.encoding ==
               (utf8 || turnedUtf8 ? EditedBytes::Encoding::Utf8 : EditedBytes::Encoding::Windows1252));
    if (shown == text) FUZZ_CHECK_SAME(written.bytes, bytes);

    // Read back as written, the bytes are the text the editor showed; saved
    // again unchanged, they stay.
    EditedBytes saved = file;
    saved.Take(written);
    FUZZ_CHECK(saved.Text() == shown);
    FUZZ_CHECK_SAME(saved.Encode(edited).bytes, written.bytes);

    // Where the edit is the only way to see the change (the typed text does
    // not begin or end as the text it replaced goes on), the bytes before
    // and after it are kept: as they were, or in UTF-8 where the file had to
    // become UTF-8. A CR kept before an edit that left nothing between it
    // and an LF after would join that LF: the LF may be written anew.
    const size_t tail = text.size() - toUnit;
    const size_t shownBeforeTail = shown.size() - tail;
    const bool startsClear =
        fromUnit == text.size() || fromUnit == shown.size() || CodePointAt(text, fromUnit) != CodePointAt(shown, fromUnit);
    const bool endsClear =
        toUnit == 0 || shownBeforeTail == 0 || CodePointBefore(text, toUnit) != CodePointBefore(shown, shownBeforeTail);
    if (!startsClear || !endsClear) return 0;
    std::string keptBefore = turnedUtf8 ? std::string() : header, keptAfter;
    for (size_t n = 0; n < pieces.size(); ++n) {
        if (n >= from && n < to) continue;
        (n < from ? keptBefore : keptAfter) += turnedUtf8 ? pieces[n].utf8 : pieces[n].bytes;
    }
    const bool lfWrittenAnew = typedShown.empty() && keptBefore.ends_with('\r') && keptAfter.starts_with('\n');
    if (lfWrittenAnew) keptAfter.erase(0, 1);
    const std::string& out = written.bytes;
    FUZZ_CHECK(out.size() >= keptBefore.size() + keptAfter.size());
    FUZZ_CHECK_SAME(out.substr(0, keptBefore.size()), keptBefore);
    FUZZ_CHECK_SAME(out.substr(out.size() - keptAfter.size()), keptAfter);
    if (lfWrittenAnew) return 0;
    // The typed line breaks take the file's most frequent line end, or where
    // as many were typed as replaced, the bytes of those replaced in order;
    // CR LF where a CR and an LF would otherwise meet.
    const std::vector<std::string_view> breaks = LineBreaks(
        std::string_view(out).substr(keptBefore.size(), out.size() - keptBefore.size() - keptAfter.size()),
        written.encoding == EditedBytes::Encoding::Utf8);
    std::vector<std::string> replaced;
    for (size_t n = from; n < to; ++n)
        if (pieces[n].shown == u"\n") replaced.push_back(turnedUtf8 ? pieces[n].utf8 : pieces[n].bytes);
    const std::string newEnd = MostFrequent(lineEnds) == LineEnd::CrLf ? "\r\n"
                               : MostFrequent(lineEnds) == LineEnd::Cr ? "\r"
                                                                       : "\n";
    const bool keepsReplaced = replaced.size() == size_t(std::count(typedShown.begin(), typedShown.end(), u'\n'));
    FUZZ_CHECK(breaks.size() == size_t(std::count(typedShown.begin(), typedShown.end(), u'\n')));
    for (size_t k = 0; k < breaks.size(); ++k)
        FUZZ_CHECK(breaks[k] == (keepsReplaced ? replaced[k] : newEnd) || breaks[k] == "\r\n");
    return 0;
}

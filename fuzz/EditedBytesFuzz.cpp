// The edited file of the two editors: a file of mixed line ends, UTF-8 or
// Windows-1252 characters and byte order marks is built from the input,
// several edits each replace some of its characters by typed ones, as the
// text area reports them, and the bytes written for the edited text must
// read back as that text and keep every byte outside the edits. After each
// save the file must stand as when its bytes are indexed whole, also where a
// long run of letters puts the edited characters about a mark of the index.
#include "FuzzPlatform.h"

#include "common/EditedBytes.h"
#include "common/TextChanges.h"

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

// The most frequent line end, CR LF before LF before CR on a tie, LF without any.
LineEnd MostFrequent(const std::array<size_t, 3>& counts) {
    const auto most = std::max_element(counts.begin(), counts.end());
    return *most == 0 ? LineEnd::Lf : LineEnd(most - counts.begin());
}

// A character of the edited text: a piece of the file, or typed.
struct Item {
    int piece;                    // -1 when typed
    const Token* typed = nullptr;
};

// Reads the encoded form of one typed token at out[at...]; false when it is
// not there. A line break may have any line end's bytes.
bool ReadTyped(const Token& t, bool utf8, std::string_view out, size_t& at) {
    if (t.shown == u"\n") {
        for (std::string_view end : {"\r\n", "\n", "\r", "\xE2\x80\xA8", "\xE2\x80\xA9"})
            if (out.substr(at).starts_with(end) && (utf8 || end.size() < 3)) {
                at += end.size();
                return true;
            }
        return false;
    }
    const std::string_view bytes = utf8 ? t.utf8 : t.cp1252;
    if (!out.substr(at).starts_with(bytes)) return false;
    at += bytes.size();
    return true;
}

// text with each "&#N;" as the character N (the built files hold no "&").
std::u16string ReferencesRead(const std::u16string& text) {
    std::u16string out;
    for (size_t k = 0; k < text.size(); ++k) {
        if (text[k] != u'&') {
            out += text[k];
            continue;
        }
        char32_t cp = 0;
        for (k += 2; text[k] != u';'; ++k) cp = cp * 10 + char32_t(text[k] - u'0');
        if (cp < 0x10000) {
            out += char16_t(cp);
        } else {
            out += char16_t(0xD800 + ((cp - 0x10000) >> 10));
            out += char16_t(0xDC00 + ((cp - 0x10000) & 0x3FF));
        }
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Input in{data, size};
    const uint8_t flags = in.Next();
    bool utf8 = (flags & 1) == 0;
    const int marks = std::min((flags >> 1) & 3, 2);
    const size_t letters = flags & 8 ? (in.Next() | size_t(in.Next()) << 8) % 12288 : 0;
    // A further change, made after each save: characters at..at+removed
    // replaced by a typed one.
    const size_t furtherAt = in.Next() | size_t(in.Next()) << 8, furtherRemoved = in.Next() % 4;
    const Token& furtherTyped = kTokens[in.Next() % std::size(kTokens)];
    const size_t fileTokens = std::min<size_t>(in.Left(), in.Next() | size_t(in.Next()) << 8);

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
    // One piece, so that the edits land on the characters after it.
    if (letters > 0)
        pieces.push_back({std::string(letters, 'a'), std::string(letters, 'a'), std::u16string(letters, u'a'),
                          kNoLineEnd});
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
    FUZZ_CHECK(file.TextSize() == text.size());
    FUZZ_CHECK(file.NewLineEnd() == MostFrequent(lineEnds));

    // Several edits, each replacing characters [at, at + removed) of the text
    // as it then stands by typed ones, reported as the text area does.
    std::vector<Item> items;
    for (size_t n = 0; n < pieces.size(); ++n) items.push_back({int(n)});
    auto units = [&](size_t from, size_t to) {
        size_t count = 0;
        for (size_t k = from; k < to; ++k)
            count += items[k].typed ? items[k].typed->typed.size() : pieces[size_t(items[k].piece)].shown.size();
        return count;
    };
    TextChanges changes;
    changes.Clear(text.size());
    for (int edit = 0; edit < 6 && in.Left() > 0; ++edit) {
        const size_t at = (in.Next() | size_t(in.Next()) << 8) % (items.size() + 1);
        const size_t removed = in.Next() % (items.size() - at + 1);
        const size_t typedCount = in.Next() % 6;
        std::vector<Item> typed;
        for (size_t k = 0; k < typedCount; ++k) typed.push_back({-1, &kTokens[in.Next() % std::size(kTokens)]});
        const size_t atUnit = units(0, at), removedUnits = units(at, at + removed);
        items.erase(items.begin() + long(at), items.begin() + long(at + removed));
        items.insert(items.begin() + long(at), typed.begin(), typed.end());
        changes.Record(atUnit, removedUnits, units(0, items.size()));
    }
    std::u16string edited, shown;
    bool needsUtf8 = false;
    for (const Item& item : items) {
        edited += item.typed ? item.typed->typed : pieces[size_t(item.piece)].shown;
        shown += item.typed ? item.typed->shown : pieces[size_t(item.piece)].shown;
        needsUtf8 = needsUtf8 || (item.typed && item.typed->cp1252.empty() && item.typed->shown != u"\n");
    }
    FUZZ_CHECK(changes.Length() == edited.size());

    const auto edits = changes.Edits([&](size_t at, size_t length) { return edited.substr(at, length); });
    const EditedBytes::Encoded written = file.Encode(edits);
    const bool turnedUtf8 = !utf8 && needsUtf8;
    const bool writtenUtf8 = utf8 || turnedUtf8;
    FUZZ_CHECK(written.encoding == (writtenUtf8 ? EditedBytes::Encoding::Utf8 : EditedBytes::Encoding::Windows1252));
    bool untouched = items.size() == pieces.size();
    for (size_t k = 0; untouched && k < items.size(); ++k) untouched = items[k].piece == int(k);
    if (untouched) FUZZ_CHECK_SAME(written.bytes, bytes);

    // A save leaves the file as the same bytes indexed whole would: the same
    // text and new line end, the same places for a further change, and so
    // after a further save too.
    auto takeChecked = [&](EditedBytes& taken, const EditedBytes::Encoded& encoded) {
        EditedBytes::Encoded whole = encoded;
        whole.rewritten.reset();
        EditedBytes indexedWhole = taken;
        indexedWhole.Take(whole);
        taken.Take(encoded);
        FUZZ_CHECK(taken.TextSize() == indexedWhole.TextSize());
        FUZZ_CHECK(taken.NewLineEnd() == indexedWhole.NewLineEnd());
        FUZZ_CHECK(taken.Text() == indexedWhole.Text());
        const size_t at = furtherAt % (taken.TextSize() + 1);
        const std::vector<EditedBytes::Change> further{{at, at + furtherRemoved, std::u16string(furtherTyped.typed)}};
        FUZZ_CHECK_SAME(taken.Encode(further).bytes, indexedWhole.Encode(further).bytes);
        return further;
    };
    auto take = [&](EditedBytes& taken, const EditedBytes::Encoded& encoded) {
        const std::vector<EditedBytes::Change> further = takeChecked(taken, encoded);
        EditedBytes savedAgain = taken;
        takeChecked(savedAgain, savedAgain.Encode(further));
    };

    // Read back as written, the bytes are the text the editor showed; saved
    // again unchanged, they stay. The whole text handed over at once reads
    // back as that text too.
    EditedBytes saved = file;
    take(saved, written);
    FUZZ_CHECK(saved.Text() == shown);
    FUZZ_CHECK_SAME(saved.Encode(edited).bytes, written.bytes);
    EditedBytes whole = file;
    take(whole, file.Encode(edited));
    FUZZ_CHECK(whole.Text() == shown);

    // With character references the file keeps its encoding: the bytes are
    // those above unless a character lacked a byte, and each reference,
    // read as its character, gives the text shown.
    const EditedBytes::Encoded referenced = file.Encode(edits, EditedBytes::Lacking::CharacterReference);
    FUZZ_CHECK(referenced.encoding == file.TextEncoding());
    FUZZ_CHECK(referenced.referenced == turnedUtf8);
    if (!turnedUtf8) FUZZ_CHECK_SAME(referenced.bytes, written.bytes);
    EditedBytes withReferences = file;
    take(withReferences, referenced);
    FUZZ_CHECK(ReferencesRead(withReferences.Text()) == shown);

    // Every run of the file's characters that no edit touched stands in the
    // bytes as it was (in UTF-8 where the file had to become UTF-8), between
    // the typed characters. A CR kept before an edit that left nothing
    // between it and a kept LF would join that LF: a CR goes in between.
    const std::string_view out = written.bytes;
    size_t at = 0;
    if (!turnedUtf8) {
        FUZZ_CHECK(out.starts_with(header));
        at = header.size();
    }
    for (size_t k = 0; k < items.size();) {
        if (items[k].typed) {
            FUZZ_CHECK(ReadTyped(*items[k].typed, writtenUtf8, out, at));
            ++k;
            continue;
        }
        std::string run;
        size_t next = k;
        do {
            const Piece& piece = pieces[size_t(items[next].piece)];
            run += turnedUtf8 ? piece.utf8 : piece.bytes;
            ++next;
        } while (next < items.size() && !items[next].typed && items[next].piece == items[next - 1].piece + 1);
        if (run.starts_with('\n') && at > 0 && out[at - 1] == '\r' && out.substr(at).starts_with("\r\n")) ++at;
        FUZZ_CHECK_SAME(std::string(out.substr(at, run.size())), run);
        at += run.size();
        k = next;
    }
    FUZZ_CHECK(at == out.size());
    return 0;
}

#include "common/EditedBytes.h"

#include "common/ChangedStretches.h"
#include "common/StretchByteCounts.h"
#include "core/HtmlCharset.h"
#include "core/TextEncoding.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";
// About how far apart the marked places of the text lie, in bytes.
constexpr size_t kMarkBytes = 4096;

bool IsHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// The character at text[k], a surrogate pair read as one (k then steps onto
// its second half); a lone surrogate is U+FFFD.
char32_t CodePointAt(std::u16string_view text, size_t& k) {
    const char16_t u = text[k];
    if (IsHighSurrogate(u) && k + 1 < text.size() && IsLowSurrogate(text[k + 1])) {
        ++k;
        return 0x10000 + ((char32_t(u) - 0xD800) << 10) + (text[k] - 0xDC00);
    }
    return IsHighSurrogate(u) || IsLowSurrogate(u) ? 0xFFFD : u;
}

// The capacity to give a buffer for size bytes: room for the edits of a few saves.
size_t WithRoom(size_t size) { return size + std::max<size_t>(size / 64, 4096); }

// Has the system write to every byte of buffer. A save's write() reads its
// bytes from the kernel's side, and on a virtual machine the kernel's first
// touch of a page costs about what a page fault does, whatever the program
// itself has written there: a large file's first save would take two to five
// times a later one. Zeros read from /dev/zero give the kernel that touch
// while the file is read.
void TouchFromKernel(std::string& buffer) {
    const int fd = ::open("/dev/zero", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    for (size_t done = 0; done < buffer.size();) {
        const ssize_t n = ::read(fd, buffer.data() + done, buffer.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += size_t(n);
    }
    ::close(fd);
}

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

void EditedBytes::SetBytes(std::string_view bytes, Kind kind) {
    bytes_.clear();
    bytes_.reserve(WithRoom(bytes.size()));
    bytes_.append(bytes);
    // The spare's pages are touched now, while the file is read, not at its first save.
    spare_.clear();
    spare_.reserve(WithRoom(bytes.size()));
    spare_.resize(spare_.capacity());
    TouchFromKernel(spare_);
    spare_.clear();
    kind_ = kind;
    declared_ = kind == Kind::Html ? DeclaredEncoding(bytes_) : HtmlEncoding::Undeclared;
    encoding_ = IsUtf8Text(bytes_) && declared_ != HtmlEncoding::Windows1252 ? Encoding::Utf8 : Encoding::Windows1252;
    bom_ = encoding_ == Encoding::Utf8 && bytes_.starts_with(kBom);
    Index();
}

void EditedBytes::Take(Encoded written) {
    const Encoding heldEncoding = encoding_;
    const size_t heldTextStart = TextStart();
    spare_ = std::move(bytes_);
    bytes_ = std::move(written.bytes);
    if (kind_ == Kind::Html) declared_ = DeclaredEncoding(bytes_);
    encoding_ = written.encoding;
    bom_ = bom_ && encoding_ == Encoding::Utf8 && bytes_.starts_with(kBom);
    // A large file is not counted anew for the few bytes a save changed.
    const bool kept = written.rewritten && encoding_ == heldEncoding && TextStart() == heldTextStart;
    if (!kept || !Reindexed(*written.rewritten)) Index();
}

EditedBytes::Step EditedBytes::StepAt(size_t at) const {
    const unsigned char byte = static_cast<unsigned char>(bytes_[at]);
    if (byte == '\r') return {at + 1 < bytes_.size() && bytes_[at + 1] == '\n' ? 2u : 1u, U'\n'};
    if (byte == '\n') return {1, U'\n'};
    if (encoding_ == Encoding::Windows1252) return {1, Windows1252Char(byte)};
    char32_t cp = 0;
    const size_t size = Utf8SequenceAt(bytes_, at, cp);
    if (size == 0) return {1, 0xFFFD};
    // The text area breaks the line at these two; kept, they keep their bytes.
    if (cp == 0x2028 || cp == 0x2029) cp = U'\n';
    return {size, cp};
}

std::u16string EditedBytes::Decoded(size_t from, size_t to) const {
    std::u16string text;
    text.reserve(to - from);
    for (size_t at = from; at < to;) {
        const Step step = StepAt(at);
        AppendUtf16(text, step.shown);
        at += step.size;
    }
    return text;
}

// One plain pass over the bytes (the held bytes are valid UTF-8 when read as
// UTF-8): a character is each byte that does not go on a UTF-8 sequence, a
// sequence of four bytes is two UTF-16 units, and a CR LF is one line break.
EditedBytes::LineEndCounts EditedBytes::Mark(Place start, size_t end, std::vector<Place>& marks) const {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes_.data());
    const bool utf8 = encoding_ == Encoding::Utf8;
    LineEndCounts lineEnds;
    for (Place place = start; place.byte < end;) {
        size_t to = std::min(end, place.byte + kMarkBytes);
        // A mark stands between two characters.
        while (to < end && ((utf8 && (p[to] & 0xC0) == 0x80) || (p[to] == '\n' && p[to - 1] == '\r'))) ++to;
        const StretchByteCounts counts = CountStretchBytes(p, place.byte, to);
        lineEnds.crs += counts.crs;
        lineEnds.lfs += counts.lfs;
        lineEnds.crLfs += counts.crLfs;
        place.unit += to - place.byte - counts.crLfs + (utf8 ? counts.fourBytes - counts.goingOn : 0);
        place.byte = to;
        marks.push_back(place);
    }
    return lineEnds;
}

void EditedBytes::Index() {
    marks_.assign(1, {0, TextStart()});
    lineEnds_ = Mark(marks_.front(), bytes_.size(), marks_);
}

// Whether a mark may stand at a byte depends on that byte and the one before
// it, so the marks at least one byte away from the rewritten bytes stay where
// they were, those after them shifted; the bytes between them are counted
// anew, and those they held before (in spare_) counted off.
bool EditedBytes::Reindexed(const Rewritten& r) {
    const size_t heldSize = spare_.size(), size = bytes_.size();
    if (r.from < TextStart() || r.from > r.oldEnd || r.oldEnd > heldSize || r.from > r.newEnd || r.newEnd > size ||
        heldSize - r.oldEnd != size - r.newEnd)
        return false;
    // The last mark before from (the text's start at the least) and the first
    // one after oldEnd (the end at the most).
    const auto byteBelow = [](const Place& mark, size_t byte) { return mark.byte < byte; };
    const auto byteAbove = [](size_t byte, const Place& mark) { return byte < mark.byte; };
    const auto before = std::lower_bound(marks_.begin() + 1, marks_.end(), r.from, byteBelow) - 1;
    const auto after = std::min(marks_.end() - 1, std::upper_bound(before, marks_.end(), r.oldEnd, byteAbove));
    const Place start = *before, heldEnd = *after;
    const size_t end = heldEnd.byte - r.oldEnd + r.newEnd;

    const auto* held = reinterpret_cast<const unsigned char*>(spare_.data());
    const StretchByteCounts gone = CountStretchBytes(held, start.byte, heldEnd.byte);
    std::vector<Place> marks;
    const LineEndCounts added = Mark(start, end, marks);
    lineEnds_.crs = lineEnds_.crs - gone.crs + added.crs;
    lineEnds_.lfs = lineEnds_.lfs - gone.lfs + added.lfs;
    lineEnds_.crLfs = lineEnds_.crLfs - gone.crLfs + added.crLfs;

    const Place newEnd = marks.empty() ? start : marks.back();
    for (auto mark = after + 1; mark != marks_.end(); ++mark) {
        mark->unit = mark->unit - heldEnd.unit + newEnd.unit;
        mark->byte = mark->byte - heldEnd.byte + newEnd.byte;
    }
    const auto at = marks_.erase(before + 1, after + 1);
    marks_.insert(at, marks.begin(), marks.end());
    return true;
}

EditedBytes::LineEnd EditedBytes::NewLineEnd() const {
    // The enumeration's order breaks a tie: CR LF, then LF, then CR.
    const size_t counts[3] = {lineEnds_.crLfs, lineEnds_.lfs - lineEnds_.crLfs, lineEnds_.crs - lineEnds_.crLfs};
    const size_t* most = std::max_element(std::begin(counts), std::end(counts));
    return *most == 0 ? LineEnd::Lf : LineEnd(most - std::begin(counts));
}

EditedBytes::Place EditedBytes::PlaceOf(size_t unit, Place place) const {
    if (unit < place.unit || unit - place.unit > 2 * kMarkBytes)
        place = *(std::upper_bound(marks_.begin(), marks_.end(), unit,
                                   [](size_t u, const Place& mark) { return u < mark.unit; }) -
                  1);
    while (place.unit < unit && place.byte < bytes_.size()) {
        const Step step = StepAt(place.byte);
        place.unit += step.shown > 0xFFFF ? 2 : 1;
        place.byte += step.size;
    }
    return place;
}

std::vector<EditedBytes::Replaced> EditedBytes::Replacements(const std::vector<Change>& changes) const {
    std::vector<Replaced> replaced;
    Place place{0, TextStart()};
    for (const Change& change : changes) {
        const size_t from = std::clamp(change.from, place.unit, TextSize());
        const Place start = PlaceOf(from, place);
        const Place end = PlaceOf(std::clamp(change.to, from, TextSize()), start);
        const std::u16string old = Decoded(start.byte, end.byte);
        // Inside the stretch, the lines the change left as they were keep their bytes too.
        place = start;
        for (const Stretch& s : ChangedStretches(old, change.text)) {
            const Place a = PlaceOf(from + s.oldFrom, place);
            place = PlaceOf(from + s.oldTo, a);
            replaced.push_back({a.byte, place.byte, std::u16string_view(change.text).substr(s.newFrom, s.newTo - s.newFrom)});
        }
        place = end;
    }
    return replaced;
}

EditedBytes::Encoded EditedBytes::Encode(std::u16string_view edited, Lacking lacking) const {
    return Encode(std::vector<Change>{{0, TextSize(), std::u16string(edited)}}, lacking);
}

EditedBytes::Encoded EditedBytes::Encode(const std::vector<Change>& changes, Lacking lacking) const {
    std::vector<Change> shown;
    shown.reserve(changes.size());
    for (const Change& change : changes) shown.push_back({change.from, change.to, WithShownLineBreaks(change.text)});
    const std::vector<Replaced> replaced = Replacements(shown);
    Encoded out;
    out.bytes.swap(spare_);
    out.encoding = encoding_;
    if (Write(replaced, lacking, out)) {
        const std::optional<Encoding> declared = DeclaredAnew(out.bytes);
        if (!declared || *declared == encoding_) return out;
        out.encoding = *declared;
        if (Write(replaced, lacking, out)) return out;
    }
    out.encoding = Encoding::Utf8;
    Write(replaced, lacking, out);
    return out;
}

// The declaration is ASCII, so the edited bytes in the held encoding tell it.
std::optional<EditedBytes::Encoding> EditedBytes::DeclaredAnew(std::string_view edited) const {
    if (kind_ != Kind::Html) return std::nullopt;
    const HtmlEncoding now = DeclaredEncoding(edited);
    if (now == declared_) return std::nullopt;
    if (now == HtmlEncoding::Utf8) return Encoding::Utf8;
    if (now == HtmlEncoding::Windows1252) return Encoding::Windows1252;
    // Nothing declared any more, or an encoding the editor does not write.
    return std::nullopt;
}

// Writes the output: held bytes (in the output's encoding where that is not
// the held one) and the replaced stretches encoded anew.
class EditedBytes::Writer {
public:
    Writer(const EditedBytes& file, Lacking lacking, Encoded& out)
        : file_(file), encoding_(out.encoding), lacking_(lacking), out_(out.bytes), referenced_(out.referenced) {}

    // False where Put is, for a held character.
    bool Keep(size_t from, size_t to) {
        const std::string_view bytes(file_.bytes_.data() + from, to - from);
        if (encoding_ == file_.encoding_) {
            out_.append(bytes);
        } else if (encoding_ == Encoding::Utf8) {
            out_ += Windows1252ToUtf8(bytes);
        } else {
            // Held UTF-8 bytes are valid UTF-8.
            char32_t c = 0;
            for (size_t at = 0, size = 0; at < bytes.size(); at += size) {
                size = std::max<size_t>(Utf8SequenceAt(bytes, at, c), 1);
                if (!Put(c)) return false;
            }
        }
        return true;
    }

    // Encodes text, which replaces the bytes from..to; false when the
    // encoding has no byte for one of its characters and the file is to
    // turn UTF-8 then.
    bool Replace(size_t from, size_t to, std::u16string_view text) {
        std::vector<std::string_view> breaks;
        for (size_t at = from; at < to;) {
            const Step step = file_.StepAt(at);
            if (step.shown == U'\n') breaks.emplace_back(file_.bytes_.data() + at, step.size);
            at += step.size;
        }
        const char after = to < file_.bytes_.size() ? file_.bytes_[to] : 0;
        // The last new line breaks take the bytes of those replaced, in order.
        const size_t typedBreaks = size_t(std::count(text.begin(), text.end(), u'\n'));
        size_t nextBreak = breaks.size() - std::min(breaks.size(), typedBreaks);
        size_t ownBreaks = typedBreaks - std::min(breaks.size(), typedBreaks);
        for (size_t k = 0; k < text.size(); ++k) {
            const char16_t u = text[k];
            if (u == u'\n') {
                std::string_view end = ownBreaks > 0 ? LineEndBytes(file_.NewLineEnd()) : breaks[nextBreak++];
                if (ownBreaks > 0) --ownBreaks;
                // A line end never joins a CR before or an LF after it into
                // one CR LF; it becomes CR LF itself where it would.
                if (end == "\n" && out_.ends_with('\r')) end = "\r\n";
                if (end == "\r" && k + 1 == text.size() && after == '\n') end = "\r\n";
                out_ += end;
            } else if (!Put(CodePointAt(text, k))) {
                return false;
            }
        }
        // A kept CR and a kept LF side by side would be read as one CR LF,
        // one line fewer: that LF becomes a CR LF.
        if (text.empty() && out_.ends_with('\r') && after == '\n') out_ += '\r';
        return true;
    }

private:
    // Appends a character; false when Windows-1252 has no byte for it and
    // the file is to turn UTF-8 then.
    bool Put(char32_t c) {
        if (encoding_ == Encoding::Utf8) {
            AppendUtf8(out_, c);
        } else if (const int byte = Windows1252Byte(c); byte >= 0) {
            out_ += char(byte);
        } else if (lacking_ == Lacking::CharacterReference) {
            out_ += "&#" + std::to_string(uint32_t(c)) + ";";
            referenced_ = true;
        } else {
            return false;
        }
        return true;
    }

    const EditedBytes& file_;
    Encoding encoding_;
    Lacking lacking_;
    std::string& out_;
    bool& referenced_;
};

bool EditedBytes::Write(const std::vector<Replaced>& replaced, Lacking lacking, Encoded& encoded) const {
    std::string& out = encoded.bytes;
    out.clear();
    encoded.referenced = false;
    size_t typed = 0;
    for (const Replaced& r : replaced) typed += r.text.size();
    if (const size_t needed = bytes_.size() + typed * 2; out.capacity() < needed) out.reserve(WithRoom(needed));
    Writer writer(*this, lacking, encoded);
    size_t at = 0;
    for (const Replaced& r : replaced) {
        if (!writer.Keep(at, r.fromByte) || !writer.Replace(r.fromByte, r.toByte, r.text)) return false;
        at = r.toByte;
    }
    // Kept bytes keep their places only while the encoding stays.
    encoded.rewritten.reset();
    if (encoded.encoding == encoding_)
        encoded.rewritten = replaced.empty() ? Rewritten{0, 0, 0}
                                             : Rewritten{replaced.front().fromByte, at, out.size()};
    return writer.Keep(at, bytes_.size());
}

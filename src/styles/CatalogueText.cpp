/*
 * Splits a style catalogue's text into lines and records, and builds new texts with one record
 * replaced, added or removed. The constructor does all the parsing in one pass; the other methods
 * cut the original text at the byte offsets it stored, so untouched records come through byte for
 * byte. An unfinished last line is dropped from what is kept, or reduced to its name and "=".
 */
#include "styles/CatalogueText.h"

#include "core/Text.h"
#include "styles/Styles.h"

#include <algorithm>
#include <unordered_set>

namespace {

const char* const kByteOrderMark = "\xEF\xBB\xBF";
const char* const kCrLf = "\r\n";

bool LetterOrDigit(char c) { return dhIsCharAlphanumeric(std::string(1, c)); }

}  // namespace

CatalogueText::CatalogueText(std::string text) : text_(std::move(text)), kept_(text_.size()) {
    lastEquals_ = text_.rfind('=');
    const size_t n = text_.size();
    size_t p = BodyStart();
    std::unordered_set<std::string> namesInRecord;   // of the record being read
    while (p < n) {
        Line line;
        line.begin = p;
        const size_t lf = text_.find('\n', p);
        line.complete = lf != std::string::npos;
        const size_t stop = line.complete ? lf : n;
        line.next = line.complete ? lf + 1 : n;
        // A line that does not start with a letter or digit, an empty one included, gets neither
        // name nor value.
        line.skipped = !LetterOrDigit(text_[p]);
        // Looked for within the line only, so lines without "=" cost no more
        // than their own length.
        const size_t eq = std::find(text_.begin() + p, text_.begin() + stop, '=') - text_.begin();
        if (!line.skipped && eq < stop) {
            line.name = text_.substr(p, eq - p);
            // The name is set even when this test fails: "A=-5" has a name but no value, while
            // "A=/x" followed by a carriage return has the value "/x".
            if (eq + 1 < stop && (LetterOrDigit(text_[eq + 1]) || text_[eq + 1] == '/')) {
                line.value = text_.substr(eq + 1, stop - eq - 1);
                if (line.value.back() == '\r') line.value.pop_back();
            }
        }
        // Without its line feed the last line counts as cut off, so kept_ moves back to its start.
        if (!line.complete && !line.skipped) {
            kept_ = p;
            // A record line that its record lacks is kept, with the value
            // that was never read left out, so that the record stays whole.
            if (line.name && !records_.empty() && Style::FindLine(*line.name) > Style::kKey &&
                !namesInRecord.count(*line.name))
                keptLine_ = *line.name + "=";
        }
        if (line.complete && line.name && *line.name + "=" == kRecordStart) {
            if (!records_.empty()) records_.back().end = p;
            // The end is provisional; it is set when the next record starts, or after the loop.
            records_.push_back({p, kept_, line.value});
            namesInRecord.clear();
        }
        if (line.complete && line.name) namesInRecord.insert(*line.name);
        lines_.push_back(std::move(line));
        p = lines_.back().next;
    }
    // Only now is kept_ final, as a cut-off last line may have lowered it.
    if (!records_.empty()) records_.back().end = kept_;
}

std::string CatalogueText::WithoutTrailingBlankLines(std::string text) {
    // Lines end at a line feed, as the reader takes them; a carriage return
    // elsewhere belongs to the value.
    for (;;) {
        // "a", a line break, two blanks and a line break shrink to "a" in two rounds: the break
        // goes, then the blank line, then the break before it. The result has no final line break.
        while (!text.empty() && text.back() == '\n') {
            text.pop_back();
            if (!text.empty() && text.back() == '\r') text.pop_back();
        }
        const size_t lineEnd = text.rfind('\n');
        const size_t lineStart = lineEnd == std::string::npos ? 0 : lineEnd + 1;
        const bool blank = std::all_of(text.begin() + static_cast<long>(lineStart), text.end(),
                                       [](char c) { return static_cast<unsigned char>(c) <= 32; });
        if (!blank || lineStart == text.size()) return text;
        text.erase(lineStart);
    }
}

std::string CatalogueText::Kept() const { return text_.substr(0, kept_) + keptLine_; }

size_t CatalogueText::BodyStart() const { return text_.rfind(kByteOrderMark, 0) == 0 ? 3 : 0; }

// The first match in file order wins; a later record of the same name is left alone.
std::optional<CatalogueText::Record> CatalogueText::Find(const std::string& name) const {
    for (const Record& record : records_)
        if (SameText(record.name, name)) return record;
    return std::nullopt;
}

std::string CatalogueText::Replaced(const std::string& name, const std::string& record) const {
    if (std::optional<Record> old = Find(name)) {
        std::string result = text_.substr(0, old->begin) + record;
        // record must come without a final line break, since one is added here when more text
        // follows. Replacing the last record also drops keptLine_, which belonged to the old one.
        if (old->end < kept_) result += kCrLf + Kept().substr(old->end);
        return result;
    }
    const size_t body = BodyStart();
    std::string result = Kept();
    if (result.size() > body && result.back() != '\n') result += kCrLf;
    result += record;
    // The body must open with "%", placed after a byte order mark if there is one. An empty
    // catalogue thus becomes a "%" line followed by the record.
    if (result[body] != '%') result.insert(body, std::string("%") + kCrLf);
    return result;
}

std::optional<std::string> CatalogueText::Without(const std::string& name) const {
    std::optional<Record> old = Find(name);
    if (!old) return std::nullopt;
    // The last record goes with the line kept of it.
    if (old->end == kept_) return text_.substr(0, old->begin);
    return text_.substr(0, old->begin) + Kept().substr(old->end);
}

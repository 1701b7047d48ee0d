#include "platform/MessageText.h"

namespace {

const char* const kCutMark = "...";

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// at moved to the start of the UTF-8 character it falls in, or of the next
// one (step 1). A text in another encoding loses at most three bytes more
// than it had to.
std::size_t CharacterStart(const std::string& text, std::size_t at, int step = -1) {
    for (int moved = 0; moved < 3 && at > 0 && at < text.size() && IsContinuationByte(text[at]); ++moved)
        at += step;
    return at;
}

}  // namespace

std::string Quoted(const std::string& text) {
    if (text.size() <= kQuoteLength) return text;
    return text.substr(0, CharacterStart(text, kQuoteLength)) + kCutMark;
}

std::string ShownMessage(const std::string& text) {
    if (text.size() <= kMessageLength) return text;
    const std::string mark = std::string("\r\n") + kCutMark + "\r\n";
    const std::size_t half = (kMessageLength - mark.size()) / 2;
    const std::size_t headEnd = CharacterStart(text, half);
    const std::size_t tailStart = CharacterStart(text, text.size() - half, 1);
    return text.substr(0, headEnd) + mark + text.substr(tailStart);
}

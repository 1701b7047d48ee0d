// The encoding an HTML template declares: any bytes give a label that is
// trimmed, in lower case and taken from the text, and the same label for the
// text with a comment put in front of it.
#include "FuzzPlatform.h"

#include "core/HtmlCharset.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string html = FuzzText(data, size);
    const std::string label = DeclaredCharset(html);
    FUZZ_CHECK(label.size() <= html.size());
    FUZZ_CHECK(std::none_of(label.begin(), label.end(), [](char c) { return c >= 'A' && c <= 'Z'; }));
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; };
    FUZZ_CHECK(label.empty() || (!blank(label.front()) && !blank(label.back())));
    FUZZ_CHECK(DeclaredCharset("<!-- a comment -->" + html) == label);
    IsWindows1252Label(label);
    return 0;
}

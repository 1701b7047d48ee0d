// The encoding an HTML template declares: any bytes give a label that is
// trimmed, in lower case, taken from the text and one a browser knows, and
// the same label for the text with a comment put in front of it; without a
// byte order mark, the encoding read follows that label.
#include "FuzzPlatform.h"

#include "core/EncodingLabels.h"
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
    FUZZ_CHECK(label.empty() == (EncodingOfLabel(label) == LabelledEncoding::Unknown));
    const HtmlEncoding encoding = DeclaredEncoding("<!-- a comment -->" + html);
    FUZZ_CHECK(label.empty() == (encoding == HtmlEncoding::Undeclared));
    FUZZ_CHECK(IsWindows1252Label(label) <= (encoding == HtmlEncoding::Windows1252));
    return 0;
}

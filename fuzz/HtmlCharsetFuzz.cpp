// The encoding an HTML template declares: any bytes give a label that is
// trimmed, in lower case, taken from the text and one a browser knows, and
// the same label for the text with a comment put in front of it; without a
// byte order mark, the encoding read follows that label, and where there is
// none, the label of an XML declaration at the start.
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

    // An XML declaration counts only at the very start, and only where no
    // <meta> declares an encoding.
    const std::string xml = XmlDeclaredCharset(html);
    FUZZ_CHECK(xml.empty() || html.starts_with("<?xml"));
    FUZZ_CHECK(std::none_of(xml.begin(), xml.end(), [](char c) { return (c >= 'A' && c <= 'Z') || static_cast<unsigned char>(c) <= ' '; }));
    FUZZ_CHECK(xml.empty() == (EncodingOfLabel(xml) == LabelledEncoding::Unknown));
    const bool byteOrderMark =
        html.starts_with("\xEF\xBB\xBF") || html.starts_with("\xFE\xFF") || html.starts_with("\xFF\xFE");
    if (!byteOrderMark && label.empty())
        FUZZ_CHECK(xml.empty() == (DeclaredEncoding(html) == HtmlEncoding::Undeclared));
    if (!byteOrderMark && !label.empty()) FUZZ_CHECK(DeclaredEncoding(html) == encoding);
    return 0;
}

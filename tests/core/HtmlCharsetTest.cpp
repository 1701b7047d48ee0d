#include "core/HtmlCharset.h"

#include <gtest/gtest.h>

// The declaration is found as a browser finds it, in whatever markup stands
// around it; the template editor's test holds the common forms.
TEST(HtmlCharset, TheFirstKnownDeclarationOutsideCommentsAndQuotesCounts) {
    const struct Case {
        const char* html;
        const char* charset;
    } cases[] = {
        {"", ""},
        {"<html><body>caf\xE9</body></html>", ""},
        {"<meta charset=Windows-1252>", "windows-1252"},
        {"<meta/charset=latin1>", "latin1"},
        {"<meta charset=latin1 charset=utf-8>", "latin1"},
        {"<meta http-equiv=content-type content=\"text/html; charset='iso-8859-1'\">", "iso-8859-1"},
        {"<meta content=\"text/html; charset = cp1252 ; x\" http-equiv=\"CONTENT-TYPE\">", "cp1252"},
        {"<meta http-equiv=content-type content=\"text/html; charset=\">", ""},
        {"<meta http-equiv=content-type content=\"text/html; charset='latin1\">", ""},
        {"<metadata charset=latin1>", ""},
        {"<!--> <meta charset=latin1>", "latin1"},
        {"<!-- <meta charset=utf-8> --> <meta charset=latin1>", "latin1"},
        {"<!-- <meta charset=utf-8>", ""},
        {"<a title=\"x> <meta charset=utf-8>\"> <meta charset=latin1>", "latin1"},
        {"<!DOCTYPE html><?xml version=\"1.0\"?></p><meta charset=ascii>", "ascii"},
        // A label no browser knows is passed over for the next declaration.
        {"<meta charset=utf-9><meta charset=latin1>", "latin1"},
        {"<meta charset=\"\"><meta charset=\" UTF-8 \">", "utf-8"},
        {"<meta http-equiv=content-type content=\"text/html; charset=x\"><meta charset=cp1252>", "cp1252"},
        {"<meta charset=bogus>", ""},
        // In one tag the charset attribute decides, known or not.
        {"<meta content=\"text/html; charset=latin1\" http-equiv=content-type charset=utf-8>", "utf-8"},
        {"<meta charset=bogus content=\"text/html; charset=latin1\" http-equiv=content-type><meta charset=utf8>",
         "utf8"},
        {"<meta content=\"text/html; charset=bogus\" charset=latin1>", "latin1"},
    };
    for (const Case& c : cases) EXPECT_EQ(DeclaredCharset(c.html), c.charset) << c.html;
}

TEST(HtmlCharset, LabelsReadAsWindows1252) {
    for (const char* label : {"windows-1252", " ISO-8859-1 ", "latin1", "l1", "us-ascii", "x-cp1252"})
        EXPECT_TRUE(IsWindows1252Label(label)) << label;
    for (const char* label : {"", "utf-8", "iso-8859-2", "windows-1250", "latin2", "iso-8859-15"})
        EXPECT_FALSE(IsWindows1252Label(label)) << label;
}

// What a browser reads the bytes in: a byte order mark before any
// declaration, and the labels a declaration reads as others.
TEST(HtmlCharset, DeclaredEncodingTakesTheByteOrderMarkFirst) {
    const struct Case {
        const char* bytes;
        HtmlEncoding encoding;
    } cases[] = {
        {"", HtmlEncoding::Undeclared},
        {"<meta charset=bogus>", HtmlEncoding::Undeclared},
        {"<meta charset=windows-1252>", HtmlEncoding::Windows1252},
        {"<meta charset=bogus><meta charset=ISO-8859-1>", HtmlEncoding::Windows1252},
        {"<meta charset=x-user-defined>", HtmlEncoding::Windows1252},
        {"<meta charset=unicode20utf8>", HtmlEncoding::Utf8},
        {"<meta charset=utf-16le>", HtmlEncoding::Utf8},
        {"<meta charset=iso-8859-2><meta charset=latin1>", HtmlEncoding::Other},
        {"\xEF\xBB\xBF<meta charset=windows-1252>", HtmlEncoding::Utf8},
        {"\xFF\xFE<meta charset=windows-1252>", HtmlEncoding::Other},
        {"\xFE\xFF<meta charset=utf-8>", HtmlEncoding::Other},
        {" \xEF\xBB\xBF<meta charset=latin1>", HtmlEncoding::Windows1252},
    };
    for (const Case& c : cases) EXPECT_EQ(DeclaredEncoding(c.bytes), c.encoding) << c.bytes;
}

// Where no <meta> declares an encoding, a browser reads the XML declaration
// at the very start of the bytes: its encoding within the first ">", the
// quoted label without blanks, looked up as a <meta> label is.
TEST(HtmlCharset, TheXmlDeclarationCountsAfterTheByteOrderMarkAndTheMeta) {
    const struct Case {
        const char* bytes;
        const char* label;
        HtmlEncoding encoding;
    } cases[] = {
        {"<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n<html>", "iso-8859-1", HtmlEncoding::Windows1252},
        {"<?xml version='1.0' ENCODING = 'Windows-1252' ?><html>", "windows-1252", HtmlEncoding::Windows1252},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "utf-8", HtmlEncoding::Utf8},
        {"<?xml version=\"1.0\" encoding=\"utf-16\"?>", "utf-16", HtmlEncoding::Utf8},
        {"<?xml version=\"1.0\" encoding=\"iso-8859-2\"?>", "iso-8859-2", HtmlEncoding::Other},
        {"<?xml version=\"1.0\" encoding=\"x-user-defined\"?>", "x-user-defined", HtmlEncoding::Other},
        // The <meta> declaration comes first, the byte order mark before both.
        {"<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><meta charset=utf-8>", "iso-8859-1", HtmlEncoding::Utf8},
        {"<?xml version=\"1.0\" encoding=\"utf-8\"?><meta charset=bogus><meta charset=latin1>", "utf-8",
         HtmlEncoding::Windows1252},
        {"\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>", "", HtmlEncoding::Utf8},
        // Not read: elsewhere than at the start, after the first ">", unquoted,
        // with blanks in the label, unclosed, or a label no browser knows.
        {" <?xml version=\"1.0\" encoding=\"iso-8859-1\"?>", "", HtmlEncoding::Undeclared},
        {"<?XML version=\"1.0\" encoding=\"iso-8859-1\"?>", "", HtmlEncoding::Undeclared},
        {"<!-- x --><?xml version=\"1.0\" encoding=\"iso-8859-1\"?>", "", HtmlEncoding::Undeclared},
        {"<?xml version=\"1.0\"?><p title='encoding=\"latin1\"'>", "", HtmlEncoding::Undeclared},
        {"<?xml version=\"1.0\" encoding=latin1?>", "", HtmlEncoding::Undeclared},
        {"<?xml version=\"1.0\" encoding=\" latin1\"?>", "", HtmlEncoding::Undeclared},
        {"<?xml version=\"1.0\" encoding=\"latin1", "", HtmlEncoding::Undeclared},
        {"<?xml version=\"1.0\" encoding=\"latin1\"", "", HtmlEncoding::Undeclared},
        {"<?xml version=\"1.0\" encoding=\"utf-9\"?><meta charset=utf-9>", "", HtmlEncoding::Undeclared},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(XmlDeclaredCharset(c.bytes), c.label);
        EXPECT_EQ(DeclaredEncoding(c.bytes), c.encoding);
    }
}

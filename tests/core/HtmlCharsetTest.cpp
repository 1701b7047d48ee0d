#include "core/HtmlCharset.h"

#include <gtest/gtest.h>

// The declaration is found as a browser finds it, in whatever markup stands
// around it; the template editor's test holds the common forms.
TEST(HtmlCharset, TheFirstDeclarationOutsideCommentsAndQuotesCounts) {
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
    };
    for (const Case& c : cases) EXPECT_EQ(DeclaredCharset(c.html), c.charset) << c.html;
}

TEST(HtmlCharset, LabelsReadAsWindows1252) {
    for (const char* label : {"windows-1252", " ISO-8859-1 ", "latin1", "l1", "us-ascii", "x-cp1252"})
        EXPECT_TRUE(IsWindows1252Label(label)) << label;
    for (const char* label : {"", "utf-8", "iso-8859-2", "windows-1250", "latin2", "iso-8859-15"})
        EXPECT_FALSE(IsWindows1252Label(label)) << label;
}

#include "CssReference.h"
#include "CssTestSupport.h"

#include <string>
#include <vector>

namespace {

class OpenGroupGuardTest : public CssTest {
protected:
    // The sheet css as the program writes it after reading it.
    std::string ReadAndWritten(const std::string& css) {
        StyleSheet sheet;
        for (int i = 0; i < 3; ++i) p.ExpectBox(MsgResult::OK);
        Read(sheet, css);
        p.ClearQueues();
        EXPECT_FALSE(sheet.ReadFailed());
        return Written(sheet);
    }
};

// What leaves a "(" or "[" open is written after all it could take in, the
// open ones in the order read, whatever leaves the group open: a selector
// does as much as a declaration, so a rule whose selector opens a group keeps
// its place before a later open one. Nothing a page applied is lost.
TEST_F(OpenGroupGuardTest, ASelectorThatLeavesAGroupOpenKeepsItsPlaceAmongTheOpenOnes) {
    const struct {
        std::string css;
        std::vector<std::string> order;   // texts the written sheet holds in this order
    } cases[] = {
        {"a[href { color: red } p { top: f(; } b { margin: 0 }", {"b {", "a[href", "p {"}},
        {":is(h1 { color: red } p { top: f(; } b { margin: 0 }", {"b {", ":is(h1", "p {"}},
        {"b { margin: 0 } a[href { color: red } @media print { p { top: f(; } }", {"b {", "a[href", "@media print"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.css);
        const std::string written = ReadAndWritten(c.css);
        size_t at = 0;
        for (const std::string& text : c.order) {
            const size_t found = written.find(text);
            EXPECT_TRUE(found != std::string::npos && found >= at) << text << " out of order in:\n" << written;
            if (found != std::string::npos) at = found;
        }
        EXPECT_EQ(cssref::LostToOpenGroup(c.css, written), "") << written;
        EXPECT_EQ(ReadAndWritten(written), written) << "read again, the sheet writes another text";
    }
}

// An @charset is heeded only as the first thing of a sheet: it stays first
// whatever it holds, a "(" it leaves open too, and the rules keep their place.
TEST_F(OpenGroupGuardTest, ACharsetStaysFirstEvenWhenItLeavesAGroupOpen) {
    for (const std::string css : {
             "@charset \"utf-8\";\nBODY { top: 0 }\n@media print { b { top: 0 } }",
             "@charset (utf-8;\nBODY { top: 0 }\n@media print { b { top: 0 } }",
             "@charset \"utf-8\" [;\n@import url(a.css);\nb { top: 0 }",
         }) {
        SCOPED_TRACE(css);
        const std::string written = ReadAndWritten(css);
        EXPECT_EQ(written.substr(0, css.find(';') + 1), css.substr(0, css.find(';') + 1)) << written;
        EXPECT_EQ(ReadAndWritten(written), written) << "read again, the sheet writes another text";
    }
}

}  // namespace

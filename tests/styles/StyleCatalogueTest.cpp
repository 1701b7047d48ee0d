/*
 * Pins how the style catalogue layouts.lst is read into cStyles and how WriteNewLst puts one
 * record back. The reading tests write a list by hand, run InitStyles and check the keys, the
 * values, the message boxes and bAbort. The writing tests open a layout, write its record and
 * compare the whole file, so that neighbouring records are covered too. An expected box is
 * registered before the call that raises it. Tests that go through several cases call TearDown and
 * SetUp before each one, which keeps the calls in pairs with those the test framework makes around
 * the test body.
 */
#include "StyleTestFixture.h"

#include "styles/LayoutList.h"

#include <map>

namespace fs = std::filesystem;

namespace {

// The names stand in file order and are spelled out here instead of being taken from
// Style::LineName, so the tests do not depend on the table they check. Order and letter case both
// matter.
const char* const kNames[] = {"LayoutName", "Description", "sHtmlType", "sPathPieces", "sPathBoard",
                              "sPathConpanel", "sPathSymbols", "sPathBGImage", "sPathHtml", "sPathRedirect",
                              "sPathCss", "sPathFenImg", "sPathMailtoImg", "sPathFlags", "sPathBGCrossImage",
                              "sPathBGIframeImage", "sPathCrossSource", "sPathIframeCssSource",
                              "sPathHelpImg", "sPathHelpUrl", "sPathIndexCss", "sPathMagazineCss"};

// A record of 22 lines and its closing "%", each value "<name>-<line name>"
// unless given.
std::string Record(const std::string& name, std::map<std::string, std::string> values = {},
                   const std::string& eol = "\r\n") {
    // The key comes from name even if values holds a LayoutName. A given empty string counts as
    // given: {"sPathFlags", ""} writes "sPathFlags=", while leaving it out writes
    // "sPathFlags=a-sPathFlags" for a record named a. The line end also follows the closing "%".
    std::string text;
    for (const char* line : kNames) {
        std::string value = std::string(line) == "LayoutName" ? name
                             : values.count(line)              ? values[line]
                                                               : name + "-" + line;
        text += std::string(line) + "=" + value + eol;
    }
    return text + "%" + eol;
}

class StyleCatalogueTest : public StyleTest {
protected:
    std::string ListPath() const { return Resource("layouts.lst"); }
    // A list the program left read-only is made anew, also for an ordinary user.
    void WriteList(const std::string& text) {
        std::filesystem::remove(ListPath());
        WriteBytes(ListPath(), text);
    }
};

TEST_F(StyleCatalogueTest, RecordsReadInFileOrderWithEveryValue) {
    // The blank line between a and b must not disturb the reading. The quoted description and the
    // page kind with a leading space are there for the checks below: both come back as empty
    // strings, whereas a value starting with a slash is kept whole.
    WriteList("%\r\n" + Record("a", {{"sPathHtml", "/home/web/html"}, {"Description", "\"quoted\""}}) +
              "\r\n" + Record("b", {{"sPathFlags", ""}, {"sHtmlType", " magazine"}}) + Record("c"));
    cStyles->InitStyles();
    ASSERT_EQ(3, cStyles->Count());
    EXPECT_EQ("a", cStyles->Item(1).Key());
    EXPECT_EQ("c", cStyles->Item(3).Key());
    // Looking up a style by key ignores letter case.
    EXPECT_EQ("/home/web/html", cStyles->Item("A").PathHtml());
    EXPECT_EQ("", cStyles->Item("a").Description());
    EXPECT_EQ("", cStyles->Item("b").PathFlags());
    EXPECT_EQ("", cStyles->Item("b").HtmlType());
    const Style& c = cStyles->Item("c");
    // Starts at 1 because the LayoutName line holds the bare key and does not follow the "c-<line
    // name>" pattern. As each value carries its own line name, two fields read into each other's
    // place would show.
    for (int field = 1; field < Style::kFieldCount; ++field)
        EXPECT_EQ(std::string("c-") + Style::LineName(field), c.Value(field));
    EXPECT_EQ("c-sPathMagazineCss", c.PathMagazineCss());
    for (const Style& s : *cStyles) EXPECT_FALSE(s.InUse());
    EXPECT_FALSE(bAbort);
}

TEST_F(StyleCatalogueTest, LfOnlyCatalogueReadsTheSame) {
    WriteList("%\n" + Record("a", {}, "\n"));
    cStyles->InitStyles();
    ASSERT_EQ(1, cStyles->Count());
    EXPECT_EQ("a-sPathCss", cStyles->Item(1).PathCss());
}

TEST_F(StyleCatalogueTest, BlankLineOrByteOrderMarkBeforeARecordLosesNothing) {
    // The second start puts the three bytes of a UTF-8 byte order mark before the first "%". Both
    // texts also have a blank line between the two records.
    for (const std::string& start : {std::string("%\n"), std::string("\xEF\xBB\xBF%\n")}) {
        TearDown();
        SetUp();
        WriteList(start + Record("a", {}, "\n") + "\n" + Record("Green", {}, "\n"));
        cStyles->InitStyles();
        ASSERT_EQ(2, cStyles->Count());
        EXPECT_EQ("a-sPathCss", cStyles->Item("a").PathCss());
        EXPECT_EQ("Green-sPathCss", cStyles->Item("Green").PathCss());
    }
}

TEST_F(StyleCatalogueTest, LastLineWithoutLineEndIsNotRead) {
    std::string text = "%\r\n" + Record("a");
    // Cuts from the first match, the line's name, to the end, so the closing "%" goes as well. The
    // 21 finished lines before it are enough for the style to be offered, with the last value left
    // empty.
    text.replace(text.find("sPathMagazineCss"), std::string::npos, "sPathMagazineCss=/last");
    WriteList(text);
    cStyles->InitStyles();
    EXPECT_EQ("", cStyles->Item(1).PathMagazineCss());
    EXPECT_EQ("a-sPathIndexCss", cStyles->Item(1).PathIndexCss());
}

TEST_F(StyleCatalogueTest, UnknownLineNameStopsTheReadingAndKeepsEarlierRecords) {
    // Line names are compared exactly: wrong letter case and a space before the equals sign both
    // count as unknown. Record c comes after the bad line and is not read, which leaves a count of
    // 1.
    for (const char* bad : {"layoutname=b", "LayoutName =b", "sPathCSS=x"}) {
        TearDown();
        SetUp();
        WriteList("%\r\n" + Record("a") + bad + "\r\n" + Record("c"));
        p.ExpectBox(MsgResult::OK, "Kordane");
        cStyles->InitStyles();
        EXPECT_EQ("Error in file Layouts.lst", p.boxes.back().text) << bad;
        EXPECT_EQ(1, cStyles->Count()) << bad;
    }
}

// The first lines of a record, as a catalogue cut inside it holds them.
std::string CutRecord(const std::string& name, int lines) {
    std::string record = Record(name);
    size_t at = 0;
    // Each pass moves at just behind the next line end, so 4 lines end after sPathPieces. A record
    // has 23 lines with its "%", and lines must not exceed that: at 24 find returns npos, adding 1
    // wraps to 0 and the result is empty.
    for (int i = 0; i < lines; ++i) at = record.find('\n', at) + 1;
    return record.substr(0, at);
}

// A record that misses lines is named, and its style is not offered with the
// values it never had; the records around it are read, the file is not changed.
TEST_F(StyleCatalogueTest, IncompleteRecordIsNamedAndNotOffered) {
    struct Case {
        std::string what, text;
        std::vector<std::string> keys;
    };
    // A record can end at the end of the file, at the next LayoutName line or at its "%", and the
    // gap must be noticed in each case. In the second case the unfinished "sPathRed" is not read,
    // so it is not reported as an unknown name.
    const Case cases[] = {
        {"cut inside the last record", "%\r\n" + Record("a") + CutRecord("ghost", 4), {"a"}},
        {"cut inside a line", "%\r\n" + Record("a") + CutRecord("ghost", 9) + "sPathRed", {"a"}},
        {"lines missing before the next record", "%\r\n" + CutRecord("ghost", 3) + Record("b"), {"b"}},
        {"only its name", "%\r\n" + Record("a") + "LayoutName=ghost\r\n%\r\n" + Record("b"), {"a", "b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        WriteList(c.text);
        // The box count is taken relative to this value, so the check does not depend on SetUp
        // emptying the list.
        const size_t before = p.boxes.size();
        p.ExpectBox(MsgResult::OK, "Kordane");
        cStyles->InitStyles();
        ASSERT_EQ(p.boxes.size(), before + 1);
        EXPECT_EQ(p.boxes.back().text,
                  "Error in file Layouts.lst\r\nThe record of the style ghost is incomplete. The style is not offered.");
        EXPECT_EQ(p.boxes.back().icon, MsgIcon::None);
        std::vector<std::string> keys;
        for (const Style& style : *cStyles) keys.push_back(style.Key());
        EXPECT_EQ(keys, c.keys);
        EXPECT_EQ(ReadBytes(ListPath()), c.text);
        EXPECT_FALSE(bAbort);
    }
}

// A name of fifty million characters is named in part, in a box of a length
// that can be read.
TEST_F(StyleCatalogueTest, IncompleteRecordWithAHugeNameIsNamedInPart) {
    const std::string name(50'000'000, 'g');
    WriteList("%\r\n" + Record("a") + "LayoutName=" + name + "\r\nDescription=x\r\n%\r\n" + Record("b"));
    p.ExpectBox(MsgResult::OK, "Kordane");
    cStyles->InitStyles();
    ASSERT_EQ(p.boxes.size(), 1u);
    // The full message comes to 295 characters: 51 before the name, 200 of the name and 44 after
    // it. This check stops the test before a text with the whole name could reach the comparison
    // below.
    ASSERT_LT(p.boxes[0].text.size(), 400u);
    EXPECT_EQ(p.boxes[0].text, "Error in file Layouts.lst\r\nThe record of the style " + name.substr(0, 200) +
                                   "... is incomplete. The style is not offered.");
    std::vector<std::string> keys;
    for (const Style& style : *cStyles) keys.push_back(style.Key());
    EXPECT_EQ(keys, (std::vector<std::string>{"a", "b"}));
}

TEST_F(StyleCatalogueTest, ReadingErrorsAreReportedAndNeverLeaveTheAbortFlag) {
    struct Case {
        std::string text;
        const char* title;
        std::string sentence;
        int count;
    };
    // In the first case "A" clashes with "a", because keys differing just in letter case count as
    // the same, and the first record stays. In the second a value line comes before any
    // LayoutName, and the good record after it is not read either, hence the count of 0.
    const Case cases[] = {
        {"%\r\n" + Record("a") + Record("A"), "Error", "An error occurred in procedure ReadLayoutList", 1},
        {"%\r\nDescription=orphan\r\n" + Record("a"), "Error", "An error occurred in procedure ReadLayoutList", 0},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        WriteList(c.text);
        p.ExpectBox(MsgResult::OK, c.title);
        cStyles->InitStyles();
        EXPECT_NE(std::string::npos, p.boxes.back().text.find(c.sentence));
        EXPECT_EQ(c.count, cStyles->Count());
        EXPECT_FALSE(bAbort);
    }

    // A missing list gets its own title and sentence, unlike a list that is there but cannot be
    // read.
    TearDown();
    SetUp();
    fs::remove(ListPath());
    p.ExpectBox(MsgResult::OK, "No Layouts");
    cStyles->InitStyles();
    EXPECT_EQ("No layouts available. You must make a new one.", p.boxes.back().text);
    EXPECT_EQ(0, cStyles->Count());
    EXPECT_FALSE(bAbort);
}

TEST_F(StyleCatalogueTest, UnreadableCatalogueReadsNothing) {
    WriteList("%\r\n" + Record("a"));
    p.ExpectBox(MsgResult::OK, "Error");
    {
        // The list is written before this object exists, and the block ends its life before the
        // results are checked.
        NoFreeFileHandles full;
        cStyles->InitStyles();
    }
    EXPECT_EQ(0, cStyles->Count());
    EXPECT_FALSE(bAbort);
}

TEST_F(StyleCatalogueTest, ReadingWhileStylesAreOpenSkipsTheirRecords) {
    Open("b");
    WriteList("%\r\n" + Record("a") + Record("b") + Record("B"));
    // A separate catalogue is filled here, while the style opened above stays open.
    Styles catalogue;
    catalogue.ReadLayoutList();
    ASSERT_EQ(2, catalogue.Count());
    // Record b is left out because a style with just that key is open. This comparison heeds
    // letter case, so B is still read. Had b been read as well, B would have clashed with it as a
    // duplicate key.
    EXPECT_EQ("a", catalogue.Item(1).Key());
    EXPECT_EQ("B-sPathCss", catalogue.Item(2).PathCss());
}

// Filled and FilledRecord describe the same record from two sides and must be changed together.
// Eight of the 22 lines carry a value; the other 14 must be written with nothing after the equals
// sign.
class WriteNewLstTest : public StyleCatalogueTest {
protected:
    // An open style whose record shows where each value comes from.
    Layout& Filled(const std::string& key) {
        Layout& l = Open(key, "frames");
        l.SetDescription("New description");
        l.SetPathHtml("/web/html");
        l.SetPathWebCss("/web/css");
        l.SetPathBoardImage("/img/board.gif");
        l.SetPathpieces("/img/pieces/wp.gif");
        l.SetPathMagazineCss("/web/mag.css");
        return l;
    }

    // The record that Filled(key) writes, up to its closing "%".
    static std::string FilledRecord(const std::string& key) {
        std::string record = "LayoutName=" + key + "\r\nDescription=New description\r\nsHtmlType=frames\r\n"
                             "sPathPieces=/img/pieces/wp.gif\r\nsPathBoard=/img/board.gif\r\n";
        for (const char* line : {"sPathConpanel", "sPathSymbols", "sPathBGImage"})
            record += std::string(line) + "=\r\n";
        record += "sPathHtml=/web/html\r\nsPathRedirect=\r\nsPathCss=/web/css\r\n";
        for (const char* line : {"sPathFenImg", "sPathMailtoImg", "sPathFlags", "sPathBGCrossImage",
                                 "sPathBGIframeImage", "sPathCrossSource", "sPathIframeCssSource",
                                 "sPathHelpImg", "sPathHelpUrl", "sPathIndexCss"})
            record += std::string(line) + "=\r\n";
        // Ends at "%" without a line end, so the callers add their own CR LF.
        return record + "sPathMagazineCss=/web/mag.css\r\n%";
    }
};

TEST_F(WriteNewLstTest, RecordTakesItsValuesFromTheLayout) {
    Layout& l = Filled("club");
    ASSERT_TRUE(l.WriteNewLst("club"));
    // The new list consists of the opening "%" line and this one record.
    EXPECT_EQ("%\r\n" + FilledRecord("club") + "\r\n", ReadBytes(ListPath()));
    EXPECT_TRUE(IsReadOnly(ListPath()));

    // The first save left the file read-only, so the second one has to get past that.
    l.SetDescription("Read-only is no obstacle");
    ASSERT_TRUE(l.WriteNewLst("club"));
    EXPECT_NE(std::string::npos, ReadBytes(ListPath()).find("Description=Read-only is no obstacle\r\n"));
}

TEST_F(WriteNewLstTest, RecordReplacesExactlyItsOldRecord) {
    struct Case {
        const char* what;
        std::string before;
        std::string after;   // "@" stands for the new record
    };
    // The percent signs inside these values must not be taken for the end of the record; a "%"
    // closes it when it stands alone on its line.
    const std::string abc = Record("abc", {{"Description", "50% off"}, {"sPathCss", "/x/%/y"}});
    const std::string a = Record("a");
    // The text "LayoutName=abc" also occurs inside a description here, where it must not be taken
    // for the start of the record.
    const std::string mention = Record("a", {{"Description", "see LayoutName=abc here"}});
    // The key has to match as a whole, so abcd is left alone, but letter case is ignored and ABC
    // is replaced by abc. A record not found is appended at the end, after a missing opening "%"
    // line or final line end has been supplied. A blank line after the replaced record goes away
    // with it.
    const Case cases[] = {
        {"second of three", "%\r\n" + a + abc + Record("c"), "%\r\n" + a + "@\r\n" + Record("c")},
        {"a longer name first", "%\r\n" + Record("abcd") + abc, "%\r\n" + Record("abcd") + "@\r\n"},
        {"other case", "%\r\n" + Record("ABC"), "%\r\n@\r\n"},
        {"missing", "%\r\n" + a, "%\r\n" + a + "@\r\n"},
        {"missing, no line end", "%\r\n" + a.substr(0, a.size() - 2), "%\r\n" + a + "@\r\n"},
        {"missing, no first line", a, "%\r\n" + a + "@\r\n"},
        {"final % without line end", "%\r\n" + abc.substr(0, abc.size() - 2), "%\r\n@\r\n"},
        {"blank line between", "%\r\n" + abc + "\r\n" + Record("c"), "%\r\n@\r\n" + Record("c")},
        {"name inside a value", "%\r\n" + mention + abc, "%\r\n" + mention + "@\r\n"},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        WriteList(c.before);
        ASSERT_TRUE(Filled("abc").WriteNewLst("abc")) << c.what;
        std::string expected = c.after;
        // The "@" is replaced after the save, when the expected text is put together; it does not
        // occur in the test records, so the first one found is the mark.
        expected.replace(expected.find('@'), 1, FilledRecord("abc"));
        EXPECT_EQ(expected, ReadBytes(ListPath())) << c.what;
    }
}

// The reader leaves a last line without its line end alone; the save must not
// give it one, or a doubled record or a changed value would appear.
TEST_F(WriteNewLstTest, UnreadLastLineStaysUnread) {
    WriteList("%\r\n" + Record("abc") + Record("b") + "LayoutName=abc");
    ASSERT_TRUE(Filled("abc").WriteNewLst("abc"));
    // The unfinished line is dropped. With a line end added it would have become a second record
    // abc.
    EXPECT_EQ("%\r\n" + FilledRecord("abc") + "\r\n" + Record("b"), ReadBytes(ListPath()));
    // The style has to be closed before the list is read again, because the reader skips records
    // of open styles and would then count 1 instead of 2.
    cLayouts->Clear();
    cStyles = std::make_shared<Styles>();
    cStyles->InitStyles();
    EXPECT_EQ(2, cStyles->Count());
    EXPECT_TRUE(p.boxes.empty());
}

TEST_F(WriteNewLstTest, DescriptionWithLineBreaksStaysOneLine) {
    Layout& l = Filled("club");
    // CR and LF each become a space. If they were kept, the second half would start a record of
    // its own, named evil.
    l.SetDescription("First line\r\nLayoutName=evil");
    ASSERT_TRUE(l.WriteNewLst("club"));
    cLayouts->Clear();
    cStyles = std::make_shared<Styles>();
    cStyles->InitStyles();
    ASSERT_EQ(1, cStyles->Count());
    EXPECT_EQ("First line  LayoutName=evil", cStyles->Item(1).Description());
}

TEST_F(WriteNewLstTest, UnreadableCatalogueIsNotWrittenOver) {
    // WriteNewLst reads the list before it writes it. If a failed reading passed for an empty
    // list, the save would lose record a, so it has to give up and return false.
    const std::string before = "%\r\n" + Record("a") + Record("club");
    WriteList(before);
    Layout& l = Filled("club");
    p.ExpectBox(MsgResult::OK, "Error");   // the reading
    p.ExpectBox(MsgResult::OK, "Error");   // the record not written
    {
        // The handles must be free again before ReadBytes opens the list below.
        NoFreeFileHandles full;
        EXPECT_FALSE(l.WriteNewLst("club"));
    }
    EXPECT_NE(std::string::npos, p.boxes.back().text.find("Error writing layouts.lst, the file containing "
                                                          "information about the various layouts."));
    EXPECT_EQ(before, ReadBytes(ListPath()));
}

TEST_F(StyleCatalogueTest, CatalogueReadsAndWritesBackUnchanged) {
    const std::string text = "%\r\n" + Record("a", {{"sPathHtml", "/srv/www"}}) + Record("b") + Record("c");
    WriteList(text);
    cStyles->InitStyles();
    // Each pass rewrites the list with one record replaced in its place, so after three passes
    // order and bytes must be the same as at the start.
    for (const Style& s : *cStyles) {
        Layout& l = Open(s.Key(), s.HtmlType());
        // All fields are copied by hand, and some setters are named differently from the getters,
        // such as SetPathWebCss for PathCss. Since nearly all the test values contain their own
        // line name, a value that lands in the wrong line changes the file. A new catalogue field
        // needs its copy here.
        l.SetDescription(s.Description());
        l.SetPathHtml(s.PathHtml());
        l.SetPathWebCss(s.PathCss());
        l.SetPathpieces(s.Pathpieces());
        l.SetPathBoardImage(s.PathBoard());
        l.SetPathConpanel(s.PathConpanel());
        l.SetPathSymbols(s.PathSymbols());
        l.SetPathBGImage(s.PathBGImage());
        l.SetPathRedirect(s.PathRedirect());
        l.SetPathFenImg(s.PathFenImg());
        l.SetPathMailtoImg(s.PathMailtoImg());
        l.SetPathFlags(s.PathFlags());
        l.SetPathBGCrossImage(s.PathBGCrossImage());
        l.SetPathBGIframeImage(s.PathBGIframeImage());
        l.SetPathCrossSource(s.PathCrossSource());
        l.SetPathIframeCssSource(s.PathIframeCssSource());
        l.SetPathHelpImg(s.PathHelpImg());
        l.SetPathHelpUrl(s.PathHelpUrl());
        l.SetPathIndexCss(s.PathIndexCss());
        l.SetPathMagazineCss(s.PathMagazineCss());
        ASSERT_TRUE(l.WriteNewLst(s.Key()));
    }
    EXPECT_EQ(text, ReadBytes(ListPath()));
}

}  // namespace

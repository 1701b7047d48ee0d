/*
 * Checks CssCopy, which writes the active page's stylesheet to the page's CSS folder and stores
 * the same bytes under a new name in the library for that kind of sheet. SetUp builds one page
 * with one layout whose crosstable sheet has been edited in memory, and the tests then call Ok
 * with a name. sDialogMode picks the crosstable or the I-frame sheet, so it has to be set before
 * Ok runs. Refusals and errors come as message boxes, which a test announces to the scripted
 * platform beforehand.
 */
#include "StyleLibraryFixture.h"
#include "css/StyleSheet.h"
#include "stylelibrary/CssCopy.h"

#include <filesystem>

namespace fs = std::filesystem;

// Copying the active page's crosstable or I-frame stylesheet into its library.
class CssCopyTest : public StyleLibraryTest {
protected:
    void SetUp() override {
        StyleLibraryTest::SetUp();
        fs::create_directories(app / "web/css");
        AddStyle("cross", "batch");
        cWebPages = std::make_shared<WebPages>();
        WebPage& page = cWebPages->Add("WebPage 1", "WebPage 1");
        cLayouts = std::make_shared<Layouts>();
        Layout& layout = cLayouts->Add("cross");
        page.SetLayout(&layout);
        // Items count from 1, so both indexes point at the single page and layout added above.
        lal = lActivePage = 1;
        layout.SetPathHtml(app / "web");
        layout.SetPathWebCss(app / "web/css");
        WriteBytes(app / "CrossCss/c1.css", ".crow {\r\n  color: red;\r\n}\r\n");
        layout.SetCrossStylesheetName("c1.css");
        layout.SetCrossStyle(std::make_unique<CrossStyle>());
        layout.CrossStyle()->HandleCss(app / "CrossCss/c1.css");
        // The file in the library still says red. Finding "blue" in the page's copy therefore
        // shows that the sheet in memory was written, not that c1.css was copied.
        layout.CrossStyle()->Item(".crow").SetColor("blue");   // edited since it was read
        pageFile = app / "web/css/c1.css";
        // Known old content makes an overwrite visible, and lets the refusal test see that nothing
        // was written.
        WriteBytes(pageFile, "old page copy");
        // A private copy: the page's copy and the library's keep the owner's bits.
        fs::permissions(pageFile, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
        sDialogMode = "Crosstable";
    }

    bool Ok(std::string& name) { return CssCopy().Ok(name); }

    std::string pageFile;
};

TEST_F(CssCopyTest, WritesThePageCopyAndCopiesItIntoTheLibrary) {
    std::string name = "Mycross1";
    EXPECT_TRUE(Ok(name));
    const std::string library = app / "CrossCss/Mycross1.css";
    ASSERT_TRUE(fs::exists(library));
    EXPECT_NE(ReadBytes(pageFile).find("blue"), std::string::npos);
    EXPECT_EQ(ReadBytes(library), ReadBytes(pageFile));
    EXPECT_TRUE(Writable(pageFile));
    EXPECT_TRUE(Writable(library));
    CrossStyle& sheet = *cLayouts->Item(1).CrossStyle();
    // Saving the page's copy also settles the edit: the sheet no longer counts as changed and
    // holds no pending CSS.
    EXPECT_FALSE(sheet.Changed());
    EXPECT_TRUE(sheet.NewCss().empty());
    // The page keeps its own stylesheet name; the library file is for other projects.
    EXPECT_EQ(cLayouts->Item(1).CrossStylesheetName(), "c1.css");
    EXPECT_TRUE(p.boxes.empty());
}

TEST_F(CssCopyTest, LongNameIsCutToEightCharacters) {
    // Ten characters go in. Ok takes the name by reference, so the caller sees the cut to eight,
    // and the file carries the shortened name too.
    std::string name = "abcdefghij";
    EXPECT_TRUE(Ok(name));
    EXPECT_EQ(name, "abcdefgh");
    EXPECT_TRUE(fs::exists(app / "CrossCss/abcdefgh.css"));
}

TEST_F(CssCopyTest, RefusedNamesWriteNothing) {
    WriteBytes(app / "CrossCss/taken.css", "taken");
    struct Case {
        const char* name;
        const char* title;
        const char* text;
    } cases[] = {
        {"taken", "Existing filename", "A stylesheet named taken.css already exists. Please enter a new filename."},
        {"", "Invalid Filename", "The name of a stylesheet must be 1 to 8 letters or digits."},
        {"../x", "Invalid Filename", "The name of a stylesheet must be 1 to 8 letters or digits."},
    };
    for (const Case& c : cases) {
        // The expected box is queued before Ok is called, because the box is answered while Ok is
        // still running.
        p.ExpectBox(MsgResult::OK, c.title);
        std::string name = c.name;
        EXPECT_FALSE(Ok(name)) << c.name;
        EXPECT_EQ(p.boxes.back().text, c.text);
    }
    // A refusal has to come before the page's copy is rewritten, so the old bytes must still be
    // there after all three names.
    EXPECT_EQ(ReadBytes(pageFile), "old page copy");
    EXPECT_EQ(ReadBytes(app / "CrossCss/taken.css"), "taken");
}

TEST_F(CssCopyTest, IframeModeCopiesIntoItsOwnLibrary) {
    Layout& layout = cLayouts->Item(1);
    layout.SetIframeCssName("if1.css");
    layout.SetIframe(std::make_unique<Iframe>());
    WriteBytes(app / "IframCss/if1.css", "BODY {\r\n  color: green;\r\n}\r\n");
    // Only the library file is read here. The page's own if1.css is not set up, so the copy
    // compared below has to come from Ok.
    layout.Iframe()->HandleCss(app / "IframCss/if1.css");
    sDialogMode = "IFRAME";
    CssCopy copy;
    EXPECT_EQ(copy.Prompt(), "This will copy the active IFRAME stylesheet. Write the name of the new "
                             "stylesheet in the textbox. Max 8 characters.");
    EXPECT_EQ(copy.OkCaption(), "Copy IFRAME Stylesheet");
    std::string name = "frame2";
    EXPECT_TRUE(copy.Ok(name));
    EXPECT_EQ(ReadBytes(app / "IframCss/frame2.css"), ReadBytes(app / "web/css/if1.css"));
    EXPECT_FALSE(fs::exists(app / "CrossCss/frame2.css"));
}

TEST_F(CssCopyTest, PageWithoutTheSheetIsReportedAsAnError) {
    // SetUp gives the layout a crosstable style but no I-frame, so this mode finds no sheet to
    // copy. The mode is spelled "IFRAME" in the test above and "Iframe" here, and both lead to the
    // I-frame sheet.
    sDialogMode = "Iframe";
    p.ExpectBox(MsgResult::OK, "Error");
    std::string name = "frame2";
    EXPECT_FALSE(Ok(name));
    EXPECT_NE(p.boxes.back().text.find("\r\nError copying I-frame stylesheet."), std::string::npos);
    EXPECT_FALSE(fs::exists(app / "IframCss/frame2.css"));
}

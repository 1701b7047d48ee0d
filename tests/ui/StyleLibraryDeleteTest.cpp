/*
 * Checks how a style is deleted: a Yes/No question, then removal of its files, its record in
 * layouts.lst and its entry in cStyles. Most tests go through StyleList, as a user choosing a name
 * and pressing OK would; the others call StyleDeleter directly. The fixture keeps the catalogue
 * text it wrote, so a test can compare the file byte for byte afterwards. The last test runs on
 * the shipped catalogue and loads it a second time to prove that it still parses.
 */
#include "StyleLibraryFixture.h"
#include "stylelibrary/StyleDeleter.h"
#include "stylelibrary/StyleList.h"

#include <filesystem>

namespace fs = std::filesystem;

class DeleteStyleTest : public StyleLibraryTest {
protected:
    void SetUp() override {
        StyleLibraryTest::SetUp();
        // "abcd" begins with "abc" and stands before it, so a deletion that matched only the start
        // of a name would hit the wrong record or the wrong files.
        AddStyle("abcd");
        AddStyle("abc");
        AddStyle("other");
        WriteBytes(Resource("abc.bni"), "backup");
        WriteBytes(Resource("abc.bcs"), "stylesheet backup");
        // The list opens with a "%" line and each record ends with one. The description "goes,
        // 100% of it" holds a percent sign inside a line, which must not be taken for the end of
        // the record.
        catalogue = "%\r\n" + Record("abcd", "keeps its name") + Record("abc", "goes, 100% of it") +
                    Record("other", "stays");
        WriteBytes(Resource("layouts.lst"), catalogue);
        sDialogMode = "Delete Styles";
    }

    // Chooses name in the style list and presses OK.
    bool DeleteByOk(const std::string& name) {
        // The list is loaded anew for each deletion. Ok acts on the current sDialogMode, so
        // "Delete Styles" from SetUp is what turns it into a deletion.
        StyleList list;
        EXPECT_TRUE(list.Load());
        bool import = false;
        return list.Ok(name, "", import);
    }

    std::string catalogue;
};

TEST_F(DeleteStyleTest, AsksNamingTheStyleAndNoRemovesNothing) {
    p.ExpectBox(MsgResult::No, "Delete Style?");
    EXPECT_FALSE(DeleteByOk("abc"));
    EXPECT_NE(p.boxes.back().text.find("abc"), std::string::npos);
    EXPECT_EQ(p.boxes.back().buttons, MsgButtons::YesNo);
    for (const char* file : {"abc.ini", "abc.bni", "abc.css", "abc.bcs"}) EXPECT_TRUE(fs::exists(Resource(file)));
    EXPECT_EQ(ReadBytes(Resource("layouts.lst")), catalogue);
    EXPECT_TRUE(cStyles->Contains("abc"));
    // The mode survives a No, whereas a completed deletion clears it.
    EXPECT_EQ(sDialogMode, "Delete Styles");
}

TEST_F(DeleteStyleTest, YesRemovesTheRecordAndTheStylesOwnFilesOnly) {
    // A read-only settings file must not stop the deletion.
    fs::permissions(Resource("abc.ini"), fs::perms::owner_read, fs::perm_options::replace);
    // The crosstable library may hold a sheet of the same name. It does not belong to the style
    // and has to stay.
    WriteBytes(app / "CrossCss/abc.css", "library sheet");
    p.ExpectBox(MsgResult::Yes, "Delete Style?");
    EXPECT_TRUE(DeleteByOk("abc"));

    for (const char* file : {"abc.ini", "abc.bni", "abc.css", "abc.bcs"})
        EXPECT_FALSE(fs::exists(Resource(file))) << file;
    for (const char* file : {"abcd.ini", "abcd.css", "other.ini"}) EXPECT_TRUE(fs::exists(Resource(file))) << file;
    EXPECT_TRUE(fs::exists(app / "CrossCss/abc.css"));
    EXPECT_EQ(ReadBytes(Resource("layouts.lst")),
              "%\r\n" + Record("abcd", "keeps its name") + Record("other", "stays"));
    // The rewritten list is left without the owner's write permission.
    EXPECT_FALSE(Writable(Resource("layouts.lst")));
    EXPECT_FALSE(cStyles->Contains("abc"));
    EXPECT_TRUE(cStyles->Contains("abcd"));
    EXPECT_TRUE(sDialogMode.empty());
}

TEST_F(DeleteStyleTest, MissingFilesAndTheLastRecordAreNoObstacle) {
    fs::remove(Resource("other.ini"));
    fs::remove(Resource("other.css"));
    p.ExpectBox(MsgResult::Yes, "Delete Style?");
    // The style was added as "other", so this also shows that letter case does not matter. Its
    // record is the last one, and the text before it must come out unchanged.
    EXPECT_TRUE(DeleteByOk("OTHER"));
    EXPECT_FALSE(cStyles->Contains("other"));
    EXPECT_EQ(ReadBytes(Resource("layouts.lst")),
              "%\r\n" + Record("abcd", "keeps its name") + Record("abc", "goes, 100% of it"));
}

TEST_F(DeleteStyleTest, RecordMissingFromTheFileIsReportedAndTheFileKept) {
    WriteBytes(Resource("layouts.lst"), "%\r\n" + Record("abcd", "x"));
    p.ExpectBox(MsgResult::Yes, "Delete Style?");
    // Boxes are answered in the order they are queued: first the question, then the error.
    p.ExpectBox(MsgResult::OK, "Error");
    StyleDeleter().DeleStyle("abc");
    EXPECT_EQ(p.boxes.back().text, "\r\nError deleting references to abc in list of layouts.");
    EXPECT_EQ(ReadBytes(Resource("layouts.lst")), "%\r\n" + Record("abcd", "x"));
    // The missing record does not hold back the rest: the style still leaves the collection in
    // memory.
    EXPECT_FALSE(cStyles->Contains("abc"));
}

// The shipped catalogue, read again after a deletion, holds every other style.
TEST(DeleteShippedStyle, CatalogueReadsBackWithoutTheDeletedStyleOnly) {
    ResetSharedState();
    ScriptedPlatform p;
    TestAppFolder app;
    p.appPath = app.Path();
    cStyles = std::make_shared<Styles>();
    cStyles->InitStyles();
    ASSERT_TRUE(cStyles->Contains("frames"));
    // The keys are kept in catalogue order, so the comparison at the end also catches records that
    // changed places.
    std::vector<std::string> expected;
    for (Style& style : *cStyles)
        if (style.Key() != "frames") expected.push_back(style.Key());

    p.ExpectBox(MsgResult::Yes, "Delete Style?");
    EXPECT_TRUE(StyleDeleter().DeleStyle("frames"));
    EXPECT_EQ(ReadBytes(app / "Resource/layouts.lst").substr(0, 3), "%\r\n");

    // A fresh collection is filled from the rewritten file. Checking the old one would only show
    // what was removed from memory.
    cStyles = std::make_shared<Styles>();
    cStyles->InitStyles();
    std::vector<std::string> read;
    for (Style& style : *cStyles) read.push_back(style.Key());
    EXPECT_EQ(read, expected);
    EXPECT_EQ(p.boxes.size(), 1u);   // the question only, no reading error
    ResetSharedState();
}

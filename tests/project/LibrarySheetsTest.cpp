/*
 * Checks how a page takes its crosstable or I-frame stylesheet from the program's libraries, the
 * folders CrossCss and IframCss. MakeCssCollection and MakeIFCssCollection fill the lists
 * colCrossCss and colIframeCss with the sheets on offer. ConvertToCrosstable and MakeIframeCss
 * have one chosen, copy it into the page's CSS folder and have the open style window build its
 * tree. The user's part is queued beforehand: functions in d.styleList for the choice, ExpectBox
 * for the message boxes. A cancelled choice is told through the shared flag bAbort, which the page
 * clears again.
 */
#include "ProjectFixture.h"
#include "HeldToPermissions.h"

#include "core/SharedState.h"
#include "css/StyleSheet.h"
#include "project/LibraryStyleSheets.h"
#include "project/PgnFiles.h"
#include "project/StyleSheetWindow.h"
#include "project/WebPages.h"
#include "styles/Layouts.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

using Strings = std::vector<std::string>;

// A style window that records the two calls building a tree for a new sheet and ignores the rest,
// so a test can tell which window was reached and for which kind of sheet.
class TreeWindow : public StyleSheetWindow {
public:
    explicit TreeWindow(std::string caption) : caption_(std::move(caption)) {}
    std::string Caption() const override { return caption_; }
    void CloseWindow() override {}
    void InitCrossTree() override { calls.push_back("InitCrossTree"); }
    void InitIframeTree() override { calls.push_back("InitIframeTree"); }
    void HideCrossTree() override {}
    void DisplaySelectorFonts() override {}
    void UpdateCssToolBar() override {}
    void FillTree() override {}
    void FillCrossTree() override {}
    void FillIframeTree() override {}
    void MakeTreeIndex() override {}
    void MakeCrossTreeIndex() override {}
    void MakeIframeTreeIndex() override {}
    Strings calls;

private:
    std::string caption_;
};

class LibrarySheetsTest : public ProjectTest {
protected:
    // A normal page, with the libraries holding only what the test puts there.
    WebPage& NormalPage() {
        for (const char* library : {"CrossCss", "IframCss"}) {
            // Emptied and made again, so that sheets already in the folder cannot enter a list or
            // be taken by a conversion.
            fs::remove_all(app / library);
            fs::create_directories(app / library);
        }
        AddStyle("club", {"htmltype = normal"});
        WritePgn("games.pgn", 2);
        WebPage& page = Create("club", {"games.pgn"});
        // The page finds its window by this caption, so a TreeWindow must be given exactly the
        // same text.
        StyleAt(1).SetCaptionName("club (WebPage 1)");
        return page;
    }
};

TEST_F(LibrarySheetsTest, ListsOfferFreeLibraryStylesheetsOnly) {
    NormalPage();
    // Needs a file system that tells club.css from CLUB.css. The open style is named club, so
    // club.css is taken and CLUB.css stays free; notes.txt is no stylesheet. The upper-case name
    // sorts first, by byte value.
    for (const char* name : {"blue.css", "club.css", "CLUB.css", "notes.txt"}) WriteBytes(app / ("CrossCss/" + std::string(name)), "X {}");
    MakeCssCollection();
    EXPECT_EQ(*colCrossCss, (Strings{"CLUB.css", "blue.css"})) << "the sheet named as the open style is taken";

    p.ExpectBox(MsgResult::OK, "Kordane");
    MakeIFCssCollection();
    EXPECT_TRUE(colIframeCss->empty());
    EXPECT_EQ(p.boxes.at(0).text, "No Iframe stylesheets available");
    EXPECT_EQ(p.boxes.at(0).title, "Kordane");
}

TEST_F(LibrarySheetsTest, MissingLibraryFolderIsMadeAgainWithASample) {
    NormalPage();
    fs::remove_all(app / "CrossCss");
    fs::remove_all(app / "IframCss");
    p.ExpectBox(MsgResult::OK, "Directory Not Found");
    MakeCssCollection();
    EXPECT_TRUE(colCrossCss->empty()) << "the crosstable list stays empty in this call";
    EXPECT_EQ(p.boxes.at(0).text, "The directory with crosstable stylesheets " + app.Path() +
                                      "/CrossCss was not found. Kordane has recreated the directory and a sample Css file.");
    EXPECT_EQ(ReadBytes(app / "CrossCss/cssdummy.css"), "BODY {}\r\n");

    p.ExpectBox(MsgResult::OK, "Directory Not Found");
    MakeIFCssCollection();
    // Here the new sample is on offer in the same call, unlike on the crosstable side above.
    EXPECT_EQ(*colIframeCss, Strings{"cssdummy.css"});
}

TEST_F(LibrarySheetsTest, ConversionWithoutAFreeSheetGoesBack) {
    WebPage& page = NormalPage();
    // The type to go back to: the style is set to "batch" below and must read "frames" after the
    // failed conversion.
    page.SetOldPageType("frames");
    StyleAt(1).Ini2().SetHtmlType("batch");
    StyleAt(1).Ini2().SetCrossLink("on");
    p.ExpectBox(MsgResult::OK, "Kordane");
    p.ExpectBox(MsgResult::OK, "Sorry");
    page.ConvertToCrosstable();
    EXPECT_EQ(p.boxes.at(0).text, "No crosstable stylesheets available");
    EXPECT_EQ(p.boxes.at(1).text, "Sorry, but Kordane couldn't find a free stylesheet for the crosstable.");
    EXPECT_EQ(StyleAt(1).Ini2().HtmlType(), "frames");
    EXPECT_EQ(StyleAt(1).Ini2().CrossLink(), "off");
    EXPECT_FALSE(page.CrossLinkTable() || page.CrossTableNoLinks());
    EXPECT_EQ(StyleAt(1).Ini1().RefreshTime(), 0);
    EXPECT_EQ(p.busyCount, 0);
}

TEST_F(LibrarySheetsTest, ConversionTakesTheChosenSheet) {
    WebPage& page = NormalPage();
    TreeWindow window("club (WebPage 1)");
    TreeWindow otherCase("CLUB (WebPage 1)");
    // The window with the other case stands first, so a search that ignored case would reach it
    // before the right one.
    p.windows = {&otherCase, &window};
    WriteBytes(app / "CrossCss/cross.css", "TABLE { color: red; }\r\n");
    // An older copy in the page's folder makes the conversion ask before it overwrites; No keeps
    // these bytes.
    WriteBytes(Html("cross.css"), "the page's old copy");
    StyleAt(1).Ini2().SetHtmlType("batch");
    StyleAt(1).Ini2().SetCrossLink("off");
    // The function runs when the list is opened and acts as the user who picks cross.css.
    d.styleList.push_back(ChooseCrossSheet("cross.css"));
    p.ExpectBox(MsgResult::No, "Replace cross.css Now?");
    page.ConvertToCrosstable();
    EXPECT_EQ(d.styleListModes.back(), "Select Crosstable Stylesheet");
    EXPECT_TRUE(sDialogMode.empty());
    EXPECT_TRUE(page.CrossTableNoLinks());
    EXPECT_FALSE(page.CrossLinkTable());
    EXPECT_EQ(StyleAt(1).PathWebCrossCss(), html);
    EXPECT_EQ(StyleAt(1).PathCrossSource(), app / "CrossCss/cross.css");
    EXPECT_EQ(window.calls, Strings{"InitCrossTree"});
    EXPECT_TRUE(otherCase.calls.empty()) << "captions are compared exactly";
    EXPECT_EQ(ReadBytes(Html("cross.css")), "the page's old copy");
    // A crosstable sheet that is not replaced is not noted for later; an I-frame sheet is, as its
    // own test shows.
    EXPECT_TRUE(sReplaceLater.empty());
    EXPECT_EQ(p.boxes.back().icon, MsgIcon::Exclamation);
}

TEST_F(LibrarySheetsTest, CancelledCrosstableChoiceLeavesANormalPage) {
    WebPage& page = NormalPage();
    WriteBytes(app / "CrossCss/cross.css", "TABLE {}");
    StyleAt(1).Ini2().SetHtmlType("batch");
    StyleAt(1).Ini2().SetCrossLink("on");
    d.styleList.push_back([&] {
        // The list's Cancel, confirmed.
        bAbort = true;
        StyleAt(1).Ini2().SetHtmlType("normal");
        StyleAt(1).Ini2().SetCrossLink("off");
    });
    page.ConvertToCrosstable();
    // The flag set by the cancelled list must be cleared, or whatever tests it next would take
    // itself for cancelled too.
    EXPECT_FALSE(bAbort);
    EXPECT_EQ(StyleAt(1).CrossStyle(), nullptr);
    EXPECT_FALSE(page.CrossLinkTable() || page.CrossTableNoLinks());
    EXPECT_EQ(*page.HtmlFileNames(), Strings{"games.htm"});
}

TEST_F(LibrarySheetsTest, IframeSheetChosenAndItsOldCopyKeptForLater) {
    WebPage& page = NormalPage();
    TreeWindow window("club (WebPage 1)");
    p.windows = {&window};
    StyleAt(1).Ini2().SetHtmlType("iframe");
    WriteBytes(app / "IframCss/frame.css", "BODY { color: blue; }\r\n");
    WriteBytes(Html("frame.css"), "old copy");
    // A path already waiting, to show that a new one is added after it with a comma and a blank
    // and does not replace it.
    sReplaceLater = "/x/a.css";
    d.styleList.push_back([this] {
        StyleAt(1).SetIframeCssName("frame.css");
        StyleAt(1).SetPathIframeCssSource(app / "IframCss/frame.css");
    });
    p.ExpectBox(MsgResult::No, "Replace frame.css Now?");
    page.MakeIframeCss();
    EXPECT_EQ(p.boxes.back().text,
              "Kordane will now replace an older version of the stylesheet frame.css. The file will be replaced "
              "anyway when you preview the page, so if you want to save it select \"No\" below.\r\n\r\nReplace now?");
    EXPECT_EQ(sReplaceLater, "/x/a.css, " + Html("frame.css"));
    EXPECT_EQ(ReadBytes(Html("frame.css")), "old copy");
    ASSERT_NE(StyleAt(1).Iframe(), nullptr);
    EXPECT_GT(StyleAt(1).Iframe()->Count(), 0);
    EXPECT_EQ(StyleAt(1).PathWebIframeCss(), html);
    EXPECT_EQ(window.calls, Strings{"InitIframeTree"});

    // A cancelled choice changes nothing.
    StyleAt(1).SetPathIframeCssSource("");
    StyleAt(1).SetIframeCssName("");
    // With name and source path empty again the page has to ask for a sheet; with both set, as in
    // the next test, it copies without the list.
    d.styleList.push_back([] { bAbort = true; });
    page.MakeIframeCss();
    EXPECT_FALSE(bAbort);
    EXPECT_TRUE(StyleAt(1).IframeCssName().empty());
}

// The copy of a chosen library sheet into the CSS folder, over an older one.
// In a style folder the old copy is the program's own: Yes replaces it and
// it stays read-only; there the library sheet may be the copy itself, and
// nothing is asked. An old copy of the user's that the user may not write
// gets the copy's refusal instead of the question, and stays as it was.
TEST_F(LibrarySheetsTest, OldCopyInTheCssFolderIsReplacedAsItsOwnerAllows) {
    WebPage& page = NormalPage();
    WriteBytes(app / "CrossCss/cross.css", "TABLE { color: red; }\r\n");
    WriteBytes(app / "IframCss/frame.css", "BODY { color: blue; }\r\n");
    const struct Sheet {
        const char* name;
        std::string library;
        std::function<void()> convert;
    } sheets[] = {
        {"cross.css", app / "CrossCss",
         [&] {
             StyleAt(1).Ini2().SetHtmlType("batch");
             StyleAt(1).Ini2().SetCrossLink("off");
             d.styleList.push_back(ChooseCrossSheet("cross.css"));
             page.ConvertToCrosstable();
         }},
        {"frame.css", app / "IframCss",
         [&] {
             StyleAt(1).Ini2().SetHtmlType("iframe");
             StyleAt(1).SetIframeCssName("frame.css");
             StyleAt(1).SetPathIframeCssSource(app / "IframCss/frame.css");
             page.MakeIframeCss();
         }},
    };
    enum Outcome { Replaced, NotAsked, Refused };
    const struct {
        const char* what;
        std::string folder;   // the CSS folder
        Outcome outcome;
    } folders[] = {
        {"the other library folder", "", Replaced},
        {"the sheet's own library folder", "", NotAsked},
        {"the Resource folder", app / "Resource", Replaced},
        {"the user's folder", html, Refused},
    };
    for (const Sheet& sheet : sheets) {
        const std::string library = ReadBytes(sheet.library + "/" + sheet.name);
        for (const auto& f : folders) {
            SCOPED_TRACE(std::string(sheet.name) + " in " + f.what);
            const std::string other = sheet.library == app / "CrossCss" ? app / "IframCss" : app / "CrossCss";
            // The two rows without a folder depend on the sheet. For cross.css they become
            // IframCss, where an old copy is written, and CrossCss, where the library sheet is
            // itself the copy.
            const std::string folder = f.folder.empty() ? (f.outcome == NotAsked ? sheet.library : other) : f.folder;
            const std::string copy = folder + "/" + sheet.name;
            // Where source and copy are the same file, writing here would destroy the library
            // sheet.
            if (f.outcome != NotAsked) WriteBytes(copy, "old copy");
            ::chmod(copy.c_str(), 0444);
            StyleAt(1).SetPathWebCss(folder);
            sReplaceLater.clear();
            p.boxes.clear();
            if (f.outcome == Replaced) p.ExpectBox(MsgResult::Yes, std::string("Replace ") + sheet.name + " Now?");
            if (f.outcome == Refused) p.ExpectBox(MsgResult::OK, "Error Copying File");
            {
                // The superuser can write a file of mode 0444, and the Refused row would then see
                // no EACCES. The block ends this guard before the checks and the cleaning up.
                HeldToPermissions asAnyUser;
                sheet.convert();
            }
            EXPECT_EQ(p.boxes.size(), f.outcome == NotAsked ? 0u : 1u);
            if (f.outcome == Refused && !p.boxes.empty()) {
                EXPECT_EQ(p.boxes[0].text, "Cannot write " + copy + ": " + std::strerror(EACCES) +
                                               "\r\nError in procedure CopyFile.");
            }
            EXPECT_EQ(ReadBytes(copy), f.outcome == Refused ? "old copy" : library);
            struct stat st {};
            ASSERT_EQ(::stat(copy.c_str(), &st), 0);
            // 0222 is the write bits of owner, group and others. A replaced copy must end with
            // none set, although it had to be written.
            EXPECT_EQ(st.st_mode & 0222, 0u) << "read-only as it was";
            // In the library's own folder the copy is the source for the rows that follow, so it
            // must stay.
            if (f.outcome != NotAsked) {
                ::chmod(copy.c_str(), 0644);
                fs::remove(copy);
            }
        }
    }
}

}  // namespace

/*
 * Checks the lines a project lists about its files, URLs and stylesheets. Each test adds styles,
 * writes PGN files and creates the project from them, then calls MakePropertyList and looks at the
 * entries PropertyList gives back. Settings changed after creation, such as a URL or a stylesheet
 * name, must be in place before the list is made. Two lookups serve the tests: one for whole
 * entries, one for entries whose tail isn't pinned.
 */
#include "ProjectFixture.h"

#include "core/SharedState.h"
#include "css/StyleSheet.h"
#include "project/PgnFiles.h"
#include "project/WebPages.h"
#include "styles/Layouts.h"

#include <algorithm>

namespace {

using Strings = std::vector<std::string>;

class PropertyListTest : public ProjectTest {
protected:
    // Matches a whole entry, spaces and quotes included. The cast is there because PropertyList is
    // called on a non-const page.
    bool Has(const WebPage& page, const std::string& line) {
        const auto& list = const_cast<WebPage&>(page).PropertyList();
        return std::find(list.begin(), list.end(), line) != list.end();
    }
    // rfind with position 0 can match only at the start of the entry, so a prefix found further in
    // doesn't count.
    bool HasPrefix(const WebPage& page, const std::string& prefix) {
        for (const std::string& item : const_cast<WebPage&>(page).PropertyList())
            if (item.rfind(prefix, 0) == 0) return true;
        return false;
    }
};

TEST_F(PropertyListTest, ListShowsFilesToUploadThenTheSettingsAndSheets) {
    AddStyle("club", {"htmltype = frames", "jsfile = on", "pgnlink = 2"});
    WritePgn("a.pgn", 1);
    WritePgn("b.pgn", 1);
    WebPage& page = Create("club", {"a.pgn", "b.pgn"});
    StyleAt(1).Ini3().SetPgnUrl("pgn");
    page.MakePropertyList();
    const Strings& list = page.PropertyList();
    // Stops the test here if the list is short, as begin() + 7 below must not run past its end.
    ASSERT_GT(list.size(), 10u);
    // Compares entries 1 to 6 and skips entry 0.
    EXPECT_EQ(Strings(list.begin() + 1, list.begin() + 7),
              (Strings{"\r\n", "STYLE:", "club", "\r\n", "HTML FILES TO UPLOAD:", "Path: " + html}));
    EXPECT_TRUE(Has(page, "JAVASCRIPT FILES TO UPLOAD:") && Has(page, "club.js"));
    EXPECT_TRUE(Has(page, "a.pgn   URL: \"pgn\"") && Has(page, "b.pgn   URL: \"pgn\""));
    EXPECT_TRUE(HasPrefix(page, "Pgn link image: pgn.gif:    URL: \""));
    EXPECT_TRUE(Has(page, "WEBPAGE STYLESHEET"));
    EXPECT_FALSE(Has(page, "CROSSTABLE STYLESHEET"));
    EXPECT_TRUE(StyleAt(1).NewIni().empty());
    EXPECT_TRUE(StyleAt(1).StyleSheet()->NewCss().empty());
    auto ini = std::find(list.begin(), list.end(), "VANTREL INI FILE (no need to upload this!)");
    ASSERT_NE(ini, list.end());
    // The settings text is expected two entries after the heading.
    EXPECT_NE(ini[2].find("htmltype = frames"), std::string::npos);
}

TEST_F(PropertyListTest, CrosstableWithoutLinksListsItsOwnSheetOnly) {
    AddStyle("cross", {"htmltype = batch", "crosslink = off", "pgnlink = 1", "flags = on"});
    WriteBytes(app / "CrossCss/table.css", "TABLE { color: red; }\r\n");
    WritePgn("a.pgn", 1);
    WebPage& page = Create("cross", {"a.pgn"}, {ChooseCrossSheet("table.css")});
    // The absences checked below rest on this state, which batch with crosslink off gives.
    ASSERT_TRUE(page.CrossTableNoLinks());
    page.MakePropertyList();
    EXPECT_FALSE(Has(page, "PGN FILES TO UPLOAD:"));
    EXPECT_FALSE(HasPrefix(page, "Chessboard:"));
    EXPECT_FALSE(Has(page, "WEBPAGE STYLESHEET"));
    EXPECT_FALSE(HasPrefix(page, "cross.css  - URL")) << "no page stylesheet";
    EXPECT_TRUE(HasPrefix(page, "table.css  - URL: \""));
    EXPECT_TRUE(Has(page, "CROSSTABLE STYLESHEET"));
    EXPECT_TRUE(HasPrefix(page, "Flag images in:  "));
    EXPECT_TRUE(p.boxes.empty());
}

TEST_F(PropertyListTest, MagazineNamesItsOwnStylesheetUrlAndGameLinks) {
    AddStyle("mag", {"htmltype = magazine", "jsfile = On", "pgnlink = 0"});
    AddStyle("viewer", {"htmltype = magviewer"});
    WritePgn("games.pgn", 1);
    CreateMagazinePair("mag", "viewer", "games.pgn");
    StyleAt(1).Ini3().SetMagazineCss("css/mag.css");
    PageAt(1).MakePropertyList();
    EXPECT_TRUE(Has(PageAt(1), "In addition there will be an htm file for each gamelink!!!"));
    // The entry shows the bare file name first, then the URL as it was set, folder included.
    EXPECT_TRUE(Has(PageAt(1), "mag.css  - URL: \"css/mag.css\""));
    EXPECT_FALSE(Has(PageAt(1), "JAVASCRIPT FILES TO UPLOAD:")) << "\"On\" is not \"on\"";
    EXPECT_FALSE(Has(PageAt(1), "PGN FILES TO UPLOAD:"));
}

}  // namespace

/*
 * Checks the delivered styles themselves: the catalogue layouts.lst, and the .ini and .css file of
 * each style in it. InitStyles has to fill cStyles first, since OpenShipped looks up the record
 * there before it builds a layout, a page and a backup. The tests then take the styles through
 * saving, restoring and writing back, and compare the files with the bytes read before. A change
 * to a shipped file or to a writer therefore has to be matched on the other side.
 */
#include "StyleTestFixture.h"

#include <set>

namespace fs = std::filesystem;

namespace {

// The styles delivered in data/Resource, opened as the style library opens
// a style for a new project.
class ShippedStylesTest : public StyleTest {
protected:
    ShippedStylesTest() : StyleTest(true) {}

    Layout& OpenShipped(const std::string& key) {
        const Style& record = cStyles->Item(key);
        Layout& layout = cLayouts->Add(key);
        lal = cLayouts->Count();
        WebPage& page = cWebPages->Add(cWebPages->NextKey(), cWebPages->NextKey());
        lActivePage = cWebPages->Count();
        page.SetLayout(&layout);
        page.SetPathWebCss(web.Path());
        // The removal is also needed because copy_file without options fails when the target
        // exists, and the magazine can be opened several times in one test, leaving its backup
        // behind.
        fs::remove(Resource(key + ".bni"));   // a read-only backup, which an ordinary user cannot copy over
        fs::copy_file(Resource(key + ".ini"), Resource(key + ".bni"));
        layout.SetCssToRead(Resource(key + ".css"));
        layout.SetStyleSheetName(key + ".css");
        layout.SetDescription(record.Description());
        layout.SetStyleSheet(std::make_unique<StyleSheet>());
        EXPECT_TRUE(layout.BuildLayout()) << key;
        if (record.HtmlType() == "batch") {
            // The cross table stylesheet belongs to batch styles and the iframe one to magviewer
            // styles. Each object must be handed to the layout before HandleCss, which is called
            // through the layout.
            layout.SetCrossStylesheetName("classic.css");
            layout.SetCrossStyle(std::make_unique<CrossStyle>());
            layout.CrossStyle()->HandleCss(app / "CrossCss/classic.css");
        }
        if (record.HtmlType() == "magviewer") {
            layout.SetIframeCssName("light.css");
            layout.SetIframe(std::make_unique<Iframe>());
            layout.Iframe()->HandleCss(app / "IframCss/light.css");
        }
        return layout;
    }

    TempDir web;
};

TEST_F(ShippedStylesTest, CatalogueOffersEveryPageKindAUserStartsFrom) {
    cStyles->InitStyles();
    std::set<std::string> kinds;
    int viewers = 0;
    for (const Style& s : *cStyles) {
        kinds.insert(s.HtmlType());
        viewers += s.HtmlType() == "magviewer";
        EXPECT_FALSE(s.Description().empty()) << s.Key();
        // Shipped records name no folders, so each path field must be empty. The write-back test
        // below relies on this.
        for (int field = Style::kPathpieces; field < Style::kFieldCount; ++field)
            EXPECT_EQ("", s.Value(field)) << s.Key() << " " << Style::LineName(field);
        EXPECT_TRUE(fs::exists(Resource(s.Key() + ".ini"))) << s.Key();
        EXPECT_TRUE(fs::exists(Resource(s.Key() + ".css"))) << s.Key();
    }
    // The names must match the catalogue letter for letter, "muliframe" included. The kind
    // magviewer is counted apart, because at least two such styles are required.
    for (const char* kind : {"normal", "frames", "iframe", "muliframe", "static", "overview", "batch", "magazine"})
        EXPECT_TRUE(kinds.count(kind)) << kind;
    EXPECT_GE(viewers, 2);
    for (const char* sample : {"CrossCss/cssdummy.css", "IframCss/cssdummy.css"})
        EXPECT_EQ("BODY {}\r\n", ReadBytes(app / sample));
}

TEST_F(ShippedStylesTest, ShippedCatalogueWritesBackUnchanged) {
    const std::string catalogue = ReadBytes(Resource("layouts.lst"));
    cStyles->InitStyles();
    for (const Style& s : *cStyles) {
        // Key, page kind and description are all that has to be carried over, because the path
        // fields of the shipped records are empty.
        Layout& layout = Open(s.Key(), s.HtmlType());
        layout.SetDescription(s.Description());
        ASSERT_TRUE(layout.WriteNewLst(s.Key()));
    }
    EXPECT_EQ(catalogue, ReadBytes(Resource("layouts.lst")));
    EXPECT_TRUE(p.boxes.empty());
}

TEST_F(ShippedStylesTest, EveryStyleOpensSavesAndRestoresWithoutAMessage) {
    const std::string catalogue = ReadBytes(Resource("layouts.lst"));
    cStyles->InitStyles();
    std::vector<std::string> keys;
    for (const Style& s : *cStyles) keys.push_back(s.Key());
    // A game viewer is opened right after its magazine.
    for (const std::string& key : keys) {
        // Both lists are empty at this point, so the magazine becomes entry 1 and the viewer entry
        // 2, and lal and lActivePage end on the viewer.
        if (cStyles->Item(key).HtmlType() == "magviewer") {
            OpenShipped("magazine");
        }
        const std::string shipped = ReadBytes(Resource(key + ".ini"));
        Layout& layout = OpenShipped(key);
        // The default rules and, for the magazine, its BODY rule as well.
        EXPECT_EQ(45, layout.StyleSheet()->Count()) << key;

        layout.WriteNewIni();
        // The file on disk ends with one CR LF more than the text in NewIni, hence the addition.
        EXPECT_EQ(shipped, layout.NewIni() + "\r\n") << key << ": the file is as the writer writes it";

        layout.StyleSheet()->SetChanged(true);   // as the Save Style command does
        ASSERT_TRUE(cLayouts->SaveLayout()) << key;
        EXPECT_EQ(shipped, ReadBytes(Resource(key + ".ini"))) << key;
        EXPECT_TRUE(fs::exists(web / (key + ".css"))) << key;

        layout.RestoreLayout();
        EXPECT_EQ(shipped, ReadBytes(Resource(key + ".ini"))) << key;
        EXPECT_FALSE(fs::exists(Resource(key + ".bni"))) << key;

        // The rewritten stylesheet opens again to the same rules.
        StyleSheet again;
        again.HandleCss(Resource(key + ".css"));
        EXPECT_EQ(layout.StyleSheet()->Count(), again.Count()) << key;
        // Comes last in the pass, after the final use of the layout reference, and lets the next
        // style start with empty lists.
        cLayouts->Clear();
        cWebPages->Clear();
    }
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(p.boxes.empty()) << p.boxes.front().title << ": " << p.boxes.front().text;
    // Each record was written back in its place, now naming the project's CSS folder.
    std::string expected = catalogue;
    for (size_t at = 0; (at = expected.find("sPathCss=\r\n", at)) != std::string::npos; ++at)
        expected.insert(at + 9, web.Path());
    EXPECT_EQ(expected, ReadBytes(Resource("layouts.lst")));
}

}  // namespace

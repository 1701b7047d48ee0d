/*
 * Checks how building a magviewer layout brings its settings into line with those of the magazine
 * opened before it. The viewer's values come from viewer.ini, which BuildLayout reads, while the
 * magazine's are set directly on its layout. They must therefore be set after OpenViewer and
 * before BuildLayout. Some settings are copied to the viewer, some are reconciled in both
 * directions, and folder paths become relative URLs.
 */
#include "StyleTestFixture.h"

namespace fs = std::filesystem;

namespace {

// A magazine's layout followed by its game viewer's, the viewer current, so
// that opening the viewer from its settings file synchronises the two.
class SyncronizeTest : public StyleTest {
protected:
    // Holds only once OpenViewer has run, since it relies on the magazine being opened first.
    Layout& Magazine() { return cLayouts->Item(1); }

    // The order of the two Open calls matters: it puts the magazine at 1 and the viewer at 2 and
    // leaves the viewer current. The settings are appended as they stand, so each line must bring
    // its own line end.
    Layout& OpenViewer(const std::string& settings) {
        Open("mag", "magazine");
        Open("viewer", "magviewer");
        WriteBytes(Resource("viewer.ini"), "% viewer.ini\r\n[vantrel]\r\n\r\nhtmltype = magviewer\r\n" + settings);
        return cLayouts->Item(2);
    }
};

TEST_F(SyncronizeTest, CopiedSettingsFollowTheMagazineEvenWhenEmpty) {
    // Three values that must not survive: figurines loses to the magazine's "off", while movelinks
    // and pcletters are wiped by settings the magazine leaves empty.
    Layout& viewer = OpenViewer("movelinks = off\r\nfigurines = on\r\npcletters = \"TSLDKB\"\r\n");
    Magazine().Ini2().SetFigurines("off");
    Magazine().Ini1().SetGameInfoMode(1);
    Magazine().Ini3().SetFlagPath("/flags");
    ASSERT_TRUE(viewer.BuildLayout());
    EXPECT_EQ("off", viewer.Ini2().Figurines());
    EXPECT_EQ(1, viewer.Ini1().GameInfoMode());
    EXPECT_EQ("/flags", viewer.Ini3().FlagPath());
    // Emptied by the copy, then filled by the defaults.
    EXPECT_EQ("on", viewer.Ini2().MoveLinks());
    EXPECT_EQ("PNBRQK", viewer.Ini3().PcLetters());
}

TEST_F(SyncronizeTest, SettingsReconciledBothWaysLetTheRightSideWin) {
    // viewerLine goes into viewer.ini, magazine sets the opposing value, and get reads the same
    // setting from either layout, so both sides can be checked after the build.
    struct Case {
        const char* what;
        std::string viewerLine;
        std::function<void(Layout&)> magazine;
        std::function<std::string(Layout&)> get;
        std::string viewerAfter, magazineAfter;
    };
    // Which side wins depends on the setting. A padding of 0 counts as not given: 0 against 20
    // leaves 20 on both sides, but 10 against 20 leaves 10 on both. For eco the magazine wins
    // unless it has none; for hilight the viewer's value wins. "ON" and "on" count as equal, so
    // neither is rewritten and each side keeps its spelling.
    const Case cases[] = {
        {"padding 0 takes the magazine's", "padding = 0\r\n", [](Layout& m) { m.Ini1().SetPadding(20); },
         [](Layout& l) { return std::to_string(l.Ini1().Padding()); }, "20", "20"},
        {"padding given to the magazine", "padding = 10\r\n", [](Layout& m) { m.Ini1().SetPadding(20); },
         [](Layout& l) { return std::to_string(l.Ini1().Padding()); }, "10", "10"},
        {"scroll on wins", "scrollintoview = on\r\n", [](Layout& m) { m.Ini2().SetScrollIntoView("off"); },
         [](Layout& l) { return l.Ini2().ScrollIntoView(); }, "on", "on"},
        {"scroll empty takes", "", [](Layout& m) { m.Ini2().SetScrollIntoView("on"); },
         [](Layout& l) { return l.Ini2().ScrollIntoView(); }, "on", "on"},
        {"scroll equal but case", "scrollintoview = ON\r\n", [](Layout& m) { m.Ini2().SetScrollIntoView("on"); },
         [](Layout& l) { return l.Ini2().ScrollIntoView(); }, "ON", "on"},
        {"eco: the magazine's wins", "ecofilename = \"v.eco\"\r\n",
         [](Layout& m) { m.Ini3().SetEcoFileName("m.eco"); }, [](Layout& l) { return l.Ini3().EcoFileName(); },
         "m.eco", "m.eco"},
        {"eco: none in the magazine", "ecofilename = \"v.eco\"\r\n", [](Layout&) {},
         [](Layout& l) { return l.Ini3().EcoFileName(); }, "v.eco", "v.eco"},
        {"hilight: the viewer's wins", "hilightcolor = \"#FF0000\"\r\n",
         [](Layout& m) { m.Ini3().SetHilightColor("blue"); }, [](Layout& l) { return l.Ini3().HilightColor(); },
         "#FF0000", "#FF0000"},
        {"iframecss: empty viewer takes", "", [](Layout& m) { m.Ini3().SetIframeCss("m.css"); },
         [](Layout& l) { return l.Ini3().IframeCss(); }, "m.css", "m.css"},
    };
    for (const Case& c : cases) {
        // New collections put the magazine back at position 1 without the values of the case
        // before; OpenViewer then rewrites viewer.ini.
        TearDown();
        SetUp();
        Layout& viewer = OpenViewer(c.viewerLine);
        c.magazine(Magazine());
        ASSERT_TRUE(viewer.BuildLayout());
        EXPECT_EQ(c.viewerAfter, c.get(viewer)) << c.what;
        EXPECT_EQ(c.magazineAfter, c.get(Magazine())) << c.what;
    }
}

TEST_F(SyncronizeTest, ViewerUrlsPointToTheMagazinesFolders) {
    TempDir web;
    for (const char* folder : {"mag/flags", "mag/sym", "viewer"}) fs::create_directories(web / folder);
    Layout& viewer = OpenViewer("");
    // The URLs are worked out from this folder: from web/viewer one step up to web, then down to
    // mag/flags, gives ../mag/flags.
    viewer.SetPathHtml(web / "viewer");
    Magazine().SetPathFlags(web / "mag/flags");
    Magazine().SetPathSymbols(web / "mag/sym");
    // A value that a plain copy would carry over to the viewer; the URL made from the symbols
    // folder has to replace it.
    Magazine().Ini3().SetSymUrl("copied-then-replaced/");
    ASSERT_TRUE(viewer.BuildLayout());
    EXPECT_EQ(web / "mag/flags", viewer.PathFlags());
    EXPECT_EQ("../mag/flags", viewer.Ini3().FlagUrl());
    EXPECT_EQ("../mag/sym", viewer.Ini3().SymUrl());
}

TEST_F(SyncronizeTest, ViewerWithoutMagazineReportsAndStillGetsDefaults) {
    // The viewer stands alone at position 1, with no magazine before it to match. That is reported
    // in a box, but the build still succeeds and fills in defaults such as movelinks.
    Open("viewer", "magviewer");
    WriteBytes(Resource("viewer.ini"), "% viewer.ini\r\n[vantrel]\r\n\r\nhtmltype = magviewer\r\n");
    p.ExpectBox(MsgResult::OK, "Error");
    ASSERT_TRUE(cLayouts->Item(1).BuildLayout());
    EXPECT_NE(std::string::npos, p.boxes.back().text.find(
                                     "\r\nProcedure Syncronize, class Layout.\r\nAn error occurred when some "
                                     "magviewer ini file values were syncronized with the magazine's."));
    EXPECT_EQ("on", cLayouts->Item(1).Ini2().MoveLinks());
}

}  // namespace

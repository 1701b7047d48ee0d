/*
 * Exercises reading and writing of the configuration file with real files in a test application
 * folder. Settings travel through shared global variables: ReadCfg fills them from the file's
 * name=value lines and WriteCfg writes them back. Most tests hand bytes to the fixture's Read and
 * then look at the globals and at the boxes the scripted platform recorded. The last test joins
 * both directions and expects the same bytes again.
 */
#include "core/Config.h"

#include "core/SharedState.h"

#include "ScriptedPlatform.h"
#include "TestAppFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace fs = std::filesystem;

// Because the settings are globals, they are reset on both sides of a test; otherwise values read
// in one test would show up as results in the next.
class Config : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSharedState();
        // Set before anything is read, since the application folder is also the fallback for a
        // missing sPathPgn folder and the place where the file dialog starts.
        p.appPath = app.Path();
    }
    void TearDown() override { ResetSharedState(); }

    // Reads a configuration file made of these bytes.
    bool Read(const std::string& bytes) {
        // Replaces the whole file, but the globals keep what an earlier Read in the same test left
        // there.
        WriteBytes(CfgPath(), bytes);
        return ReadCfg(CfgPath());
    }

    ScriptedPlatform p;
    TestAppFolder app{true};
};

// A name without "=" is no setting. The application folder as fallback for sPathPgn belongs to a
// line that is present but unusable, so without such a line the path stays empty. A file that does
// not mention the converter path does not ask for it either.
TEST_F(Config, AFileWithoutSettingsChangesNothing) {
    for (const char* bytes : {"%\r\n", "%", "", "sPathPgn\r\nnothing here\r\n"}) {
        EXPECT_TRUE(Read(bytes));
        EXPECT_EQ(sPathPgn, "");
        EXPECT_EQ(CssBarPositionX, 0);
        EXPECT_FALSE(bCssBarVisible);
    }
    EXPECT_TRUE(p.boxes.empty());
}

// Setting names match in any letter case, quotes around a value are dropped and unknown names are
// passed over. A position of 0 is replaced by its default, but a negative one is kept, as -120
// shows. Sizes have no such default: a width of 0 stays 0, and a height of -5 ends as 0.
TEST_F(Config, NumbersKeepTheirSignAndZeroPositionsTakeDefaults) {
    Read("%\r\n"
         "CSSBARPOSITIONX=0\r\n"
         "cssbarpositiony=-120\r\n"
         "CssBarWidth=0\r\n"
         "CssBarHeight=-5\r\n"
         "iHtmPreviewPosX=0\r\n"
         "iHtmPreviewPosY=0\r\n"
         "iHtmPreviewWidth=15480\r\n"
         "iHtmPreviewHeight=2.5\r\n"
         "iHelpPosX=0\r\n"
         "iHelpPosY=\"-300\"\r\n"
         "iHelpWidth=70000\r\n"
         "iHelpHeight=3.5\r\n"
         "Unknown=5\r\n");
    EXPECT_EQ(CssBarPositionX, 3500);
    EXPECT_EQ(CssBarPositionY, -120);
    EXPECT_EQ(CssBarWidth, 0);
    EXPECT_EQ(CssBarHeight, 0);
    EXPECT_EQ(iHtmPreviewPosX, 1500);
    EXPECT_EQ(iHtmPreviewPosY, 3500);
    EXPECT_EQ(iHtmPreviewWidth, 15480);
    EXPECT_EQ(iHtmPreviewHeight, 2);   // halves go to the even neighbour
    EXPECT_EQ(iHelpPosX, 1500);
    EXPECT_EQ(iHelpPosY, -300);
    // 70000 does not fit in 16 bits, so sizes need a wider type.
    EXPECT_EQ(iHelpWidth, 70000);
    // 3.5 lies midway between 3 and 4 and goes to the even 4, just as 2.5 goes to 2 above.
    EXPECT_EQ(iHelpHeight, 4);
}

TEST_F(Config, OnlyFalseInAnyCaseIsFalse) {
    struct {
        std::string value;
        bool expected;
    } cases[] = {{"False", false}, {"false", false}, {"FALSE", false}, {"True", true}, {"No", true}, {"", true}};
    for (const auto& c : cases) {
        // Both flags start at the opposite of the expected value, so a Read that left them alone
        // would fail the test.
        bCssBarVisible = bHtmPreviewVisible = !c.expected;
        Read("bCssBarVisible=" + c.value + "\r\nbHtmPreviewVisible=" + c.value + "\r\n");
        EXPECT_EQ(bCssBarVisible, c.expected) << c.value;
        EXPECT_EQ(bHtmPreviewVisible, c.expected) << c.value;
    }
}

TEST_F(Config, PathsKeepEveryCharacterAndFallBackWhenTheyAreMissing) {
    // These folders must exist, because a path to a missing folder is replaced, as the rows with
    // "none" show.
    fs::create_directories(app / "pgn_-)~");
    fs::create_directories(app / "man.ual");
    // Only the first "=" of a line parts name from value; the one in this folder name belongs to
    // the path.
    fs::create_directories(app / "a=b");
    struct Case {
        std::string pgnValue, pgnExpected, manualValue, manualExpected;
        bool online;
    } cases[] = {
        {app / "pgn_-)~", app / "pgn_-)~", app / "man.ual", app / "man.ual/", false},
        {"\"" + (app / "pgn_-)~") + "/\"", app / "pgn_-)~", app / "man.ual/", app / "man.ual/", false},
        {app / "a=b", app / "a=b", "", kOnlineManualUrl, true},
        {"", app.Path(), app / "none", kOnlineManualUrl, true},
        {app / "none", app.Path(), kOnlineManualUrl, kOnlineManualUrl, true},
        {"/", app.Path(), "", kOnlineManualUrl, true},
    };
    // The two paths are normalised in opposite ways: sPathPgn loses a trailing slash, while a
    // local sPathVanManual ends in exactly one. When no local manual folder is found, the online
    // address takes its place and bManualOnline becomes true. Each row gives both settings, so
    // nothing is left over from the row before.
    for (const Case& c : cases) {
        Read("sPathPgn=" + c.pgnValue + "\r\nsPathVanManual=" + c.manualValue + "\r\n");
        EXPECT_EQ(sPathPgn, c.pgnExpected) << c.pgnValue;
        EXPECT_EQ(sPathVanManual, c.manualExpected) << c.manualValue;
        EXPECT_EQ(bManualOnline, c.online) << c.manualValue;
        EXPECT_EQ(sManualSep, "/");
    }
}

TEST_F(Config, ALastLineWithoutLineEndIsNotRead) {
    Read("%\r\nCssBarWidth=100\r\nCssBarHeight=200");
    EXPECT_EQ(CssBarWidth, 100);
    // The height's line runs to the end of the file without a line end, so the 0 from SetUp
    // remains.
    EXPECT_EQ(CssBarHeight, 0);
    Read("%\nCssBarHeight=300\n");   // LF alone ends a line as well
    EXPECT_EQ(CssBarHeight, 300);
}

// 99999999999 is beyond the 32-bit limit of 2147483647. The failure costs only its own setting:
// the width stays 0, one box appears and reading goes on with the next line.
TEST_F(Config, ANumberTooLargeIsReportedAndTheOtherSettingsAreRead) {
    p.ExpectBox(MsgResult::OK, "Error");
    Read("CssBarWidth=99999999999\r\nCssBarHeight=200\r\n");
    EXPECT_EQ(CssBarWidth, 0);
    EXPECT_EQ(CssBarHeight, 200);
    EXPECT_EQ(p.boxes.back().icon, MsgIcon::Critical);
    EXPECT_EQ(p.boxes.back().text,
              "Overflow\r\nError in procedure SetCfgVariables. One or more of the saved settings, like e.g. paths, "
              "may not be restored.");
}

TEST_F(Config, AnUnreadableFileYieldsNoSettings) {
    fs::create_directories(app / "Resource/kordane.cfg");   // a folder where the file should be
    p.ExpectBox(MsgResult::OK, "Error");
    // ReadCfg is called directly because Read would first try to write a file where the folder now
    // stands. Even this failure gives true; false is the answer to a refused converter path.
    EXPECT_TRUE(ReadCfg(CfgPath()));
    EXPECT_EQ(sPathVantrel, "");
}

// Length alone decides here, and no dialog opens. The two-character "ab" in the next test is still
// treated as missing.
TEST_F(Config, AConverterPathOfThreeOrMoreCharactersIsTakenAsItIs) {
    EXPECT_TRUE(Read("sPathVantrel=/opt/vantrel_-)~\r\n"));
    EXPECT_EQ(sPathVantrel, "/opt/vantrel_-)~");
    EXPECT_TRUE(p.boxes.empty());
}

TEST_F(Config, AMissingConverterPathIsAskedForAndMayBeRefused) {
    // An executable is taken.
    p.ExpectBox(MsgResult::OK, "Missing Path");
    // The chosen file must be one that can be run, or the "Mandatory" box follows as it does
    // further down.
    p.QueueOpenFile(StandinPath());
    EXPECT_TRUE(Read("sPathVantrel=\r\n"));
    EXPECT_EQ(sPathVantrel, StandinPath());
    EXPECT_EQ(p.boxes[0].text, "Vantrel needs to know the path to the Vantrel console program \"vantrel\"");
    EXPECT_EQ(p.boxes[0].icon, MsgIcon::None);
    ASSERT_EQ(p.openRequests.size(), 1u);
    EXPECT_EQ(p.openRequests[0].title, "Show path to vantrel");
    EXPECT_EQ(p.openRequests[0].initDir, app.Path());

    // A cancel, or a file that cannot be run, is refused with "Mandatory".
    WriteBytes(app / "notes.txt", "");
    // The empty answer stands for a cancelled dialog; the other one picks a file that exists but
    // is not executable.
    for (const FileDialogAnswer& answer : {FileDialogAnswer{}, FileDialogAnswer{true, {app / "notes.txt"}, 1}}) {
        // Removes the path left by the Read before, so that the "ab" found afterwards can only
        // come from this file.
        sPathVantrel.clear();
        p.ExpectBox(MsgResult::OK, "Missing Path");
        p.ExpectBox(MsgResult::OK, "Mandatory");
        p.QueueOpenFile(answer);
        EXPECT_FALSE(Read("sPathVantrel=ab\r\nCssBarWidth=10\r\n"));
        EXPECT_EQ(sPathVantrel, "ab");
        // The refusal does not stop the reading: the width on the line after the bad path still
        // arrives.
        EXPECT_EQ(CssBarWidth, 10);
        EXPECT_EQ(p.boxes.back().text, "Kordane must know the path to Vantrel.");
        EXPECT_EQ(p.boxes.back().icon, MsgIcon::Critical);
    }
}

TEST_F(Config, WriteCfgWritesEverySettingReadOnly) {
    // With the Resource folder gone, WriteCfg has to create it before it can write the file.
    fs::remove_all(app / "Resource");
    sPathVantrel = "/opt/vantrel/vantrel";
    sPathPgn = "/home/me/pgn";
    sPathVanManual = kOnlineManualUrl;
    bCssBarVisible = true;    // not stored: only the user's own choice of this run is
    bCssBarWanted = false;
    CssBarPositionX = -120;
    CssBarPositionY = 1935;
    CssBarHeight = 1800;
    CssBarWidth = 4335;
    bHtmPreviewVisible = true;
    iHtmPreviewPosX = 60;
    iHtmPreviewPosY = 61;
    iHtmPreviewWidth = 15480;
    iHtmPreviewHeight = 11220;
    iHelpPosX = 3030;
    iHelpPosY = 1590;
    iHelpWidth = 11715;
    iHelpHeight = 6720;
    WriteCfg();
    // The order of the lines is fixed, the flags are written as "True" and "False", and an empty
    // line closes the file.
    const std::string expected = std::string("%\r\n") +
                                 "sPathVantrel=/opt/vantrel/vantrel\r\n"
                                 "sPathPgn=/home/me/pgn\r\n"
                                 "sPathVanManual=" + kOnlineManualUrl + "\r\n"
                                 "bCssBarVisible=False\r\n"
                                 "CssBarPositionX=-120\r\n"
                                 "CssBarPositionY=1935\r\n"
                                 "CssBarHeight=1800\r\n"
                                 "CssBarWidth=4335\r\n"
                                 "bHtmPreviewVisible=True\r\n"
                                 "iHtmPreviewPosX=60\r\n"
                                 "iHtmPreviewPosY=61\r\n"
                                 "iHtmPreviewWidth=15480\r\n"
                                 "iHtmPreviewHeight=11220\r\n"
                                 "iHelpPosX=3030\r\n"
                                 "iHelpPosY=1590\r\n"
                                 "iHelpWidth=11715\r\n"
                                 "iHelpHeight=6720\r\n"
                                 "\r\n";
    EXPECT_EQ(ReadBytes(CfgPath()), expected);
    struct stat st {};
    ASSERT_EQ(::stat(CfgPath().c_str(), &st), 0);
    // The mode bit is looked at directly, since a trial write by root would succeed whatever the
    // mode says.
    EXPECT_EQ(st.st_mode & S_IWUSR, 0u);

    bCssBarWanted = true;
    WriteCfg();   // replaces the read-only file without asking
    EXPECT_NE(ReadBytes(CfgPath()).find("bCssBarVisible=True\r\n"), std::string::npos);
    EXPECT_TRUE(p.boxes.empty());
}

// The bytes come back unchanged only if no value is one that reading replaces. Hence both folders
// exist, the manual path ends in a slash, the PGN path does not, and no position is 0, which would
// return as 1500 or 3500.
TEST_F(Config, TheFileRoundTripsByteForByte) {
    fs::create_directories(app / "pgn");
    fs::create_directories(app / "manual");
    const std::string bytes = std::string("%\r\n") + "sPathVantrel=" + StandinPath() + "\r\n" +
                              "sPathPgn=" + (app / "pgn") + "\r\n" + "sPathVanManual=" + (app / "manual/") +
                              "\r\n"
                              "bCssBarVisible=False\r\n"
                              "CssBarPositionX=-120\r\n"
                              "CssBarPositionY=-1\r\n"
                              "CssBarHeight=1800\r\n"
                              "CssBarWidth=4335\r\n"
                              "bHtmPreviewVisible=True\r\n"
                              "iHtmPreviewPosX=60\r\n"
                              "iHtmPreviewPosY=60\r\n"
                              "iHtmPreviewWidth=15480\r\n"
                              "iHtmPreviewHeight=11220\r\n"
                              "iHelpPosX=3030\r\n"
                              "iHelpPosY=1590\r\n"
                              "iHelpWidth=11715\r\n"
                              "iHelpHeight=6720\r\n"
                              "\r\n";
    EXPECT_TRUE(Read(bytes));
    // Once the input file is gone, the comparison can only see what WriteCfg wrote.
    fs::remove(CfgPath());
    WriteCfg();
    EXPECT_EQ(ReadBytes(CfgPath()), bytes);
}

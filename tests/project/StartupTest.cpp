#include "project/Startup.h"

#include "core/Config.h"
#include "core/SharedState.h"
#include "platform/FolderLock.h"
#include "project/PreviewSave.h"
#include "project/WebPages.h"
#include "styles/Styles.h"

#include "ScriptedPlatform.h"
#include "TestAppFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

const char* const kNewWebPage = "mnuFileNewWebPage";

struct Placement {
    bool cssBar, preview;
    int values[12];
};

Placement CurrentPlacement() {
    return {bCssBarVisible, bHtmPreviewVisible,
            {CssBarPositionX, CssBarPositionY, CssBarHeight, CssBarWidth, iHtmPreviewPosX, iHtmPreviewPosY,
             iHtmPreviewWidth, iHtmPreviewHeight, iHelpPosX, iHelpPosY, iHelpWidth, iHelpHeight}};
}

void ExpectPlacement(const Placement& expected) {
    Placement now = CurrentPlacement();
    EXPECT_EQ(now.cssBar, expected.cssBar);
    EXPECT_EQ(now.preview, expected.preview);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(now.values[i], expected.values[i]) << "placement value " << i;
}

const Placement kFirstRun = {true, false, {9255, 1935, 1800, 4335, 60, 60, 15480, 11220, 3030, 1590, 11715, 6720}};
const Placement kNothing = {false, false, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}};

const std::string kWelcome =
    "Welcome to Kordane. You will now be asked for the location of the Vantrel program. When that has been "
    "taken care of you can create a new webpage by selecting \"File - New Webpage\". You will also have to "
    "select a style. Beware that you'll need to check and probably change paths to board image, piece images "
    "etc. according to your setup.";

// A catalogue record of the style key, every path empty.
std::string Record(const std::string& key) {
    std::string record = "LayoutName=" + key + "\r\n";
    for (int field = 1; field < Style::kFieldCount; ++field) record += std::string(Style::LineName(field)) + "=\r\n";
    return record + "%\r\n";
}

}  // namespace

class Startup : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSharedState();
        p.appPath = app.Path();
        // An empty catalogue, so that start-up runs without the catalogue's own messages.
        WriteBytes(app / "Resource/layouts.lst", "%\r\n");
    }
    void TearDown() override { ResetSharedState(); }
    ScriptedPlatform p;
    TestAppFolder app{true};
};

TEST_F(Startup, AFolderWithABlankEndsTheProgramBeforeAnythingHappens) {
    TempDir parent;
    std::string blank = parent / "Program Files/Kordane";
    fs::create_directories(blank);
    p.appPath = blank;
    p.ExpectBox(MsgResult::OK, "Please Reinstall");
    EXPECT_FALSE(Main());
    ASSERT_EQ(p.boxes.size(), 1u);
    EXPECT_EQ(p.boxes[0].icon, MsgIcon::Critical);
    EXPECT_EQ(p.boxes[0].text,
              "You have installed Kordane to a folder where there is a space in the path.\r\n" + blank +
                  "\r\nThis means that Vantrel cannot locate the ini files written by Kordane. Please read the "
                  "documentation about installing Kordane and then reinstall the program. The bad folder is "
                  "probably suggested as default by Windows, when you run Setup, and then you must browse for "
                  "another location, where there is no space in the path.\r\nThank you.");
    EXPECT_FALSE(p.mainWindowShown);
    EXPECT_FALSE(cStyles);
    EXPECT_TRUE(fs::is_empty(blank));
    EXPECT_EQ(sColorNames[0], "");
}

TEST_F(Startup, AFirstRunWelcomesAndTakesAnExecutableConverter) {
    p.ExpectBox(MsgResult::OK, "Welcome to Kordane");
    p.QueueOpenFile(StandinPath());
    EXPECT_TRUE(Main());
    EXPECT_TRUE(p.mainWindowShown);
    EXPECT_EQ(p.boxes[0].text, kWelcome);
    EXPECT_EQ(p.boxes[0].icon, MsgIcon::None);
    ASSERT_EQ(p.openRequests.size(), 1u);
    EXPECT_EQ(p.openRequests[0].title, "Show path to vantrel");
    EXPECT_EQ(p.openRequests[0].initDir, app.Path());
    EXPECT_FALSE(p.openRequests[0].multiSelect);
    EXPECT_EQ(sPathVantrel, StandinPath());
    EXPECT_TRUE(p.CommandEnabled(kNewWebPage));
    ExpectPlacement(kFirstRun);
    EXPECT_EQ(sColorNames[139], "yellowgreen");
    EXPECT_TRUE(cStyles);
    EXPECT_FALSE(fs::exists(CfgPath()));   // written when the main window unloads
}

TEST_F(Startup, AFirstRunWithoutAUsableConverterDisablesNewWebpage) {
    WriteBytes(app / "readme.txt", "");
    std::string folder = app / "Resource";
    for (const FileDialogAnswer& answer : {FileDialogAnswer{}, FileDialogAnswer{true, {app / "readme.txt"}, 1},
                                           FileDialogAnswer{true, {folder}, 1}}) {
        ResetSharedState();
        p.commands.clear();
        p.ExpectBox(MsgResult::OK, "Welcome to Kordane");
        p.QueueOpenFile(answer);
        p.ExpectBox(MsgResult::OK, "Mandatory");
        EXPECT_TRUE(Main());
        EXPECT_EQ(p.boxes.back().text, "Kordane must know the path to Vantrel.");
        EXPECT_EQ(p.boxes.back().icon, MsgIcon::Critical);
        ASSERT_TRUE(p.commands.count(kNewWebPage));
        EXPECT_FALSE(p.commands[kNewWebPage]);
        EXPECT_EQ(sPathVantrel, "");
        ExpectPlacement(kNothing);
        EXPECT_TRUE(cStyles);
    }
}

TEST_F(Startup, ANormalStartReadsTheFileAndAsksNothing) {
    WriteBytes(CfgPath(), "%\r\nsPathVantrel=/opt/vantrel\r\nCssBarPositionX=-50\r\nbCssBarVisible=True\r\n");
    EXPECT_TRUE(Main());
    EXPECT_TRUE(p.boxes.empty());
    EXPECT_TRUE(p.openRequests.empty());
    EXPECT_TRUE(p.commands.empty());   // New Webpage keeps the state the main window gave it
    EXPECT_EQ(sPathVantrel, "/opt/vantrel");
    EXPECT_EQ(CssBarPositionX, -50);
    EXPECT_TRUE(bCssBarVisible);
    EXPECT_TRUE(p.mainWindowShown);
    EXPECT_TRUE(cStyles);

    // An empty file, or one without the converter's key, is a normal start too.
    ResetSharedState();
    WriteBytes(CfgPath(), "");
    EXPECT_TRUE(Main());
    EXPECT_TRUE(p.boxes.empty());
    EXPECT_EQ(sPathVantrel, "");
}

// A run killed while a project had changed its style left the style's
// backups beside the unsaved files: the next start puts each backup of a
// catalogue style back over its file, so every style is as last saved and no
// backup is left. One that cannot go back is told and stays. Files of the
// user's own named like backups, beside a file of that name or apart from
// any, stay as they are, at the start and at the exit.
TEST_F(Startup, BackupsARunLeftBehindPutTheStylesBackAsLastSaved) {
    WriteBytes(CfgPath(), "%\r\nsPathVantrel=/opt/vantrel\r\n");
    WriteBytes(app / "Resource/layouts.lst", "%\r\n" + Record("normal") + Record("cut") + Record("blocked"));
    const std::string savedIni = "% normal.ini\r\n[vantrel]\r\n\r\nhtmltype = normal\r\njsfile = off\r\n";
    const std::string savedCss = "BODY {\r\n  color: black;\r\n}\r\n";
    const std::string lostCss = "P {\n  margin: 0;\r\n}";
    const auto resource = [&](const std::string& file) { return app / ("Resource/" + file); };
    WriteBytes(resource("normal.ini"), "% normal.ini\r\n[vantrel]\r\n\r\nhtmltype = normal\r\njsfile = on\r\n");
    WriteBytes(resource("normal.css"), "BODY {\r\n  color: red;\r\n}\r\n");
    WriteBytes(resource("normal.bni"), savedIni);
    WriteBytes(resource("normal.bcs"), savedCss);
    // A restore cut short after the settings went back: the stylesheet's backup alone.
    WriteBytes(resource("cut.css"), "P { color: red }\r\n");
    WriteBytes(resource("cut.bcs"), lostCss);
    // A settings file that a folder stands in for cannot take its backup back.
    fs::create_directories(resource("blocked.ini/inside"));
    WriteBytes(resource("blocked.bni"), savedIni);
    WriteBytes(resource("notes.bni.txt"), "the user's");
    const std::vector<std::pair<std::string, std::string>> usersOwn = {
        {"mine.css", "H1 { color: blue }\r\n"}, {"mine.bcs", "H1 { color: green }\r\n"},
        {"notes.bni", "the user's notes\n"}, {"Normal.bni", "not the style normal's\r\n"}};
    for (const auto& [file, bytes] : usersOwn) WriteBytes(resource(file), bytes);
    p.ExpectBox(MsgResult::OK, "Error");

    EXPECT_TRUE(Main());
    EXPECT_EQ(ReadBytes(resource("normal.ini")), savedIni);
    EXPECT_EQ(ReadBytes(resource("normal.css")), savedCss);
    EXPECT_EQ(ReadBytes(resource("cut.css")), lostCss);
    EXPECT_EQ(fs::status(resource("normal.ini")).permissions() & fs::perms::owner_write, fs::perms::none);
    for (const char* gone : {"normal.bni", "normal.bcs", "cut.bcs"}) EXPECT_FALSE(fs::exists(resource(gone))) << gone;
    ASSERT_EQ(p.boxes.size(), 1u);
    EXPECT_NE(p.boxes[0].text.find(resource("blocked.ini")), std::string::npos) << p.boxes[0].text;
    EXPECT_EQ(ReadBytes(resource("blocked.bni")), savedIni);
    EXPECT_EQ(ReadBytes(resource("notes.bni.txt")), "the user's");
    EXPECT_TRUE(cStyles);
    for (const char* never : {"notes.ini", "Normal.ini"}) EXPECT_FALSE(fs::exists(resource(never))) << never;

    cWebPages = std::make_shared<WebPages>();
    SaveOnExit();
    EXPECT_FALSE(fs::exists(resource("blocked.bni")));
    for (const auto& [file, bytes] : usersOwn) EXPECT_EQ(ReadBytes(resource(file)), bytes) << file;
}

// Another running copy owns the application folder: the start says so in one
// box and ends before it touches a file (the other copy's backups stay);
// once that copy has let go, the program starts.
TEST_F(Startup, AnotherRunningCopyOnTheFolderEndsTheStartUntouched) {
    WriteBytes(CfgPath(), "%\r\nsPathVantrel=/opt/vantrel\r\n");
    WriteBytes(app / "Resource/layouts.lst", "%\r\n" + Record("normal"));
    const std::string ini = app / "Resource/normal.ini", backup = app / "Resource/normal.bni";
    WriteBytes(ini, "% normal.ini\r\n[vantrel]\r\n\r\njsfile = on\r\n");
    WriteBytes(backup, "% normal.ini\r\n[vantrel]\r\n\r\njsfile = off\r\n");
    FolderLock otherCopy;
    ASSERT_EQ(otherCopy.Take(app.Path()), FolderLock::Claim::Held);

    p.ExpectBox(MsgResult::OK, "Already Running");
    EXPECT_FALSE(Main());
    ASSERT_EQ(p.boxes.size(), 1u);
    EXPECT_EQ(p.boxes[0].text,
              "Kordane is already running on this application folder (" + app.Path() + "). Close it first.");
    EXPECT_EQ(p.boxes[0].icon, MsgIcon::Exclamation);
    EXPECT_FALSE(p.mainWindowShown);
    EXPECT_FALSE(cStyles);
    EXPECT_EQ(sPathVantrel, "");
    EXPECT_NE(ReadBytes(ini).find("jsfile = on"), std::string::npos);
    EXPECT_TRUE(fs::exists(backup));

    otherCopy.Release();
    EXPECT_TRUE(Main());
    EXPECT_NE(ReadBytes(ini).find("jsfile = off"), std::string::npos);
    EXPECT_FALSE(fs::exists(backup));
}

TEST_F(Startup, RefusingTheMissingConverterDisablesNewWebpage) {
    WriteBytes(CfgPath(), "%\r\nsPathVantrel=\r\n");
    p.ExpectBox(MsgResult::OK, "Missing Path");
    p.QueueOpenFile(FileDialogAnswer{});
    p.ExpectBox(MsgResult::OK, "Mandatory");
    EXPECT_TRUE(Main());
    EXPECT_TRUE(p.mainWindowShown);
    ASSERT_TRUE(p.commands.count(kNewWebPage));
    EXPECT_FALSE(p.commands[kNewWebPage]);
    ExpectPlacement(kNothing);
}

#include "EndToEndRoad.h"

#include <QKeySequence>

#include <filesystem>

namespace fs = std::filesystem;

// The user's own hidden files beside the page and the stylesheet that a
// preview and a save write, named like the program's temporary files but
// without their mark, are kept byte for byte; the leftovers of a save cut
// short, which carry the mark, go at the first save into their folder.
TEST_F(EndToEndRoad, UsersLookAlikeFilesSurviveAPreviewAndASave) {
    EndToEndProgram& program = FirstRun();
    const std::string page = htmlDir + "/.club.htm", sheet = cssDir + "/.normal.css";
    const std::vector<std::string> kept = {
        page + ".backup",  page + ".Ab12Cd",  page + ".kordane-tmp",        page + ".kordane-tmp-Ab12Cd7",
        sheet + ".before", sheet + ".a1B2c3", sheet + ".kordane-tmp-notes", sheet + ".kordane.tmp.Q1w2E3",
    };
    const std::vector<std::string> leftovers = {page + ".kordane-tmp-Xy12Zq", sheet + ".kordane-tmp-Q1w2E3"};
    // Real-looking contents: a page with CR LF, a stylesheet with mixed line ends in Windows-1252.
    auto contents = [](const std::string& path) {
        return path.find(".htm") != std::string::npos
                   ? "<html>\r\n<body><p>Old page of " + path + "</p></body>\r\n</html>\r\n"
                   : "/* caf\xE9 " + path + " */\r\nbody { color: navy; }\nh1 { margin: 0 }\r\n";
    };
    for (const std::string& path : kept) WriteBytes(path, contents(path));
    for (const std::string& path : leftovers) WriteBytes(path, "half a file");
    auto expectKept = [&](const std::string& when) {
        for (const std::string& path : kept) EXPECT_EQ(contents(path), ReadBytes(path)) << path << " " << when;
        for (const std::string& path : leftovers) EXPECT_FALSE(fs::exists(path)) << path << " " << when;
    };

    NewPageOfWholeFile(program, {"normal"});
    ASSERT_FALSE(HasFailure());
    program.Press(QKeySequence(Qt::Key_F2));
    ASSERT_EQ("", platform_->Pending());
    ASSERT_TRUE(fs::exists(htmlDir + "/club.htm"));
    ASSERT_TRUE(fs::exists(cssDir + "/normal.css"));
    expectKept("after the preview");

    DressRule("BODY", "15", "pt");
    platform_->ExpectBox("Save normal?", MsgResult::No);
    program.Press(QKeySequence("Ctrl+S"));
    EXPECT_EQ("", platform_->Pending());
    EXPECT_NE(RuleText(ReadBytes(cssDir + "/normal.css"), "BODY").find("15pt"), std::string::npos);
    expectKept("after the save");
    EXPECT_TRUE(EndProgram());
}

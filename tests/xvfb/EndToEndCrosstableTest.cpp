#include "EndToEndRoad.h"

#include "Standin.h"
#include "core/SharedState.h"
#include "css/StyleSheet.h"
#include "project/ProjectRoad.h"
#include "project/WebPages.h"
#include "styles/Layouts.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>

#include <filesystem>

namespace fs = std::filesystem;

namespace {
bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
}  // namespace

// A crosstable page takes its crosstable stylesheet from the library; F2
// writes both stylesheets, runs the converter and shows the table.
TEST_F(EndToEndRoad, CrosstablePage) {
    EndToEndProgram& program = FirstRun();
    ASSERT_FALSE(HasFailure());
    NewPageOfWholeFile(program, {"crosstable", "classic.css"});
    ASSERT_TRUE(cWebPages && cWebPages->Count() == 1) << "no project was made";
    ASSERT_FALSE(HasFailure());

    Layout& style = ActiveStyle();
    ASSERT_NE(nullptr, style.CrossStyle());
    DressRule("BODY", "12", "pt", "#204060");
    SetPageTitle(program, "Club Crosstable");
    {
        EndToEndDialogs dialogs;
        dialogs.When("frmCrossTable", [](QWidget& d) {
            for (const char* box : {"chkPlayerInfo_0", "chkPlayerInfo_1", "chkPlayerInfo_2"}) {
                auto& info = ControlOf<QCheckBox>(d, box);
                if (info.isChecked() != (std::string(box) != "chkPlayerInfo_0")) info.click();
            }
            ControlOf<QLineEdit>(d, "txtCrossCharacters").setText("+-=*");
            Click(d, "cmdOK");
        });
        program.Command("mnuPageCrossSettings").trigger();
        EXPECT_TRUE(dialogs.Done()) << dialogs.Pending();
    }
    program.Press(QKeySequence(Qt::Key_F2));

    auto calls = StandinCalls(work / "bin");
    ASSERT_EQ(1u, calls.size());
    EXPECT_EQ((std::vector<std::string>{pgn, app / "Resource/crosstable.ini", "-x"}), calls[0]);
    const std::string body = RuleText(ReadBytes(cssDir + "/crosstable.css"), "BODY");
    EXPECT_TRUE(Contains(body, "#204060") && Contains(body, "12pt")) << body;
    EXPECT_TRUE(fs::exists(cssDir + "/classic.css")) << "the crosstable stylesheet";
    for (const char* page : {"club.htm", "g0.htm", "g1.htm", "g2.htm"})
        EXPECT_TRUE(fs::exists(htmlDir + "/" + page)) << page << ": the table and a page per linked game";
    EXPECT_EQ("Club Crosstable", PreviewTitle(htmlDir + "/club.htm"));
    const std::string settings = ReadBytes(app / "Resource/crosstable.ini");
    EXPECT_TRUE(Contains(settings, "crosstags = elo,country\r\n")) << settings;
    EXPECT_TRUE(Contains(settings, "crosscharacters = \"+-=*\"")) << settings;

    // Nothing changed since the preview: the exit asks nothing.
    const size_t boxesBefore = platform_->boxes.size();
    EXPECT_TRUE(EndProgram());
    EXPECT_EQ(boxesBefore, platform_->boxes.size());
}

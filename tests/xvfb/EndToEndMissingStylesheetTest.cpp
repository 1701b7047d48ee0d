#include "EndToEndRoad.h"

#include "core/SharedState.h"
#include "css/StyleSheet.h"
#include "main/frmMain.h"
#include "project/ProjectRoad.h"
#include "project/WebPages.h"
#include "styleeditor/frmPgnText.h"
#include "styles/Layouts.h"

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <filesystem>

namespace fs = std::filesystem;

// A shipped style whose stylesheet file the user deleted by hand: New
// Webpage names the missing file in one box and opens the project with the
// default rules of its page kind, which the stylesheet window shows and the
// CSS dialogs edit; F2 writes them and previews the page, and saving the
// style gives it its stylesheet file again. No other box shows.
TEST_F(EndToEndRoad, StyleWithoutItsStylesheetFileMakesAPage) {
    const std::string sheet = app / "Resource/overview.css";
    ASSERT_TRUE(fs::remove(sheet));
    EndToEndProgram& program = FirstRun();
    ASSERT_FALSE(HasFailure());

    platform_->ExpectBox("Stylesheet Missing");
    NewPageOfWholeFile(program, {"overview"});
    ASSERT_TRUE(cWebPages && cWebPages->Count() == 1) << "no project was made";
    ASSERT_EQ(4u, platform_->boxes.size());   // the welcome, this one, "Copy Pgn Files?", "Missing Information"
    EXPECT_EQ("Stylesheet Missing", platform_->boxes[1].title);
    EXPECT_EQ("The stylesheet " + sheet +
                  " of the style overview is missing. The project goes on with the default rules of its page kind.",
              platform_->boxes[1].text);

    auto* window = FindWindow<frmPgnText>(ActiveStyle().CaptionName());
    ASSERT_TRUE(window) << "no stylesheet window";
    size_t nodes = 0;
    for (QTreeWidgetItemIterator it(window->tvwSelectors); *it; ++it) ++nodes;
    EXPECT_GT(nodes, 1u) << "the stylesheet window shows only BODY";
    EXPECT_EQ(ActiveStyle().StyleSheet()->TreeIndex().size(), nodes);
    EXPECT_FALSE(window->tvwSelectors->findItems("Game info", Qt::MatchExactly | Qt::MatchRecursive).isEmpty());
    DressRule("BODY", "14", "pt");
    ASSERT_FALSE(HasFailure());

    program.Press(QKeySequence(Qt::Key_F2));
    EXPECT_EQ("", platform_->Pending());
    const std::string written = ReadBytes(cssDir + "/overview.css");
    EXPECT_TRUE(RuleText(written, "BODY").find("14pt") != std::string::npos) << written;
    const std::string title = PreviewTitle(htmlDir + "/club.htm");
    EXPECT_TRUE(!title.empty() && title[0] != '(') << title;
    EXPECT_FALSE(fs::exists(sheet)) << "a preview leaves the style's files alone";

    DressRule("BODY", "15", "pt");
    platform_->ExpectBox("Save overview?", MsgResult::Yes);
    program.Press(QKeySequence("Ctrl+S"));
    EXPECT_EQ("", platform_->Pending());
    EXPECT_TRUE(RuleText(ReadBytes(sheet), "BODY").find("15pt") != std::string::npos);
    EXPECT_TRUE(EndProgram());
}

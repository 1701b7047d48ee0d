#include "OptionDialogTestSupport.h"
#include "ScriptedPlatform.h"
#include "TestAppFolder.h"

#include "core/SharedState.h"
#include "main/frmHelp.h"
#include "main/frmMain.h"
#include "options/frmHeaderFooter.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTreeWidget>

using namespace optiondialogs;

namespace {

// With no manual path set, F1 on a setting asks for the path first; the page
// then opened is the setting's page under the path just chosen, the same page
// every later press opens.
TEST_F(OptionDialogTest, TheFirstManualPageAfterMissingPathHasItsSeparator) {
    frmMain window;   // offers the Path To Vantrel Manual command
    window.endProgram = [] {};
    WebPage& page = NewProject("normal");
    AddSource(page, WritePgn(dir / "pgn", "games.pgn", Games(1)));
    sPathVanManual.clear();
    sManualSep.clear();

    frmHeaderFooter dialog(nullptr);
    dialog.Load();
    dialog.show();
    auto* header = Control<QLineEdit>(dialog, "txtHeadFoot_0");
    p.ExpectBox(MsgResult::OK, "Missing Path");
    p.ExpectBox(MsgResult::Yes, "Via Internet?");
    PressF1(header);
    PressF1(header);
    EXPECT_EQ((std::vector<std::string>{"https://vantrel.example/manual/ini/headerfile.htm",
                                        "https://vantrel.example/manual/ini/headerfile.htm"}),
              helpPages);
    EXPECT_EQ(2u, p.boxes.size());
}

// The manual's help index opened before any manual path is set: a topic in
// a subfolder opens under the path chosen on the way, with its separators.
class ManualIndexTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSharedState();
        p.appPath = app.Path();
        SetHelpSubjectViewer([this](const std::string& page) { helpPages.push_back(page); });
    }
    void TearDown() override {
        SetHelpSubjectViewer(nullptr);
        ResetSharedState();
    }
    TestAppFolder app;
    ScriptedPlatform p;
    std::vector<std::string> helpPages;
};

TEST_F(ManualIndexTest, ATopicInASubfolderAfterMissingPathHasItsSeparators) {
    frmMain window;
    window.endProgram = [] {};
    window.Item("mnuHelpVantrel")->trigger();
    ASSERT_EQ(1, window.MdiArea()->subWindowList().size());
    auto* index = qobject_cast<frmHelp*>(window.MdiArea()->subWindowList()[0]->widget());
    ASSERT_NE(nullptr, index);
    const auto found = index->tvwHelp1()->findItems("autotime", Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(1, found.size());
    index->tvwHelp1()->setCurrentItem(found[0]);
    p.ExpectBox(MsgResult::OK, "Missing Path");
    p.ExpectBox(MsgResult::Yes, "Via Internet?");
    index->cmdOK_Click();
    index->cmdOK_Click();
    EXPECT_EQ((std::vector<std::string>{"https://vantrel.example/manual/ini/autotime.htm",
                                        "https://vantrel.example/manual/ini/autotime.htm"}),
              helpPages);
    window.MdiArea()->closeAllSubWindows();
}

}  // namespace

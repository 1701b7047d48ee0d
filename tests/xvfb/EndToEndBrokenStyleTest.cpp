#include "EndToEndRoad.h"

#include "core/SharedState.h"
#include "main/frmMain.h"
#include "project/WebPages.h"
#include "styles/Layouts.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <filesystem>

// A shipped style whose files were spoilt (its settings file binary junk, its
// stylesheet with NUL bytes and a thousand "{" that never close): File > New
// Webpage says that no project can be made with it and ends as a cancelled
// one does. No window is left behind, New Webpage can be chosen again, and no
// file of the application folder changed.
TEST_F(EndToEndRoad, NewWebpageOnASpoiltStyleEndsAndWritesNothing) {
    EndToEndProgram& program = FirstRun();
    ASSERT_FALSE(HasFailure());
    std::string junk;
    for (int i = 0; i < 5000; ++i) junk += static_cast<char>((i * 37 + i / 256) % 256);
    WriteBytes(app / "Resource/normal.ini", junk);
    const std::string sheet = ReadBytes(app / "Resource/normal.css");
    WriteBytes(app / "Resource/normal.css",
               sheet.substr(0, 100) + std::string(3, '\0') + std::string(1000, '{') + sheet.substr(100));
    const auto before = FolderEntries(app.Path());

    EndToEndDialogs dialogs;
    ChooseInStyleList(dialogs, "normal");
    platform_->ExpectBox("Syntax error");
    platform_->ExpectBox("Style Not Opened");
    program.Command("mnuFileNewWebPage").trigger();
    EXPECT_TRUE(dialogs.Done()) << dialogs.Pending();
    EXPECT_EQ("", platform_->Pending());

    EXPECT_TRUE(!cWebPages || cWebPages->Count() == 0);
    EXPECT_TRUE(!cLayouts || cLayouts->Count() == 0);
    EXPECT_TRUE(program.Window().MdiArea()->subWindowList().isEmpty()) << "a project window was left";
    EXPECT_TRUE(program.Command("mnuFileNewWebPage").isEnabled());
    EXPECT_FALSE(bCreatingPage || bAbort);
    EXPECT_EQ(before, FolderEntries(app.Path()));
    EXPECT_TRUE(EndProgram());
}

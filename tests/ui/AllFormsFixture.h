#pragma once

#include "ProjectDialogTestSupport.h"
#include "common/PgnTextServices.h"
#include "main/MainProjectDialogs.h"
#include "main/WindowLinks.h"
#include "main/frmMain.h"

#include <memory>

// The running program as forms find it: the main window with every window
// linked and form registered as at start-up, the shipped application folder,
// its catalogue, and one open normal project with a three-game PGN file.
class AllFormsTest : public ProjectDialogTest {
protected:
    void SetUp() override {
        ProjectDialogTest::SetUp();
        p.appPath = shipped.Path();
        cStyles->InitStyles();
        WebPage& page = NewProject("normal", "normal");
        StyleSheet& sheet = *ActiveLayout().StyleSheet();
        sheet.CreateDefaultSelectorsCol();
        sheet.AddDefaultClasses();
        // The CSS property dialogs edit the selected rule: BODY, as the opened project window selects it.
        page.SetActiveSheet("page");
        lAS = lBodyIndex = sheet.IndexOf("BODY");
        std::string text;
        for (int i = 1; i <= 3; ++i) text += Game(i, "Club championship " + std::to_string(i)) + "\r\n";
        AddSource(page, WritePgn(dir.Path(), "club.pgn", text)).MakeGameList();
        ActiveLayout().SetPathHtml(dir.Path());
        ActiveLayout().SetPathWebCss(dir.Path());
        // A player limit of 0 is refused with a box as the crosstable settings open.
        ActiveLayout().Ini1().SetMaxSwissPlayers(30);

        main = std::make_unique<frmMain>();
        main->endProgram = [] {};
        mainDialogs = std::make_unique<MainProjectDialogs>(*main);
        LinkWindows(*main, *mainDialogs);
    }
    void TearDown() override {
        // The linked services call into this main window, which goes now.
        pgnTextServices() = PgnTextServices();
        SetProjectDialogs(nullptr);
        mainDialogs.reset();
        main.reset();
        ProjectDialogTest::TearDown();
    }

    TestAppFolder shipped;
    std::unique_ptr<frmMain> main;
    std::unique_ptr<MainProjectDialogs> mainDialogs;
};

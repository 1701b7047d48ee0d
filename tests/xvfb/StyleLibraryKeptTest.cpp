#include "EndToEndRoad.h"

#include "core/SharedState.h"
#include "project/WebPages.h"

#include <QKeySequence>

#include <filesystem>
#include <functional>

namespace fs = std::filesystem;

// The shipped "normal" style's own files in Resource/, compared byte for byte
// with what they were before any project opened the style: on every road out
// of a project they change only when the user saves the style.
TEST_F(EndToEndRoad, StyleFilesChangeOnlyWhenTheUserSavesTheStyle) {
    const std::string ini = app / "Resource/normal.ini", css = app / "Resource/normal.css";
    const std::string iniBefore = ReadBytes(ini), cssBefore = ReadBytes(css);
    auto expectAsBefore = [&](const std::string& when) {
        EXPECT_EQ(iniBefore, ReadBytes(ini)) << when;
        EXPECT_EQ(cssBefore, ReadBytes(css)) << when;
    };
    // Each road starts on empty HTML and CSS folders, so no replace question comes.
    auto emptyOutput = [&] {
        fs::remove_all(htmlDir);
        fs::create_directories(cssDir);
    };
    auto saveAnswering = [&](EndToEndProgram& program, MsgResult answer) {
        DressRule("BODY", "15", "pt");
        platform_->ExpectBox("Save normal?", answer);
        program.Press(QKeySequence("Ctrl+S"));
        EXPECT_EQ("", platform_->Pending());
    };
    // The project's settings differ from the style's, so closing asks about the style.
    auto closeProject = [&](EndToEndProgram& program) {
        platform_->ExpectBox("Save Style?", MsgResult::No);
        program.Command("mnuFileClose").trigger();
        Pump(100);
        EXPECT_EQ("", platform_->Pending());
        EXPECT_EQ(0, cWebPages->Count());
    };

    const struct Road {
        const char* name;
        std::function<void(EndToEndProgram&)> steps;
        bool endsProgram;
    } roads[] = {
        {"File > Save, No to the style, then the project closed",
         [&](EndToEndProgram& program) {
             saveAnswering(program, MsgResult::No);
             expectAsBefore("right after the No");
             closeProject(program);
         },
         false},
        {"a preview, then the project closed",
         [&](EndToEndProgram& program) {
             program.Press(QKeySequence(Qt::Key_F2));
             closeProject(program);
         },
         false},
        {"a preview, then the program closed",
         [&](EndToEndProgram& program) { program.Press(QKeySequence(Qt::Key_F2)); }, true},
    };

    EndToEndProgram* program = &FirstRun();
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        emptyOutput();
        NewPageOfWholeFile(*program, {"normal"});
        ASSERT_FALSE(HasFailure());
        road.steps(*program);
        if (road.endsProgram) {
            EXPECT_TRUE(EndProgram());
            ResetSharedState();
            program = &StartProgram();
            ASSERT_TRUE(program->Start());
        }
        expectAsBefore("afterwards");
    }

    // Yes keeps what the save wrote, and the exit leaves it.
    emptyOutput();
    NewPageOfWholeFile(*program, {"normal"});
    saveAnswering(*program, MsgResult::Yes);
    const std::string savedIni = ReadBytes(ini), savedCss = ReadBytes(css);
    EXPECT_NE(RuleText(savedCss, "BODY").find("15pt"), std::string::npos) << savedCss;
    EXPECT_TRUE(EndProgram());
    EXPECT_EQ(savedIni, ReadBytes(ini));
    EXPECT_EQ(savedCss, ReadBytes(css));
}

#include "AppFontScale.h"
#include "DisplayUser.h"
#include "EndToEndRoad.h"

#include "Standin.h"
#include "core/SharedState.h"
#include "main/frmHtmPreview.h"
#include "main/frmMain.h"
#include "project/WebPages.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

namespace fs = std::filesystem;

namespace {

class FailedSave : public EndToEndRoad {
protected:
    // A normal page, previewed once and then changed; from now on the converter fails.
    EndToEndProgram& ChangedProjectAndAFailingConverter() {
        EndToEndProgram& program = FirstRun();
        if (HasFailure()) return program;
        NewPageOfWholeFile(program, {"normal"});
        if (!cWebPages || cWebPages->Count() != 1) {
            ADD_FAILURE() << "no project was made";
            return program;
        }
        PreviewAndCloseIt(program);
        DressRule("BODY", "15", "pt");
        EXPECT_FALSE(cWebPages->Item(1).Saved()) << "the project was not changed";
        WriteBytes(work / "bin/standin.ctl", "fail\n");
        return program;
    }

    size_t Runs() { return StandinCalls(work / "bin").size(); }
};

// A road by which the user is asked to have a changed project processed and saved.
struct YesRoad {
    const char* name;
    // What the user does, in the main window on the X server.
    void (*give)(EndToEndProgram& program);
    // The road ends the program once the project is saved, else it closes the project.
    bool exits;
    double fontScale = 1.0;
};

void PrintTo(const YesRoad& road, std::ostream* out) { *out << road.name; }

const YesRoad kRoads[] = {
    {"FileClose", [](EndToEndProgram& program) { program.PressOnDisplay("alt+f c"); }, false},
    {"ProjectWindowCloseBox", ClickProjectCloseBox, false},
    {"ProjectWindowCloseBoxAtTheLargerFont", ClickProjectCloseBox, false, 1.5},
    {"CtrlQ", [](EndToEndProgram& program) { program.PressOnDisplay("ctrl+q"); }, true},
    {"MainWindowCloseBox",
     [](EndToEndProgram& program) {
         const std::optional<ShownWindow> shown = SettledWindow(program.Window().winId());
         if (!shown) return ADD_FAILURE() << "the main window was not framed";
         DisplayUser::ClickCloseBox(*shown);
     },
     true},
    {"AltF4", [](EndToEndProgram& program) { program.PressOnDisplay("alt+F4"); }, true},
};

class YesAfterAFailedSave : public FailedSave, public ::testing::WithParamInterface<YesRoad> {};

}  // namespace

// Every Yes to "process and save?" processes the project again: while the
// converter fails, each Yes runs it once more and ends in its box, keeping
// the project and the program; once the cause is gone, Yes saves and the
// road goes on to close the project or end the program.
TEST_P(YesAfterAFailedSave, ProcessesAgainUntilTheSaveSucceeds) {
    const YesRoad& road = GetParam();
    std::optional<AppFontScale> font;
    if (road.fontScale != 1.0) font.emplace(road.fontScale);
    EndToEndProgram& program = ChangedProjectAndAFailingConverter();
    ASSERT_FALSE(HasFailure());
    frmMain& main = program.Window();
    QPointer<QMdiSubWindow> window = main.MdiArea()->activeSubWindow();
    ASSERT_TRUE(window);
    const std::string question = road.exits ? "Process and save club.htm?" : "Process And Save normal (WebPage 1)?";

    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE("Yes number " + std::to_string(attempt));
        const size_t runs = Runs(), boxes = platform_->boxes.size();
        platform_->ExpectBox(question, MsgResult::Yes);
        platform_->ExpectBox("Conversion Error");
        road.give(program);
        ASSERT_TRUE(BoxesCame(boxes)) << "no question";
        EXPECT_EQ("", platform_->Pending()) << "asked " << BoxesShownSince(platform_->boxes, boxes);
        EXPECT_EQ(boxes + 2, platform_->boxes.size()) << BoxesShownSince(platform_->boxes, boxes);
        EXPECT_EQ(runs + 1, Runs()) << "the converter did not run";
        EXPECT_FALSE(program.Ended()) << "the program ended";
        ASSERT_TRUE(cWebPages && cWebPages->Count() == 1) << "the project was closed";
        EXPECT_FALSE(cWebPages->Item(1).Saved());
        EXPECT_TRUE(window && main.MdiArea()->subWindowList().contains(window.data())) << "its window was closed";
        EXPECT_FALSE(bAppClosing);
        ASSERT_FALSE(HasFailure());
    }

    fs::remove(work / "bin/standin.ctl");
    const size_t runs = Runs(), boxes = platform_->boxes.size();
    platform_->ExpectBox(question, MsgResult::Yes);
    if (road.exits) platform_->ExpectBox("Save normal style?", MsgResult::No);
    road.give(program);
    ASSERT_TRUE(BoxesCame(boxes)) << "no question";
    EXPECT_TRUE(RoadEnded(program, road.exits)) << (road.exits ? "the program did not end" : "the project stayed");
    EXPECT_EQ("", platform_->Pending()) << "asked " << BoxesShownSince(platform_->boxes, boxes);
    EXPECT_EQ(boxes + (road.exits ? 2 : 1), platform_->boxes.size()) << BoxesShownSince(platform_->boxes, boxes);
    EXPECT_EQ(runs + 1, Runs()) << "the converter did not run";
}

INSTANTIATE_TEST_SUITE_P(Roads, YesAfterAFailedSave, ::testing::ValuesIn(kRoads),
                         [](const auto& info) { return std::string(info.param.name); });

// A save at a project window's close whose run failed leaves the project
// needing a run: each F2 runs the converter again, and once the cause is
// gone the preview shows the page.
TEST_F(FailedSave, LeavesF2ToRunAgain) {
    EndToEndProgram& program = ChangedProjectAndAFailingConverter();
    ASSERT_FALSE(HasFailure());
    size_t runs = Runs(), boxes = platform_->boxes.size();
    platform_->ExpectBox("Process And Save normal (WebPage 1)?", MsgResult::Yes);
    platform_->ExpectBox("Conversion Error");
    program.PressOnDisplay("alt+f c");
    ASSERT_TRUE(BoxesCame(boxes)) << "no question";
    ASSERT_EQ("", platform_->Pending()) << "asked " << BoxesShownSince(platform_->boxes, boxes);
    ASSERT_EQ(runs + 1, Runs());

    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE("F2 number " + std::to_string(attempt));
        runs = Runs();
        boxes = platform_->boxes.size();
        platform_->ExpectBox("Conversion Error");
        program.PressOnDisplay("F2");
        ASSERT_TRUE(BoxesCame(boxes)) << "F2 showed nothing";
        EXPECT_EQ(boxes + 1, platform_->boxes.size()) << BoxesShownSince(platform_->boxes, boxes);
        EXPECT_EQ(runs + 1, Runs()) << "the converter did not run";
        ASSERT_FALSE(HasFailure());
    }

    fs::remove(work / "bin/standin.ctl");
    runs = Runs();
    boxes = platform_->boxes.size();
    program.PressOnDisplay("F2");
    EXPECT_TRUE(PumpUntil([] { return frmHtmPreview::PreviewLoaded() && frmHtmPreview::PreviewLoaded()->isVisible(); },
                          60))
        << "no preview";
    EXPECT_EQ(runs + 1, Runs()) << "the converter did not run";
    EXPECT_EQ(boxes, platform_->boxes.size()) << BoxesShownSince(platform_->boxes, boxes);
    EXPECT_FALSE(cWebPages->Item(1).Changed());
    platform_->GiveUp();
}

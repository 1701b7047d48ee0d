#include "EndToEndRoad.h"

#include "Standin.h"
#include "core/SharedState.h"
#include "main/frmMain.h"
#include "project/WebPages.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <filesystem>
#include <ostream>
#include <string>

namespace fs = std::filesystem;

namespace {

// A road by which the user closes a changed project or the program, and is
// asked whether to process and save it and whether to keep the style.
struct CloseRoad {
    const char* name;
    void (*give)(EndToEndProgram& program);
    const char* processQuestion;
    const char* styleQuestion;
    bool exits;
};

void PrintTo(const CloseRoad& road, std::ostream* out) { *out << road.name; }

const CloseRoad kRoads[] = {
    {"FileClose", [](EndToEndProgram& program) { program.PressOnDisplay("alt+f c"); },
     "Process And Save normal (WebPage 1)?", "Save Style?", false},
    {"CtrlW", [](EndToEndProgram& program) { program.PressOnDisplay("ctrl+w"); },
     "Process And Save normal (WebPage 1)?", "Save Style?", false},
    {"ProjectWindowCloseBox", ClickProjectCloseBox, "Process And Save normal (WebPage 1)?", "Save Style?", false},
    {"CtrlQ", [](EndToEndProgram& program) { program.PressOnDisplay("ctrl+q"); }, "Process and save club.htm?",
     "Save normal style?", true},
};

class DeclinedStyle : public EndToEndRoad, public ::testing::WithParamInterface<CloseRoad> {};

}  // namespace

// A Yes to processing and saving a changed project whose run fails keeps
// the project; the No that follows on the same road asks about the style as
// if no save had been tried, and No to that leaves the style's settings
// file and stylesheet byte for byte as they were before the project opened
// the style, with no backup of them left behind.
TEST_P(DeclinedStyle, NoAfterAFailedSaveLeavesTheStyleAsItWas) {
    const CloseRoad& road = GetParam();
    EndToEndProgram& program = FirstRun();
    ASSERT_FALSE(HasFailure());
    const std::string resource = app / "Resource/";
    const std::string settings = ReadBytes(resource + "normal.ini"), sheet = ReadBytes(resource + "normal.css");
    NewPageOfWholeFile(program, {"normal"});
    ASSERT_TRUE(cWebPages && cWebPages->Count() == 1) << "no project was made";
    PreviewAndCloseIt(program);
    DressRule("BODY", "15", "pt");
    ASSERT_FALSE(HasFailure());
    ASSERT_FALSE(cWebPages->Item(1).Saved()) << "the project was not changed";
    WriteBytes(work / "bin/standin.ctl", "fail\n");

    size_t boxes = platform_->boxes.size();
    platform_->ExpectBox(road.processQuestion, MsgResult::Yes);
    platform_->ExpectBox("Conversion Error");
    road.give(program);
    ASSERT_TRUE(BoxesCame(boxes)) << "no question";
    ASSERT_EQ("", platform_->Pending()) << "asked " << BoxesShownSince(platform_->boxes, boxes);
    ASSERT_TRUE(cWebPages && cWebPages->Count() == 1) << "the project was closed";
    ASSERT_FALSE(program.Ended());

    boxes = platform_->boxes.size();
    platform_->ExpectBox(road.processQuestion, MsgResult::No);
    platform_->ExpectBox(road.styleQuestion, MsgResult::No);
    road.give(program);
    ASSERT_TRUE(BoxesCame(boxes)) << "no question";
    EXPECT_TRUE(RoadEnded(program, road.exits)) << (road.exits ? "the program did not end" : "the project stayed");
    EXPECT_EQ("", platform_->Pending()) << "asked " << BoxesShownSince(platform_->boxes, boxes);
    EXPECT_EQ(boxes + 2, platform_->boxes.size()) << BoxesShownSince(platform_->boxes, boxes);
    EXPECT_TRUE(settings == ReadBytes(resource + "normal.ini")) << "the settings file kept the project's";
    EXPECT_TRUE(sheet == ReadBytes(resource + "normal.css")) << "the stylesheet kept the edit";
    EXPECT_FALSE(fs::exists(resource + "normal.bni"));
    EXPECT_FALSE(fs::exists(resource + "normal.bcs"));
    platform_->GiveUp();
}

INSTANTIATE_TEST_SUITE_P(Roads, DeclinedStyle, ::testing::ValuesIn(kRoads),
                         [](const auto& info) { return std::string(info.param.name); });

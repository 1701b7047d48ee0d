#include "EndToEndRoad.h"

#include "Standin.h"
#include "core/SharedState.h"
#include "project/WebPages.h"

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A road by which the user has a project that was never previewed processed
// and saved, with what it asks before and after the replace question.
struct SaveRoad {
    const char* name;
    const char* keys;
    std::vector<const char*> before;   // answered Yes
    std::vector<const char*> after;    // once the save ran, answered No
    bool exits = false;
};

void PrintTo(const SaveRoad& road, std::ostream* out) { *out << road.name; }

const SaveRoad kRoads[] = {
    {"CtrlS", "ctrl+s", {}, {"Save normal?"}},
    {"FileSave", "alt+f s", {}, {"Save normal?"}},
    {"FileClose", "alt+f c", {"Process And Save normal (WebPage 1)?"}, {}},
    {"CtrlQ", "ctrl+q", {"Process and save club.htm?"}, {"Save normal style?"}, true},
};

// The user's own page stylesheet, as an editor on the other system leaves it.
const std::string kUsersSheet = "/* Seitenfarben f\xfcr den Klub */\r\nBODY { color: #202020; }\r\nH1 { }\r\n";

class UsersSheet : public EndToEndRoad, public ::testing::WithParamInterface<SaveRoad> {};

}  // namespace

// A page stylesheet of the user's in a new project's CSS folder: on every
// road that saves the project, No to "Replace Page Stylesheet?" leaves it
// byte for byte as it was and runs nothing, and the project stays; Yes
// replaces it and runs the converter.
TEST_P(UsersSheet, IsReplacedOnlyAfterYes) {
    const SaveRoad& road = GetParam();
    EndToEndProgram& program = FirstRun();
    ASSERT_FALSE(HasFailure());
    const std::string sheet = cssDir + "/normal.css";
    WriteBytes(sheet, kUsersSheet);
    NewPageOfWholeFile(program, {"normal"});
    ASSERT_TRUE(cWebPages && cWebPages->Count() == 1) << "no project was made";
    DressRule("BODY", "15", "pt");
    ASSERT_FALSE(HasFailure());

    for (const MsgResult answer : {MsgResult::No, MsgResult::Yes}) {
        SCOPED_TRACE(answer == MsgResult::Yes ? "Yes" : "No");
        const size_t boxes = platform_->boxes.size(), runs = StandinCalls(work / "bin").size();
        for (const char* title : road.before) platform_->ExpectBox(title, MsgResult::Yes);
        platform_->ExpectBox("Replace Page Stylesheet?", answer);
        if (answer == MsgResult::Yes)
            for (const char* title : road.after) platform_->ExpectBox(title, MsgResult::No);
        program.PressOnDisplay(road.keys);
        ASSERT_TRUE(BoxesCame(boxes)) << "no question";
        if (answer == MsgResult::Yes && road.exits) {
            EXPECT_TRUE(RoadEnded(program, true)) << "the program did not end";
        }
        Pump(200);
        EXPECT_EQ("", platform_->Pending()) << "asked " << BoxesShownSince(platform_->boxes, boxes);
        EXPECT_EQ(boxes + road.before.size() + 1 + (answer == MsgResult::Yes ? road.after.size() : 0),
                  platform_->boxes.size())
            << BoxesShownSince(platform_->boxes, boxes);
        EXPECT_EQ(answer == MsgResult::No, kUsersSheet == ReadBytes(sheet)) << "the user's sheet";
        EXPECT_EQ(answer == MsgResult::Yes, StandinCalls(work / "bin").size() > runs) << "the run";
        if (answer == MsgResult::No) {
            ASSERT_FALSE(program.Ended()) << "the program ended";
            ASSERT_TRUE(cWebPages && cWebPages->Count() == 1) << "the project was closed";
        }
        ASSERT_FALSE(HasFailure());
    }
    platform_->GiveUp();
}

INSTANTIATE_TEST_SUITE_P(Roads, UsersSheet, ::testing::ValuesIn(kRoads),
                         [](const auto& info) { return std::string(info.param.name); });

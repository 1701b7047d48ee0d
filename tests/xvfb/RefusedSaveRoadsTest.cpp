#include "DisplayUser.h"
#include "EndToEndRoad.h"

#include "Standin.h"
#include "core/SharedState.h"
#include "main/frmMain.h"
#include "project/WebPages.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include <filesystem>
#include <ostream>
#include <string>

namespace fs = std::filesystem;

namespace {

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A road by which the user has a project processed and saved.
struct SaveRoad {
    const char* name;
    // What the user does, in the main window on the X server.
    void (*give)(EndToEndProgram& program);
    // The question the road asks first ("" for none).
    const char* question;
    // The project's style: a crosstable with game links, the case first
    // found, is not offered at exit, so the exit's road saves a normal page.
    bool crosstable = true;
};

void PrintTo(const SaveRoad& road, std::ostream* out) { *out << road.name; }

const SaveRoad kRoads[] = {
    {"FileSave", [](EndToEndProgram& program) { program.PressOnDisplay("alt+f s"); }, ""},
    {"CtrlS", [](EndToEndProgram& program) { program.PressOnDisplay("ctrl+s"); }, ""},
    {"ProjectWindowCloseBox",
     [](EndToEndProgram& program) {
         QMdiSubWindow* window = program.Window().MdiArea()->activeSubWindow();
         if (!window) return ADD_FAILURE() << "no project window";
         ClickCloseBoxOnDisplay(*window);
     },
     "Process And Save crosstable (WebPage 1)?"},
    {"FileClose", [](EndToEndProgram& program) { program.PressOnDisplay("alt+f c"); },
     "Process And Save crosstable (WebPage 1)?"},
    {"Exit",
     [](EndToEndProgram& program) {
         const std::optional<ShownWindow> shown = SettledWindow(program.Window().winId());
         if (!shown) return ADD_FAILURE() << "the main window was not framed";
         DisplayUser::ClickCloseBox(*shown);
     },
     "Process and save club.htm?", false},
};

class RefusedSave : public EndToEndRoad, public ::testing::WithParamInterface<SaveRoad> {};

}  // namespace

// A changed project whose page stylesheet in the CSS folder the user may not
// write: on every road that processes and saves it (Save, and
// Yes to the question at its window's close and at the exit) the save ends in
// the one box that names the file, with no second box for it, no further
// question and no run; the project stays open with its change, and so does
// the program.
TEST_P(RefusedSave, EndsInItsOneBoxAndLosesNothing) {
    const SaveRoad& road = GetParam();
    EndToEndProgram& program = FirstRun();
    ASSERT_FALSE(HasFailure());
    const std::string key = road.crosstable ? "crosstable" : "normal";
    NewPageOfWholeFile(program, road.crosstable ? std::vector<std::string>{key, "classic.css"}
                                                : std::vector<std::string>{key});
    ASSERT_TRUE(cWebPages && cWebPages->Count() == 1) << "no project was made";
    ASSERT_FALSE(HasFailure());
    // The first preview writes the stylesheet; the user closes the preview.
    PreviewAndCloseIt(program);
    ASSERT_FALSE(HasFailure());
    const std::string sheet = cssDir + "/" + key + ".css";
    ASSERT_TRUE(fs::exists(sheet));
    DressRule("BODY", "15", "pt");
    ASSERT_FALSE(cWebPages->Item(1).Saved()) << "the project was not changed";
    fs::permissions(sheet, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::string before = ReadBytes(sheet);
    const size_t runs = StandinCalls(work / "bin").size();

    frmMain& main = program.Window();
    QPointer<QMdiSubWindow> window = main.MdiArea()->activeSubWindow();
    ASSERT_TRUE(window);
    const std::string question = road.question;
    const size_t boxes = platform_->boxes.size();
    if (!question.empty()) platform_->ExpectBox(question, MsgResult::Yes);
    platform_->ExpectBox("Error Copying File");
    road.give(program);
    // The scripted boxes wait for nobody: the whole command runs in the
    // event that brings its first box.
    ASSERT_TRUE(PumpUntil([&] { return platform_->boxes.size() > boxes; }, 60)) << "no box";
    EXPECT_EQ("", platform_->Pending()) << "asked " << BoxesShownSince(platform_->boxes, boxes);
    ASSERT_EQ(boxes + (question.empty() ? 1 : 2), platform_->boxes.size()) << BoxesShownSince(platform_->boxes, boxes);
    EXPECT_TRUE(Contains(platform_->boxes.back().text, sheet) &&
                Contains(platform_->boxes.back().text, "Permission denied"))
        << platform_->boxes.back().text;
    EXPECT_EQ(runs, StandinCalls(work / "bin").size()) << "the converter ran";
    EXPECT_EQ(before, ReadBytes(sheet));

    EXPECT_FALSE(program.Ended()) << "the program ended";
    ASSERT_TRUE(cWebPages && cWebPages->Count() == 1) << "the project was closed";
    EXPECT_FALSE(cWebPages->Item(1).Saved()) << "the project's change was dropped";
    EXPECT_TRUE(window && main.MdiArea()->subWindowList().contains(window.data())) << "its window was closed";
    EXPECT_FALSE(bAppClosing);
    platform_->GiveUp();
}

INSTANTIATE_TEST_SUITE_P(Roads, RefusedSave, ::testing::ValuesIn(kRoads),
                         [](const auto& info) { return std::string(info.param.name); });

#include "EndToEndRoad.h"

#include "Standin.h"
#include "core/SharedState.h"
#include "main/frmMain.h"
#include "project/ProjectRoad.h"
#include "project/WebPages.h"
#include "styles/Layouts.h"

#include <QKeySequence>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>

#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::string Titles(const std::vector<EndToEndPlatform::Box>& boxes, size_t from) {
    std::string titles;
    for (size_t i = from; i < boxes.size(); ++i) titles += "\"" + boxes[i].title + "\" (" + boxes[i].text + ") ";
    return titles;
}

QMdiSubWindow* WindowOf(frmMain& main, const QString& style) {
    for (QMdiSubWindow* sub : main.MdiArea()->subWindowList())
        if (sub->windowTitle().startsWith(style + " (")) return sub;
    return nullptr;
}

// Answers the project paths dialog with these folders.
std::function<void(QWidget&)> Folders(const std::string& html, const std::string& css) {
    return [html, css](QWidget& d) {
        ControlOf<QLineEdit>(d, "txtPathHtml").setText(QString::fromStdString(html));
        ControlOf<QLineEdit>(d, "txtPathCss").setText(QString::fromStdString(css));
        Click(d, "cmdOK");
    };
}

// A command given in the normal project's window, with what it asks.
struct CommandRoad {
    const char* name;
    const char* keys;          // on the X server, the main window active
    bool saveStyleFirst;       // Styles > Save Style before the keys
    std::vector<std::pair<const char*, MsgResult>> boxes;   // the questions, in their order
};

const CommandRoad kCommands[] = {
    {"Save", "ctrl+s", false, {{"Replace Page Stylesheet?", MsgResult::Yes}, {"Save normal?", MsgResult::Yes}}},
    {"SaveAfterSaveStyle", "ctrl+s", true,
     {{"Replace Page Stylesheet?", MsgResult::Yes}, {"Save normal?", MsgResult::Yes}}},
    {"Preview", "F2", false, {{"Replace Page Stylesheet?", MsgResult::Yes}}},
};

void PrintTo(const CommandRoad& road, std::ostream* out) { *out << road.name; }

class CommandKeepsItsProject : public EndToEndRoad, public ::testing::WithParamInterface<CommandRoad> {};

}  // namespace

// Three projects open: A on the crosstable style, B on the overview style, C
// on the normal style with its CSS folder a link to the program's Resource
// folder; the user works in C only. Whatever window the MDI area activates
// while the command runs (here A's, while the converter works, as a box, the
// converter's wait or the preview coming and going may make it), the command
// acts on C from its first step to its last question: the run, every
// question and every file written are C's, and C's window is the active one
// when it ends.
TEST_P(CommandKeepsItsProject, FromItsFirstStepToItsLastQuestion) {
    const CommandRoad& road = GetParam();
    EndToEndProgram& program = FirstRun();
    ASSERT_FALSE(HasFailure());
    const std::string a = work / "a", b = work / "b", c = work / "c";
    for (const std::string& folder : {a, b, c}) fs::create_directories(folder);
    fs::create_directories(a + "/css");
    fs::create_directories(b + "/css");
    fs::create_directory_symlink(app / "Resource", c + "/css");
    NewPageOfWholeFile(program, {"crosstable", "classic.css"}, MsgResult::No, Folders(a, a + "/css"));
    ASSERT_FALSE(HasFailure());
    NewPageOfWholeFile(program, {"overview"}, MsgResult::No, Folders(b, b + "/css"));
    ASSERT_FALSE(HasFailure());
    NewPageOfWholeFile(program, {"normal"}, MsgResult::No, Folders(c, c + "/css"));
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(cWebPages && cWebPages->Count() == 3) << "the projects were not made";

    frmMain& main = program.Window();
    QPointer<QMdiSubWindow> windowA = WindowOf(main, "crosstable"), windowC = WindowOf(main, "normal");
    ASSERT_TRUE(windowA && windowC);
    ASSERT_TRUE(PumpUntil([&] { return main.MdiArea()->activeSubWindow() == windowC && lal == 3; }, 60))
        << "C is not the active project";
    const int page = lActivePage, style = lal;

    if (road.saveStyleFirst) {
        program.Command("mnuStyleSave").trigger();
        ASSERT_FALSE(HasFailure());
    }
    const std::string crossIni = ReadBytes(app / "Resource/crosstable.ini");
    const std::string catalogue = ReadBytes(app / "Resource/layouts.lst");
    const auto crossRecord = [](const std::string& list) {
        const size_t at = list.find("crosstable");
        return at == std::string::npos ? std::string() : list.substr(at, list.find('%', at) - at);
    };

    // While the converter runs for the command, the MDI area activates A's window.
    WriteBytes(work / "bin/standin.ctl", "delay 1500\n");
    const size_t runs = StandinCalls(work / "bin").size();
    bool strayActivation = false;
    QTimer stray;
    QObject::connect(&stray, &QTimer::timeout, [&] {
        if (strayActivation || StandinCalls(work / "bin").size() == runs || !windowA) return;
        strayActivation = true;
        main.MdiArea()->setActiveSubWindow(windowA);
    });
    stray.start(20);
    const size_t boxes = platform_->boxes.size();
    for (const auto& [title, answer] : road.boxes) platform_->ExpectBox(title, answer);
    program.PressOnDisplay(road.keys);
    ASSERT_TRUE(PumpUntil([&] { return platform_->Pending().empty(); }, 60))
        << "asked " << Titles(platform_->boxes, boxes) << "; still expected " << platform_->Pending();
    ASSERT_TRUE(PumpUntil([&] { return StandinCalls(work / "bin").size() > runs; }, 60)) << "no run";
    EXPECT_TRUE(strayActivation) << "A's window was not activated during the run";
    // The command has ended once its window is active again.
    EXPECT_TRUE(PumpUntil([&] { return main.MdiArea()->activeSubWindow() == windowC; }, 60))
        << "the active window is " << (main.MdiArea()->activeSubWindow()
                                           ? main.MdiArea()->activeSubWindow()->windowTitle().toStdString()
                                           : std::string("none"));
    stray.stop();
    Pump(300);

    EXPECT_EQ(page, lActivePage);
    EXPECT_EQ(style, lal);
    for (size_t i = boxes; i < platform_->boxes.size(); ++i)
        EXPECT_FALSE(Contains(platform_->boxes[i].title + platform_->boxes[i].text, "crosstable"))
            << platform_->boxes[i].title << ": " << platform_->boxes[i].text;
    const auto calls = StandinCalls(work / "bin");
    ASSERT_EQ(runs + 1, calls.size());
    EXPECT_EQ((std::vector<std::string>{pgn, app / "Resource/normal.ini", "-x"}), calls.back());
    EXPECT_TRUE(fs::exists(c + "/club.htm")) << "C's page was not published";
    EXPECT_FALSE(fs::exists(a + "/club.htm")) << "A's page was made";
    EXPECT_EQ(crossIni, ReadBytes(app / "Resource/crosstable.ini"));
    EXPECT_EQ(crossRecord(catalogue), crossRecord(ReadBytes(app / "Resource/layouts.lst")));
    platform_->GiveUp();
}

INSTANTIATE_TEST_SUITE_P(Commands, CommandKeepsItsProject, ::testing::ValuesIn(kCommands),
                         [](const auto& info) { return std::string(info.param.name); });

// A crosstable project whose page stylesheet in the CSS folder the user may
// not write: File > Save gives the one refusal box and stops, with no second
// box for the same file, no style question and no run.
TEST_F(EndToEndRoad, SaveRefusedByTheStylesheetStopsAtItsBox) {
    EndToEndProgram& program = FirstRun();
    ASSERT_FALSE(HasFailure());
    NewPageOfWholeFile(program, {"crosstable", "classic.css"});
    ASSERT_TRUE(cWebPages && cWebPages->Count() == 1) << "no project was made";
    ASSERT_FALSE(HasFailure());
    program.Press(QKeySequence(Qt::Key_F2));
    const std::string sheet = cssDir + "/crosstable.css";
    ASSERT_TRUE(fs::exists(sheet));
    fs::permissions(sheet, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::string before = ReadBytes(sheet);
    const size_t runs = StandinCalls(work / "bin").size();

    const size_t boxes = platform_->boxes.size();
    platform_->ExpectBox("Error Copying File");
    program.PressOnDisplay("ctrl+s");
    // The scripted boxes wait for nobody: the whole command runs in the
    // event that brings its first box.
    ASSERT_TRUE(PumpUntil([&] { return platform_->boxes.size() > boxes; }, 60)) << "no box";
    ASSERT_EQ(boxes + 1, platform_->boxes.size()) << Titles(platform_->boxes, boxes);
    EXPECT_TRUE(Contains(platform_->boxes.back().text, sheet) &&
                Contains(platform_->boxes.back().text, "Permission denied"))
        << platform_->boxes.back().text;
    EXPECT_EQ(runs, StandinCalls(work / "bin").size()) << "the converter ran";
    EXPECT_EQ(before, ReadBytes(sheet));
    platform_->GiveUp();
}

#include "DisplayUser.h"
#include "EndToEndRoad.h"

#include "Standin.h"
#include "core/SharedState.h"
#include "main/frmHtmPreview.h"
#include "main/frmMain.h"
#include "project/ProjectRoad.h"
#include "project/WebPages.h"
#include "styles/Layouts.h"

#include <QApplication>
#include <QDialog>
#include <QKeySequence>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>

#include <deque>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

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

// The test platform, except that the boxes handed to Show come up for real,
// as the program shows them, and the user answers each with keys on the X
// server once the window manager has made it the active window.
class BoxesOnTheDisplay : public EndToEndPlatform {
public:
    using EndToEndPlatform::EndToEndPlatform;
    ~BoxesOnTheDisplay() override {
        for (const auto& [title, keys] : shown_) ADD_FAILURE() << "the box \"" << title << "\" never came";
    }

    void Show(const std::string& title, const std::string& keys) { shown_.emplace_back(title, keys); }

    MsgResult ShowMsgBox(const std::string& text, MsgButtons buttons, MsgIcon icon, const std::string& title,
                         int defaultButton) override {
        // Recorded and checked against the script as every box.
        const MsgResult scripted = EndToEndPlatform::ShowMsgBox(text, buttons, icon, title, defaultButton);
        if (shown_.empty() || shown_.front().first != title) return scripted;
        const std::string keys = shown_.front().second;
        shown_.pop_front();
        QTimer::singleShot(0, [title, keys] { Answer(title, keys); });
        const MsgResult answer = QtPlatform::ShowMsgBox(text, buttons, icon, title, defaultButton);
        EXPECT_EQ(int(scripted), int(answer)) << "the answer to \"" << title << "\"";
        return answer;
    }

private:
    static void Answer(const std::string& title, const std::string& keys) {
        QPointer<QWidget> box = QApplication::activeModalWidget();
        if (!box || box->windowTitle().toStdString() != title) {
            ADD_FAILURE() << "the box in front is not \"" << title << "\"";
        } else if (!PumpUntil([&] { return !box || QApplication::activeWindow() == box; }, 60)) {
            ADD_FAILURE() << "the window manager did not activate \"" << title << "\"";
        } else {
            DisplayUser::Keys(keys);
            if (PumpUntil([&] { return !box || !box->isVisible(); }, 60)) return;
            ADD_FAILURE() << keys << " did not answer \"" << title << "\"";
        }
        // A box the road cannot go on with is ended, so that the test does not hang.
        if (auto* dialog = qobject_cast<QDialog*>(box.data()); dialog && dialog->isVisible()) dialog->done(0);
    }

    std::deque<std::pair<std::string, std::string>> shown_;
};

// A question of the command; with keys it comes up on the display and the
// user answers it with them, else the script answers it.
struct Question {
    const char* title;
    MsgResult answer;
    const char* keys = nullptr;
};

// A command given in the normal project's window, with what it asks.
struct CommandRoad {
    const char* name;
    const char* keys;          // on the X server, the main window active
    bool saveStyleFirst;       // Styles > Save Style before the keys
    std::vector<Question> boxes;   // the questions, in their order
    // While the converter runs, the MDI area activates A's window. (A close
    // box clicked then is not taken: the converter's wait lets no window close.)
    bool strayActivation = true;
    const char* converter = "";    // what the converter is told to do besides its delay
    bool publishes = true;         // the run ends with C's page published
    bool previewClosedFirst = false;   // F2 first, and its preview closed by its close box
};

const CommandRoad kCommands[] = {
    {"Save", "ctrl+s", false, {{"Replace Page Stylesheet?", MsgResult::Yes}, {"Save normal?", MsgResult::Yes}}},
    {"SaveAfterSaveStyle", "ctrl+s", true,
     {{"Replace Page Stylesheet?", MsgResult::Yes}, {"Save normal?", MsgResult::Yes}}},
    {"Preview", "F2", false, {{"Replace Page Stylesheet?", MsgResult::Yes}}},
    {"SaveAnsweredOnTheDisplay", "ctrl+s", false,
     {{"Replace Page Stylesheet?", MsgResult::Yes, "alt+y"}, {"Save normal?", MsgResult::Yes, "alt+y"}},
     false},
    {"SaveWithTheConverterErrorOnTheDisplay", "ctrl+s", false,
     {{"Replace Page Stylesheet?", MsgResult::Yes, "alt+y"},
      {"Conversion Error", MsgResult::OK, "Return"},
      {"Save normal?", MsgResult::Yes, "alt+y"}},
     false, "fail\n", false},
    {"PreviewWithTheConverterErrorOnTheDisplay", "F2", false,
     {{"Replace Page Stylesheet?", MsgResult::Yes, "alt+y"}, {"Conversion Error", MsgResult::OK, "Return"}},
     false, "fail\n", false},
    // After its first preview a project's Save asks nothing about replacing.
    {"SaveAfterThePreviewIsClosed", "ctrl+s", false, {{"Save normal?", MsgResult::Yes, "alt+y"}},
     false, "", true, true},
};

void PrintTo(const CommandRoad& road, std::ostream* out) { *out << road.name; }

class CommandKeepsItsProject : public EndToEndRoad, public ::testing::WithParamInterface<CommandRoad> {
protected:
    EndToEndProgram& FirstRunWithBoxesOnTheDisplay() {
        auto platform = std::make_unique<BoxesOnTheDisplay>(app.Path());
        display = platform.get();
        return FirstRun(std::move(platform));
    }

    BoxesOnTheDisplay* display = nullptr;
};

}  // namespace

// Three projects open: A on the crosstable style, B on the overview style, C
// on the normal style with its CSS folder a link to the program's Resource
// folder; the user works in C only. Whatever window the MDI area activates
// while the command runs (A's, while the converter works, as a box, the
// converter's wait or the preview coming and going may make it; the boxes
// shown and answered on the display; the preview closed by its close box just
// before), the
// command acts on C from its first step to its last question: the run, every
// question and every file written are C's, and C's window is the active one
// when it ends.
TEST_P(CommandKeepsItsProject, FromItsFirstStepToItsLastQuestion) {
    const CommandRoad& road = GetParam();
    EndToEndProgram& program = FirstRunWithBoxesOnTheDisplay();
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
    // The preview the user closes before the command shows C's page.
    if (road.previewClosedFirst) {
        platform_->ExpectBox("Replace Page Stylesheet?", MsgResult::Yes);
        program.PressOnDisplay("F2");
        const auto shown = [] { return frmHtmPreview::PreviewLoaded() && frmHtmPreview::PreviewLoaded()->isVisible(); };
        ASSERT_TRUE(PumpUntil(shown, 60)) << "no preview";
        QPointer<frmHtmPreview> preview = frmHtmPreview::PreviewLoaded();
        const std::optional<ShownWindow> frame = SettledWindow(preview->winId(), 60);
        ASSERT_TRUE(frame) << "the preview was never framed";
        DisplayUser::ClickCloseBox(*frame);
        ASSERT_TRUE(PumpUntil([&] { return !preview || !preview->isVisible(); }, 60)) << "the preview stayed";
        ASSERT_EQ("", platform_->Pending());
        EXPECT_TRUE(PumpUntil([&] { return main.MdiArea()->activeSubWindow() == windowC; }, 60))
            << "closing the preview left C's window";
        EXPECT_EQ(page, lActivePage);
        EXPECT_EQ(style, lal);
    }
    const std::string crossIni = ReadBytes(app / "Resource/crosstable.ini");
    const std::string overviewIni = ReadBytes(app / "Resource/overview.ini");
    const std::string catalogue = ReadBytes(app / "Resource/layouts.lst");
    const auto record = [](const std::string& list, const std::string& key) {
        const size_t at = list.find(key);
        return at == std::string::npos ? std::string() : list.substr(at, list.find('%', at) - at);
    };

    // While the converter runs for the command, the MDI area may activate A's window.
    WriteBytes(work / "bin/standin.ctl", std::string("delay 1500\n") + road.converter);
    const size_t runs = StandinCalls(work / "bin").size();
    bool happened = false;
    QTimer stray;
    QObject::connect(&stray, &QTimer::timeout, [&] {
        if (!road.strayActivation || happened || StandinCalls(work / "bin").size() == runs) return;
        happened = true;
        if (windowA) main.MdiArea()->setActiveSubWindow(windowA);
    });
    stray.start(20);
    const size_t boxes = platform_->boxes.size();
    for (const Question& question : road.boxes) {
        platform_->ExpectBox(question.title, question.answer);
        if (question.keys) display->Show(question.title, question.keys);
    }
    program.PressOnDisplay(road.keys);
    ASSERT_TRUE(PumpUntil([&] { return platform_->Pending().empty(); }, 60))
        << "asked " << BoxesShownSince(platform_->boxes, boxes) << "; still expected " << platform_->Pending();
    ASSERT_TRUE(PumpUntil([&] { return StandinCalls(work / "bin").size() > runs; }, 60)) << "no run";
    if (road.strayActivation) {
        EXPECT_TRUE(happened) << "A's window was not activated during the run";
    }
    // The command has ended once its window is active again.
    EXPECT_TRUE(PumpUntil([&] { return main.MdiArea()->activeSubWindow() == windowC; }, 60))
        << "the active window is " << (main.MdiArea()->activeSubWindow()
                                           ? main.MdiArea()->activeSubWindow()->windowTitle().toStdString()
                                           : std::string("none"));
    stray.stop();
    Pump(300);

    EXPECT_EQ(page, lActivePage);
    EXPECT_EQ(style, lal);
    EXPECT_EQ(boxes + road.boxes.size(), platform_->boxes.size()) << BoxesShownSince(platform_->boxes, boxes);
    for (size_t i = boxes; i < platform_->boxes.size(); ++i)
        for (const char* other : {"crosstable", "overview"})
            EXPECT_FALSE(Contains(platform_->boxes[i].title + platform_->boxes[i].text, other))
                << platform_->boxes[i].title << ": " << platform_->boxes[i].text;
    const auto calls = StandinCalls(work / "bin");
    ASSERT_EQ(runs + 1, calls.size());
    EXPECT_EQ((std::vector<std::string>{pgn, app / "Resource/normal.ini", "-x"}), calls.back());
    if (road.publishes) {
        EXPECT_TRUE(fs::exists(c + "/club.htm")) << "C's page was not published";
    }
    for (const std::string& other : {a, b}) EXPECT_FALSE(fs::exists(other + "/club.htm")) << other;
    EXPECT_EQ(crossIni, ReadBytes(app / "Resource/crosstable.ini"));
    EXPECT_EQ(overviewIni, ReadBytes(app / "Resource/overview.ini"));
    const std::string list = ReadBytes(app / "Resource/layouts.lst");
    for (const char* key : {"crosstable", "overview"}) EXPECT_EQ(record(catalogue, key), record(list, key)) << key;
    platform_->GiveUp();
}

INSTANTIATE_TEST_SUITE_P(Commands, CommandKeepsItsProject, ::testing::ValuesIn(kCommands),
                         [](const auto& info) { return std::string(info.param.name); });

#include "EndToEndRoad.h"

#include "core/SharedState.h"
#include "project/WebPages.h"

#include <QKeySequence>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace fs = std::filesystem;

namespace {

// What the killed run is told by the test that starts it.
const char* const kRoadVariable = "KORDANE_KILLED_ROAD";
const char* const kAppVariable = "KORDANE_KILLED_APP";
const char* const kWorkVariable = "KORDANE_KILLED_WORK";

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The test platform, except that the process is killed (SIGKILL) when the
// box with the title killAt comes up, as a user's kill while it shows.
class KillingPlatform : public EndToEndPlatform {
public:
    using EndToEndPlatform::EndToEndPlatform;
    MsgResult ShowMsgBox(const std::string& text, MsgButtons buttons, MsgIcon icon, const std::string& title,
                         int defaultButton) override {
        // A road that went wrong ends as a failure instead, for the test to tell.
        if (!killAt.empty() && title == killAt && !::testing::Test::HasFailure()) beforeKill();
        return EndToEndPlatform::ShowMsgBox(text, buttons, icon, title, defaultButton);
    }
    std::string killAt;
    std::function<void()> beforeKill;
};

}  // namespace

// A run of the program killed in the middle of a project, and the next start.
class KilledRun : public EndToEndRoad {
protected:
    // Runs the road in a program of its own on the same display, which ends
    // killed; "" when it did, otherwise how it ended.
    std::string RunKilled(const std::string& road) {
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) env.push_back(*e);
        env.push_back(std::string(kRoadVariable) + "=" + road);
        env.push_back(std::string(kAppVariable) + "=" + app.Path());
        env.push_back(std::string(kWorkVariable) + "=" + work.Path());
        std::vector<char*> envp;
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        std::string self = fs::read_symlink("/proc/self/exe").string();
        std::string filter = "--gtest_filter=KilledRun.RoadToTheKill";
        char* argv[] = {self.data(), filter.data(), nullptr};
        pid_t pid = 0;
        if (posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv, envp.data()) != 0) return "not started";
        int status = 0;
        for (int waited = 0; waitpid(pid, &status, WNOHANG) == 0; ++waited) {
            if (waited > 1800) {
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                return "the road took longer than three minutes";
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return "";
        return WIFEXITED(status) ? "the road ended by itself with status " + std::to_string(WEXITSTATUS(status))
                                 : "the road ended by signal " + std::to_string(WTERMSIG(status));
    }

    // The program killed at once, leaving the files as they are; the
    // killed run removes its own temporary folders first.
    void Kill() {
        std::error_code ec;
        fs::remove_all(ownApp, ec);
        fs::remove_all(ownWork, ec);
        fs::remove_all(Variable("XDG_CONFIG_HOME"), ec);
        raise(SIGKILL);
    }

    std::string ownApp, ownWork;
};

// Killed (SIGKILL) while "Do you want to save changes to the style normal?"
// shows after File > Save, right after a preview with a separate JavaScript
// file, and after a project saved at File > Close and a New Webpage on its
// style: each time the next start puts the shipped "normal" style's files in
// Resource/ back to what they were last saved as, byte for byte, and leaves
// no backup.
TEST_F(KilledRun, NextStartPutsTheStyleBackAsLastSaved) {
    if (!Variable(kRoadVariable).empty()) GTEST_SKIP() << "the killed run itself";
    FirstRun();
    ASSERT_TRUE(EndProgram());
    const std::string ini = app / "Resource/normal.ini", css = app / "Resource/normal.css";
    const struct Road {
        const char* name;
        std::string killedWith;   // what the kill left in Resource/ unsaved
        const std::string& file;
    } roads[] = {
        {"question", "#ff0000", css},
        {"preview", "jsfile = on", ini},
        {"closed", "jsfile = on", ini},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        fs::remove_all(htmlDir);
        fs::create_directories(cssDir);
        fs::remove_all(work / "saved");
        std::string savedIni = ReadBytes(ini), savedCss = ReadBytes(css);

        ASSERT_EQ("", RunKilled(road.name));
        // The road may have saved the style before the kill.
        if (fs::exists(work / "saved")) {
            savedIni = ReadBytes(work / "saved/normal.ini");
            savedCss = ReadBytes(work / "saved/normal.css");
        }
        std::string left = ReadBytes(road.file);
        std::transform(left.begin(), left.end(), left.begin(), [](unsigned char c) { return std::tolower(c); });
        ASSERT_NE(left.find(road.killedWith), std::string::npos) << left;

        ResetSharedState();
        ASSERT_TRUE(StartProgram().Start());
        EXPECT_EQ(savedIni, ReadBytes(ini));
        EXPECT_EQ(savedCss, ReadBytes(css));
        for (const auto& entry : fs::directory_iterator(app / "Resource"))
            for (const char* backup : {".bni", ".bcs"})
                EXPECT_NE(backup, entry.path().extension().string()) << entry.path();
        EXPECT_TRUE(EndProgram());
    }
}

// The killed run of the test above, started by it in a process of its own.
TEST_F(KilledRun, RoadToTheKill) {
    const std::string road = Variable(kRoadVariable);
    if (road.empty()) GTEST_SKIP() << "run only by NextStartPutsTheStyleBackAsLastSaved";
    ownApp = app.Path();
    ownWork = work.Path();
    const std::string appPath = Variable(kAppVariable), workPath = Variable(kWorkVariable);
    pgnDir = workPath + "/pgn";
    pgn = pgnDir + "/club.pgn";
    htmlDir = workPath + "/html";
    cssDir = htmlDir + "/css";

    auto killing = std::make_unique<KillingPlatform>(appPath);
    KillingPlatform& platform = *killing;
    platform.beforeKill = [this] { Kill(); };
    platform_ = std::move(killing);
    program_ = std::make_unique<EndToEndProgram>(*platform_);
    EndToEndProgram& program = *program_;
    ASSERT_TRUE(program.Start());
    NewPageOfWholeFile(program, {"normal"});
    ASSERT_FALSE(HasFailure());

    if (road == "question") {
        // Saved once with Yes: that is the style as last saved.
        DressRule("BODY", "15", "pt");
        platform.ExpectBox("Save normal?", MsgResult::Yes);
        program.Press(QKeySequence("Ctrl+S"));
        ASSERT_EQ("", platform.Pending());
        fs::create_directories(workPath + "/saved");
        for (const char* file : {"normal.ini", "normal.css"})
            fs::copy_file(appPath + "/Resource/" + file, workPath + "/saved/" + file);
        // Red, saved with the page, and killed at the style's question.
        DressRule("BODY", "15", "pt", "#FF0000");
        platform.ExpectBox("Replace Page Stylesheet?", MsgResult::Yes);
        platform.ExpectBox("Replace?", MsgResult::Yes);   // the page of the first save
        platform.killAt = "Save normal?";
        platform.ExpectBox("Save normal?", MsgResult::No);
        program.Press(QKeySequence("Ctrl+S"));
    } else {
        EndToEndDialogs dialogs;
        dialogs.When("frmVarious", [](QWidget& d) {
            Click(d, "chkTechnical_0");   // Put JavaScript in separate file
            Click(d, "cmdOK");
        });
        program.Command("mnuPageTechnical").trigger();
        ASSERT_TRUE(dialogs.Done()) << dialogs.Pending();
        if (road == "closed") {
            // Saved with the project as it closes, which asks nothing about the style.
            platform.ExpectBox("Process And Save normal (WebPage 1)?", MsgResult::Yes);
            program.Command("mnuFileClose").trigger();
            ASSERT_TRUE(PumpUntil([] { return cWebPages->Count() == 0; }, 60));
            ASSERT_EQ("", platform.Pending());
            fs::create_directories(workPath + "/saved");
            for (const char* file : {"normal.ini", "normal.css"})
                fs::copy_file(appPath + "/Resource/" + file, workPath + "/saved/" + file);
            NewPageOfWholeFile(program, {"normal"});
            for (const char* file : {"normal.ini", "normal.css"})
                EXPECT_EQ(ReadBytes(workPath + "/saved/" + file), ReadBytes(appPath + "/Resource/" + file))
                    << file << " after a New Webpage on the style";
        } else {
            program.Press(QKeySequence(Qt::Key_F2));
        }
        ASSERT_EQ("", platform.Pending());
        if (!HasFailure()) Kill();
    }
    ADD_FAILURE() << "the road went on past its kill";
}

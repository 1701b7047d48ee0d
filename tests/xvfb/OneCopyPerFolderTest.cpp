#include "BuiltProgram.h"
#include "DisplayUser.h"
#include "Standin.h"
#include "TestAppFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;
using namespace DisplayUser;

namespace {

// Every file under folder with its bytes and time of last change.
std::map<std::string, std::pair<std::string, fs::file_time_type>> Files(const std::string& folder) {
    std::map<std::string, std::pair<std::string, fs::file_time_type>> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) files[entry.path().string()] = {ReadBytes(entry.path()), entry.last_write_time()};
    return files;
}

// The program's copy in app, started as a second copy with the given
// per-user settings folder and runner; 0 when it could not be started.
pid_t StartSecondCopy(const TestAppFolder& app, const std::string& settings, std::vector<std::string> runner) {
    std::vector<std::string> env = {"XDG_CONFIG_HOME=" + settings};
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("XDG_CONFIG_HOME=", 0) != 0) env.push_back(*e);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    runner.push_back(app / "kordane");
    std::vector<char*> argv;
    for (std::string& word : runner) argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    return posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) == 0 ? pid : 0;
}

// How the process ended within seconds; "" when it ended by itself with status 0.
std::string Ended(pid_t pid, int seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            return "it did not end";
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return "";
    return WIFEXITED(status) ? "it ended with status " + std::to_string(WEXITSTATUS(status))
                             : "it ended by signal " + std::to_string(WTERMSIG(status));
}

// Runs the program held to the permission bits as any user is, also when the
// tests run as root (root reads and writes past them): the capabilities that
// override them are dropped for good in the started program only. The same
// user keeps the display, the settings and the files.
std::vector<std::string> HeldToPermissions() {
    if (geteuid() != 0) return {};
    return {"setpriv", "--inh-caps=-all", "--bounding-set=-dac_override,-dac_read_search,-fowner", "--"};
}

// An application folder as the test finds it before the first start, with
// a folder outside it where nothing may be made.
struct Folder {
    const char* name;
    std::function<void(const TestAppFolder& app, const std::string& outside)> make;
};

std::string FolderName(const ::testing::TestParamInfo<Folder>& info) { return info.param.name; }
void PrintTo(const Folder& folder, std::ostream* out) { *out << folder.name; }

}  // namespace

class OneCopyPerFolder : public ::testing::TestWithParam<Folder> {};

INSTANTIATE_TEST_SUITE_P(
    Folders, OneCopyPerFolder,
    ::testing::Values(
        Folder{"WhereTheLockFileCanBeMade", [](const TestAppFolder&, const std::string&) {}},
        // A lock file that the user may not read or write.
        Folder{"WhoseLockFileCannotBeOpened",
               [](const TestAppFolder& app, const std::string&) {
                   WriteBytes(app / "kordane.lock", "");
                   fs::permissions(app / "kordane.lock", fs::perms::none);
               }},
        // No lock file can be made: the program is put in first, as an
        // installer leaves it.
        Folder{"ThatIsReadOnly",
               [](const TestAppFolder& app, const std::string&) {
                   CopyBuiltProgramTo(app);
                   fs::permissions(app.Path(), fs::perms::owner_read | fs::perms::owner_exec |
                                                   fs::perms::group_read | fs::perms::group_exec |
                                                   fs::perms::others_read | fs::perms::others_exec);
               }},
        // Opened for reading, a fifo waits for a writer that never comes.
        Folder{"WhoseLockFileIsAFifoThatMayOnlyBeRead",
               [](const TestAppFolder& app, const std::string&) {
                   ASSERT_EQ(mkfifo((app / "kordane.lock").c_str(), 0444), 0);
               }},
        Folder{"WhoseLockFileLinksToAFileNotThere",
               [](const TestAppFolder& app, const std::string& outside) {
                   fs::create_symlink(outside + "/kordane.lock", app / "kordane.lock");
               }}),
    FolderName);

// One running copy owns an application folder, whatever its lock file and
// whether one can be made there, and makes nothing outside it. A second start on it, while the first has a
// project's backup of the style beside the unsaved file, shows one box and
// ends when it is answered, leaving every file of the folder as it was; after
// the first copy is killed, the next start runs.
TEST_P(OneCopyPerFolder, ASecondStartSaysSoAndEndsWithoutTouchingAFile) {
    TestAppFolder app;
    TempDir work, settings, outside;
    WriteBytes(app / "Resource/kordane.cfg", "sPathVantrel=" + CopyStandinTo(work.Path()) + "\r\n");
    const std::string ini = app / "Resource/normal.ini";
    GetParam().make(app, outside.Path());
    // Writable again at the end, so that it can be removed.
    struct Writable {
        std::string folder;
        ~Writable() { fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add); }
    } writable{app.Path()};
    ProgramStart start;
    start.settings = settings.Path();
    start.runner = HeldToPermissions();

    const std::string problem = BuiltProgramShowsWindow(app, "Kordane", 60, [&]() -> std::string {
        std::optional<WId> main = WaitShown("Kordane");
        if (!main || !Settled(*main)) return "the first copy's main window did not settle";
        // As an open project leaves it: the style's backup beside a changed file.
        fs::permissions(ini, fs::perms::owner_write, fs::perm_options::add);
        WriteBytes(app / "Resource/normal.bni", ReadBytes(ini));
        WriteBytes(ini, ReadBytes(ini) + "jsfile = on\r\n");
        const auto before = Files(app.Path());

        const pid_t second = StartSecondCopy(app, settings.Path(), start.runner);
        if (second == 0) return "the second copy could not be started";
        std::optional<WId> box = WaitShown("Already Running", 30);
        if (!box) {
            kill(second, SIGKILL);
            waitpid(second, nullptr, 0);
            return "the second copy showed no box; shown: " + ShownTitles();
        }
        // It has no window of its own to be centred over: the box comes up in
        // the screen's middle (by its inside: no frame was known yet to allow for).
        const std::optional<ShownWindow> shown = Settled(*box);
        const QPoint off = shown ? shown->frame.center() - Screen().center() : QPoint();
        const int frameHeight = shown ? shown->frame.height() - shown->inside.height() : 0;
        const std::string place = !shown ? "the box did not settle"
                                  : std::abs(off.x()) > 2 || std::abs(off.y()) > frameHeight / 2 + 2
                                      ? "the box is off the screen's middle by " + std::to_string(off.x()) + "," +
                                            std::to_string(off.y())
                                      : "";
        Activate(*box);
        Keys("Return");
        if (std::string how = Ended(second, 30); !how.empty()) return "the second copy: " + how;
        if (!place.empty()) return place;
        if (Files(app.Path()) != before) return "the second copy changed a file of the folder";
        return "";
    }, start);
    ASSERT_EQ("", problem);

    // The first copy was killed at the end of the run above: nothing of it stops the next.
    EXPECT_EQ("", BuiltProgramShowsWindow(app, "Kordane", 60, [] {
                  return WaitShown("Kordane", 30) ? std::string() : "no main window was shown; shown: " + ShownTitles();
              }, start));
    EXPECT_TRUE(fs::is_empty(outside.Path())) << "a file was made outside the application folder";
}

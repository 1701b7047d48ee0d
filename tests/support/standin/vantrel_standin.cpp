// A small stand-in for the Vantrel converter, used as the converter executable
// by the tests of the converter run, the preview and the save. It is a test
// tool, not a converter: it writes simple pages under the names Kordane plans.
//
// Command line (always ending in "-x"):
//   settings -x                    game viewer page
//   pgn settings -x                every ordinary page kind
//   template pgn settings -x       magazine
//
// Files beside the executable (its folder is found through /proc/self/exe, so
// a copy of the executable in a test's own folder has its own set):
//   vanlog.txt    deleted at every start (unless "keep log"); written instead
//                 of pages when a run fails (unreadable settings, PGN or
//                 template file, or "fail").
//   standin.log   one line appended per call: the arguments after the program
//                 name, separated by tabs, ended by LF.
//   standin.ctl   optional control file, one command a line (LF or CR LF):
//                   fail              fail the run with a default log text
//                   fail <text>       fail the run; <text> (maybe empty) is the log
//                   delay <ms>        wait that long before doing anything else
//                   missing <name>    do not write the page or script <name>
//                   stop at <name>    write the files before <name>, then fail
//                                     with a log, as a converter that meets a
//                                     file it cannot write does
//                   signal <n>        end by signal n before writing anything
//                   exit <n>          end with exit status n, no log, no pages
//                   keep log          leave the log of an earlier run in place
//                   hang              the pages carry a script that never ends,
//                                     after their heading, before their games
//                   show pgn time     the pages tell the PGN file's modification
//                                     time (UTC), after their heading, as a
//                                     converter's "games of" line does
//                 A line may start with a call number ("2 fail"): it then holds
//                 only for that call, counted from 1 by the lines in standin.log.
//
// A page or script that cannot be written fails the run with a log naming it
// (the pages before it stay written).
//
// Settings read: htmltype, jsfile, crosslink, viewername, titletext,
// headerfile (a file beside the PGN file whose text opens each page's body,
// when it is there).
// Pages go to the PGN file's folder, a game viewer page to the settings file's
// folder. The files of a magazine run get a modification time at least one
// whole second after the newest file that was in that folder before the run.

#include "platform/Platform.h"
#include "project/Pgn.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <thread>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Control {
    bool fail = false;
    std::string failText = "The stand-in was asked to fail.";
    int delayMs = 0;
    int signal = 0;
    int exitStatus = -1;   // -1: none asked for
    bool keepLog = false;
    bool hang = false;
    bool showPgnTime = false;
    std::set<std::string> missing;
    std::string stopAt;
};

struct Game {
    std::string white;
    std::string black;
};

bool ReadFile(const fs::path& path, std::string& text) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream out;
    out << in.rdbuf();
    text = out.str();
    return true;
}

bool WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    return !out.fail();
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Settings lines are "key = value"; text values stand between double quotes.
// The first line of a key wins; keys compare without regard to case.
std::map<std::string, std::string> ParseSettings(const std::string& text) {
    std::map<std::string, std::string> settings;
    for (const std::string& line : Lines(text)) {
        size_t eq = line.find('=');
        if (eq == std::string::npos || line[0] == '%' || line[0] == '[') continue;
        std::string key = Lower(Trim(line.substr(0, eq)));
        std::string value = Trim(line.substr(eq + 1));
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        settings.emplace(key, value);
    }
    return settings;
}

// The stand-in answers no box: a fault in a PGN text is passed over, and
// the index holds the games it finds as Kordane's does after the same fault.
class QuietPlatform : public Platform {
public:
    MsgResult ShowMsgBox(const std::string&, MsgButtons, MsgIcon, const std::string&, int) override {
        return MsgResult::OK;
    }
    std::string InputBox(const std::string&, const std::string&, const std::string&) override { return ""; }
    FileDialogAnswer OpenFileDialog(const FileDialogRequest&) override { return {}; }
    FileDialogAnswer SaveFileDialog(const FileDialogRequest&) override { return {}; }
    std::optional<RgbColor> ChooseColor(RgbColor, std::array<RgbColor, 16>&) override { return std::nullopt; }
    std::vector<std::string> FontFamilies() override { return {}; }
    ProcessResult RunAndWait(const std::string&, const std::vector<std::string>&, int) override { return {}; }
    std::string ReadSetting(const std::string&, const std::string&, const std::string& value) override {
        return value;
    }
    void WriteSetting(const std::string&, const std::string&, const std::string&) override {}
    std::vector<AppWindow*> OpenWindows() override { return {}; }
    void SetBusyCursor(bool) override {}
    void ProcessEvents() override {}
    void SetCommandEnabled(const std::string&, bool) override {}
    bool CommandEnabled(const std::string&) override { return false; }
    void ShowMainWindow() override {}
    std::string AppPath() override { return ""; }
};

bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

// The value of the first tag pair named name among the tag pairs that open
// the game at from (its first "["), as the file has it; "" when none. Escape
// lines among them are passed over; a line ends at a CR or an LF.
std::string TagValue(const std::string& text, size_t from, size_t to, const std::string& name) {
    size_t i = from;
    while (i < to) {
        while (i < to && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        if (i < to && text[i] == '%' && IsLineEnd(text[i - 1])) {
            i = std::min(text.find_first_of("\r\n", i), to);
            continue;
        }
        if (i >= to || text[i] != '[') break;
        size_t quote = text.find('"', i);
        if (quote >= to) break;
        std::string value;
        size_t end = quote + 1;
        for (; end < to && text[end] != '"' && !IsLineEnd(text[end]); ++end) {
            if (text[end] == '\\' && end + 1 < to && (text[end + 1] == '"' || text[end + 1] == '\\')) ++end;
            value += text[end];
        }
        if (end >= to || text[end] != '"') break;
        if (Trim(text.substr(i + 1, quote - i - 1)) == name) return value;
        i = text.find(']', end);
        if (i >= to) break;
        ++i;
    }
    return "";
}

// The games as Kordane's own game index finds them, each with its players.
std::vector<Game> ReadGames(const std::string& text) {
    QuietPlatform quiet;
    SetPlatform(&quiet);
    const GameIndex index = BuildGameIndex(text);
    SetPlatform(nullptr);
    std::vector<Game> games;
    for (size_t g = 0; g < index.GameNumbers.size(); ++g) {
        const size_t from = static_cast<size_t>(index.FromPos[g] - 1);
        const size_t to = std::min(text.size(), static_cast<size_t>(index.ToPos[g]));
        games.push_back({TagValue(text, from, to, "White"), TagValue(text, from, to, "Black")});
    }
    return games;
}

std::string Escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else out += c;
    }
    return out;
}

// A file's modification time as "YYYY-MM-DD hh:mm:ss", UTC.
std::string FileTime(const fs::path& path) {
    std::error_code ec;
    const auto time = std::chrono::file_clock::to_sys(fs::last_write_time(path, ec));
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm utc{};
    char text[32] = "";
    if (!ec && gmtime_r(&seconds, &utc)) std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
    return text;
}

// pgnTime: the line telling the PGN file's time, "" for none.
std::string Page(const std::string& title, const std::string& name, const std::vector<Game>& games, bool hang,
                 const std::string& header, const std::string& pgnTime) {
    std::string html = "<html>\n<head><title>" + Escape(title) + "</title></head>\n<body>\n" + header + "<h1>" +
                       Escape(name) + "</h1>\n";
    if (!pgnTime.empty()) html += "<p>Games of " + pgnTime + "</p>\n";
    if (hang) html += "<script>while (true) {}</script>\n";
    html += "<ul>\n";
    // "?" stands for a player the game does not name, as in PGN.
    auto named = [](const std::string& name) { return name.empty() || name == "?" ? "?" : Escape(name); };
    for (const Game& g : games) html += "<li>" + named(g.white) + " - " + named(g.black) + "</li>\n";
    return html + "</ul>\n</body>\n</html>\n";
}

// Kordane names the script after the first page: the page name less its last
// three characters, followed by "js".
std::string ScriptName(const std::string& page) {
    return page.substr(0, page.size() >= 3 ? page.size() - 3 : 0) + "js";
}

// The page names Kordane plans for one PGN file (its stem and its games).
std::vector<std::string> PlanPages(const std::string& kind, const std::string& crossLink,
                                   const std::string& stem, size_t games) {
    std::vector<std::string> pages = {stem + ".htm"};
    auto gamePages = [&] {
        for (size_t i = 0; i < games; ++i) pages.push_back("g" + std::to_string(i) + ".htm");
    };
    if (kind == "frames") {
        pages.push_back(stem + "b.htm");
        pages.push_back(stem + "g.htm");
    } else if (kind == "iframe" || (kind == "muliframe" && games == 1)) {
        pages.push_back(stem + "g.htm");
    } else if (kind == "muliframe" || (kind == "batch" && crossLink == "on")) {
        gamePages();
    }
    return pages;
}

Control ReadControl(const fs::path& file, int call) {
    Control control;
    std::string text;
    if (!ReadFile(file, text)) return control;
    for (std::string line : Lines(text)) {
        size_t digits = 0;
        while (digits < line.size() && std::isdigit(static_cast<unsigned char>(line[digits]))) ++digits;
        if (digits > 0 && digits < line.size() && line[digits] == ' ') {
            if (std::stoi(line.substr(0, digits)) != call) continue;
            line = line.substr(digits + 1);
        }
        if (line == "fail") {
            control.fail = true;
        } else if (line.rfind("fail ", 0) == 0) {
            control.fail = true;
            control.failText = line.substr(5);
        } else if (line.rfind("delay ", 0) == 0) {
            control.delayMs = std::atoi(line.c_str() + 6);
        } else if (line.rfind("stop at ", 0) == 0) {
            control.stopAt = line.substr(8);
        } else if (line.rfind("missing ", 0) == 0) {
            control.missing.insert(line.substr(8));
        } else if (line.rfind("signal ", 0) == 0) {
            control.signal = std::atoi(line.c_str() + 7);
        } else if (line.rfind("exit ", 0) == 0) {
            control.exitStatus = std::atoi(line.c_str() + 5);
        } else if (line == "keep log") {
            control.keepLog = true;
        } else if (line == "hang") {
            control.hang = true;
        } else if (line == "show pgn time") {
            control.showPgnTime = true;
        }
    }
    return control;
}

// Appends this call to the log and answers its number, counted from 1.
int LogCall(const fs::path& log, int argc, char** argv) {
    std::string line;
    for (int i = 1; i < argc; ++i) line += (i > 1 ? "\t" : "") + std::string(argv[i]);
    std::ofstream(log, std::ios::binary | std::ios::app) << line << '\n';
    std::string text;
    ReadFile(log, text);
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// The newest modification time among the files of a folder, if it has any.
bool NewestFile(const fs::path& folder, fs::file_time_type& newest) {
    bool any = false;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (!entry.is_regular_file(ec)) continue;
        fs::file_time_type t = entry.last_write_time(ec);
        if (!any || t > newest) newest = t;
        any = true;
    }
    return any;
}

int Fail(const fs::path& vanlog, const std::string& text) {
    WriteFile(vanlog, text);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::error_code ec;
    fs::path home = fs::read_symlink("/proc/self/exe", ec).parent_path();
    fs::path vanlog = home / "vanlog.txt";
    int call = LogCall(home / "standin.log", argc, argv);
    Control control = ReadControl(home / "standin.ctl", call);
    if (!control.keepLog) fs::remove(vanlog, ec);
    if (control.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(control.delayMs));
    if (control.signal > 0) {
        // A crash as the converter could have one, without a core file.
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        prctl(PR_SET_DUMPABLE, 0);
        std::signal(control.signal, SIG_DFL);
        std::raise(control.signal);
    }
    if (control.exitStatus >= 0) return control.exitStatus;

    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() < 2 || args.size() > 4 || args.back() != "-x")
        return Fail(vanlog, "Usage: [template] [pgn file] settings file -x");
    args.pop_back();
    const bool viewer = args.size() == 1;
    const bool magazine = args.size() == 3;
    const fs::path settingsPath = args.back();

    if (control.fail) return Fail(vanlog, control.failText);
    std::string text;
    if (!ReadFile(settingsPath, text)) return Fail(vanlog, "Cannot read the settings file " + settingsPath.string());
    auto settings = ParseSettings(text);
    if (magazine && !ReadFile(args[0], text)) return Fail(vanlog, "Cannot read the template " + args[0]);

    fs::path folder;
    std::vector<std::string> pages;
    std::vector<Game> games;
    std::string header;
    std::string pgnTime;
    std::string title = settings["titletext"];
    if (viewer) {
        folder = settingsPath.parent_path();
        std::string name = settings["viewername"];
        pages.push_back(name.empty() ? settingsPath.stem().string() + ".htm" : name);
    } else {
        const fs::path pgnPath = args[args.size() - 2];
        if (!ReadFile(pgnPath, text))
            return Fail(vanlog, "Cannot read the PGN file " + pgnPath.string());
        games = ReadGames(text);
        if (control.showPgnTime) pgnTime = FileTime(pgnPath);
        folder = pgnPath.parent_path();
        if (!settings["headerfile"].empty()) ReadFile(folder / settings["headerfile"], header);
        std::string file = pgnPath.filename().string();
        std::string stem = file.substr(0, file.size() >= 4 ? file.size() - 4 : 0);
        pages = magazine ? std::vector<std::string>{stem + ".htm"}
                         : PlanPages(settings["htmltype"], settings["crosslink"], stem, games.size());
    }
    if (title.empty()) title = pages.front();

    fs::file_time_type stamp{};
    bool restamp = magazine && NewestFile(folder, stamp);
    if (restamp) {
        // One whole second after the newest file, or now when that is later.
        auto next = std::chrono::floor<std::chrono::seconds>(stamp) + std::chrono::seconds(1);
        stamp = std::max<fs::file_time_type>(next, fs::file_time_type::clock::now());
    }

    std::vector<std::pair<std::string, std::string>> files;
    for (const std::string& page : pages) files.emplace_back(page, Page(title, page, games, control.hang, header, pgnTime));
    if (Lower(settings["jsfile"]) == "on")
        files.emplace_back(ScriptName(pages.front()), "var standinPage = \"" + pages.front() + "\";\n");
    for (const auto& [name, content] : files) {
        if (control.missing.count(name)) continue;
        if (name == control.stopAt) return Fail(vanlog, "Stopped at " + name + ".");
        if (!WriteFile(folder / name, content)) return Fail(vanlog, "Cannot write " + (folder / name).string() + ".");
        if (restamp) fs::last_write_time(folder / name, stamp, ec);
    }
    return 0;
}

#include "project/ConverterRun.h"

#include "core/FileStamp.h"
#include "core/Files.h"
#include "core/KdError.h"
#include "core/PrivateFolder.h"
#include "core/SharedState.h"
#include "platform/Platform.h"
#include "project/PgnFiles.h"
#include "project/ProjectRoad.h"
#include "project/WebPages.h"
#include "styles/Layouts.h"
#include "styles/Magazine.h"
#include "styles/StyleFiles.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Each file the run made, with the place it is published at.
using Copies = std::vector<std::pair<std::string, std::string>>;

}  // namespace

struct PublishStep::Waiting {
    std::optional<PrivateFolder> folder;
    Copies copies;   // kept in folder, each with its place
    bool last = false;
};

namespace {

// The step the runs belong to, while one is open.
PublishStep::Waiting* openStep = nullptr;

Pgn& FirstPgn(WebPage& page) {
    if (!page.PgnFiles()) throw KdError("The project has no PGN file.");
    return page.PgnFiles()->Item(1);
}

// A page name less its last three characters ("htm") followed by "js".
std::string ScriptName(const std::string& page) {
    if (page.size() < 3) throw KdError("Invalid page name \"" + page + "\".");
    return page.substr(0, page.size() - 3) + "js";
}

// Every run writes the script, except a crosstable without links, which may go without it.
bool ScriptAlwaysMade(Layout& style) {
    return !SameText(style.Ini2().HtmlType(), "batch") || SameText(style.Ini2().CrossLink(), "on");
}

// Copies a file into a folder the run keeps to itself; the copy keeps the
// file's time, which the converter may show or compare.
void CopyAside(const std::string& source, const std::string& target) {
    std::error_code ec;
    fs::copy_file(source, target, ec);
    const auto time = ec ? fs::file_time_type() : fs::last_write_time(source, ec);
    if (!ec) fs::last_write_time(target, time, ec);
    if (ec) throw KdError("Cannot copy " + source + ": " + ec.message());
}

// Keeps the run's files in the step's folder until its last run publishes them.
void Keep(PublishStep::Waiting& step, const Copies& copies) {
    if (!step.folder) step.folder.emplace();
    for (const auto& [source, destination] : copies) {
        const std::string kept = step.folder->Path() + "/" + std::to_string(step.copies.size());
        CopyAside(source, kept);
        step.copies.push_back({kept, destination});
    }
}

// Publishes the run's files all or none, with those of the earlier runs of
// its step: the site never mixes two runs. When they cannot be published, the
// run's files go from where it wrote them, so that the folder is left as it
// was before the run.
void Publish(const Copies& copies) {
    try {
        if (openStep && !openStep->last) return Keep(*openStep, copies);
        Copies all;
        if (openStep) all.swap(openStep->copies);
        all.insert(all.end(), copies.begin(), copies.end());
        CopyFilesWhole(all);
    } catch (const std::exception&) {
        for (const auto& copy : copies) {
            std::error_code ignored;
            fs::remove(copy.first, ignored);
        }
        throw;
    }
}

void DeleteIfThere(const std::string& path) {
    std::error_code ec;
    if (FileCheck(path)) fs::remove(path, ec);
    if (ec) throw KdError(ec.message() + ": " + path);
}

std::string FileName(const std::string& path) { return fs::path(path).filename().string(); }

// Times compared by whole seconds: a file counts as newer only when it was
// written in a later second.
long long WholeSeconds(fs::file_time_type t) {
    return std::chrono::floor<std::chrono::seconds>(t.time_since_epoch()).count();
}

struct ListedFile {
    std::string path;
    fs::file_time_type time;
};

// The plain, not hidden files of folder, by name.
std::vector<ListedFile> ListFiles(const std::string& folder) {
    std::vector<ListedFile> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        if (!entry.is_regular_file() || name.empty() || name[0] == '.') continue;
        files.push_back({entry.path().string(), entry.last_write_time()});
    }
    std::sort(files.begin(), files.end(),
              [](const ListedFile& a, const ListedFile& b) { return a.path < b.path; });
    return files;
}

// How a run that ended by itself went wrong: by a signal or with an exit
// status other than 0. Empty when it ended well or is still running.
std::string AbnormalEnd(const ProcessResult& run) {
    if (!run.finished) return std::string();
    if (run.signal != 0) return "Vantrel stopped with signal " + std::to_string(run.signal) + ".";
    if (run.exitCode != 0) return "Vantrel stopped with exit status " + std::to_string(run.exitCode) + ".";
    return std::string();
}

// The pages and the script a run is expected to write into its run folder,
// as they were before it started: a file counts as the run's own only when
// the run wrote it, never when an earlier run (or the user) left it there.
class RunOutput {
public:
    RunOutput(std::string folder, const std::vector<std::string>& names) : folder_(std::move(folder)) {
        for (const std::string& name : names) before_.emplace(name, StampOf(folder_ + name));
    }
    bool Made(const std::string& name) const {
        auto it = before_.find(name);
        return it != before_.end() && WrittenSince(it->second, folder_ + name);
    }

private:
    std::string folder_;
    std::map<std::string, FileStamp> before_;
};

// The converter's output: pages and scripts.
bool IsPageOrScript(const std::string& path) {
    std::string ext = fs::path(path).extension().string();
    return SameText(ext, ".htm") || SameText(ext, ".html") || SameText(ext, ".js");
}

// Copies into folder (ending in "/") the PGN file and the files the converter
// reads beside it: the header, footer and ECO files. Answers the copy's path.
std::string CopyForOwnRun(const Pgn& pgn, const Layout& style, const std::string& folder) {
    const std::string pgnCopy = folder + FileName(pgn.FilePath());
    CopyAside(pgn.FilePath(), pgnCopy);
    const Ini3& ini3 = style.Ini3();
    for (const std::string& name : {ini3.HeaderFile(), ini3.FooterFile(), ini3.EcoFileName()})
        if (IsPlainFileName(name) && !IsPageOrScript(name) && FileCheck(pgn.PgnDir() + name) &&
            !PathExists(folder + name))
            CopyAside(pgn.PgnDir() + name, folder + name);
    return pgnCopy;
}

}  // namespace

bool ProjectFoldersUsable(const Layout& style) {
    auto usable = [](const std::string& folder) {
        std::error_code error;
        return !folder.empty() && fs::path(folder).is_absolute() && fs::is_directory(folder, error);
    };
    if (usable(style.PathHtml()) && usable(style.PathWebCss())) return true;
    platform().MsgBox("Vantrel must know where to put the html file.", MsgButtons::OK, MsgIcon::Exclamation,
                      "Missing Html Directory");
    bAbort = true;
    return false;
}

std::vector<std::string> PagesToPublish(Layout& style, WebPage& page, bool everySource) {
    const std::string kind = style.Ini2().HtmlType();
    if (SameText(kind, "magazine")) return {};
    const std::string html = style.PathHtml() + "/";
    const bool script = SameText(style.Ini2().JsFile(), "on") && ScriptAlwaysMade(style);
    std::vector<std::string> pages;
    auto add = [&](const std::string& firstPage, const std::vector<std::string>& names) {
        for (const std::string& name : names) pages.push_back(html + name);
        if (script) pages.push_back(html + ScriptName(firstPage));
    };
    if (SameText(kind, "magviewer")) {
        const std::string& viewer = style.Ini3().ViewerName();
        if (!viewer.empty() && html != ResourceFolder() + "/") add(viewer, {viewer});
        return pages;
    }
    if (!page.PgnFiles()) return pages;
    int index = 0;
    for (Pgn& pgn : *page.PgnFiles()) {
        ++index;
        if (!everySource && index != lActivePgn) continue;
        if (pgn.HtmlNames() && !pgn.HtmlFirstPage().empty())
            add(pgn.HtmlFirstPage(), *pgn.HtmlNames());
    }
    return pages;
}

bool ConverterRefused(const std::string& path) {
    // A folder passes the test for leave to run: it is looked at first.
    std::error_code error;
    std::string wrong;
    if (fs::is_directory(path, error))
        wrong = " cannot be run: it is a folder.";
    else if (::access(path.c_str(), X_OK) != 0 && errno != ENOENT && errno != ENOTDIR)
        wrong = " may not be run (" + std::string(std::strerror(errno)) + ").";
    if (wrong.empty()) return false;
    platform().MsgBox(path + wrong + "\r\nThe path to Vantrel is set under File > Path to Vantrel.", MsgButtons::OK,
                      MsgIcon::Critical, "Cannot Run Vantrel");
    return true;
}

int ConverterTimeoutMs(int pages) { return pages < 2 ? 10000 : pages * 5000; }

void ConvertPgn(const std::string& settingsPath) {
    try {
        Layout& style = ActiveStyle();
        if (!ProjectFoldersUsable(style)) return;
        WebPage& page = ActivePage();
        const std::string kind = style.Ini2().HtmlType();
        const bool magazine = SameText(kind, "magazine");
        const bool viewer = SameText(kind, "magviewer");
        Pgn* pgn = viewer ? nullptr : &ActivePgn(page);

        int pages = magazine ? 101 : viewer ? 1 : static_cast<int>(pgn->HtmlNames() ? pgn->HtmlNames()->size() : 0);
        std::string description = viewer ? "the gameviewer" : pgn->FilePath();

        // A run beside a PGN file in the HTML folder would write its pages
        // there itself: it works on a copy in a folder of its own instead.
        std::optional<PrivateFolder> ownFolder;
        if (!viewer && IsHtmlFolder(style, pgn->PgnDir())) ownFolder.emplace();
        const std::string runFolder = viewer      ? ReturnDir(settingsPath) + "/"
                                      : ownFolder ? ownFolder->Path() + "/"
                                                  : pgn->PgnDir();
        const std::string pgnPath = ownFolder ? CopyForOwnRun(*pgn, style, runFolder) : viewer ? "" : pgn->FilePath();
        const bool script = SameText(style.Ini2().JsFile(), "on");
        const std::string pageName = viewer ? style.Ini3().ViewerName() : pgn->HtmlFirstPage();
        std::vector<std::string> expected = {pageName};
        if (pgn && pgn->HtmlNames())
            expected.insert(expected.end(), pgn->HtmlNames()->begin(), pgn->HtmlNames()->end());
        if (script && pageName.size() >= 3) expected.push_back(ScriptName(pageName));
        const RunOutput output(runFolder, expected);
        // The log, like the pages, counts only when this run wrote it: an
        // earlier run's log may still lie there.
        const std::string logPath = ReturnDir(sPathVantrel) + "/vanlog.txt";
        const FileStamp logBefore = StampOf(logPath);

        // No shell: each part reaches the converter as one argument.
        std::vector<std::string> args;
        if (magazine) args.push_back(page.Magazine().HtmlTemplate());
        if (!viewer) args.push_back(pgnPath);
        args.push_back(settingsPath);
        args.push_back("-x");
        ProcessResult run = platform().RunAndWait(
            sPathVantrel, args, static_cast<int>(ConverterTimeoutMs(pages) * dConverterTimeScale));
        if (!run.started)
            throw KdError("Cannot run " + sPathVantrel + ": " + (run.error.empty() ? "File not found" : run.error));

        // A run fails when it leaves an error log, and when it crashed or
        // reported a failure without one: then none of its pages is taken.
        std::string report = AbnormalEnd(run);
        const bool logFound = WrittenSince(logBefore, logPath);
        if (logFound || !report.empty()) {
            if (logFound) {
                std::string log;
                LoadTextFile(logPath, log);
                if (log.size() < 3)
                    log = std::string("Vantrel's error log doesn't tell the nature of the ") +
                          "problem, but you may get a screen message if you process the file manually.";
                report += (report.empty() ? "" : "\r\n\r\n") + log;
            }
            platform().MsgBox("Vantrel encountered a problem converting " + description + " to HTML.\r\n\r\n" + report,
                              MsgButtons::OK, MsgIcon::Critical, "Conversion Error");
            if (magazine && !ownFolder) FindFilesAfter();
            if (!bAbort) {
                KillTempFiles();
                bAbort = true;
            }
            return;
        }

        const std::string html = style.PathHtml() + "/";
        // The game viewer's run in the HTML folder wrote its page where it is
        // published: nothing is copied.
        const bool same = viewer && bSameFolder();
        if (bAbort) return;
        // Messages name the folder the user knows, not the run's own.
        const std::string shownFolder = ownFolder ? pgn->PgnDir() : runFolder;

        // What the run brings into the HTML folder, published together.
        Copies copies;
        std::string firstPage;
        if (viewer) {
            if (same) {
                sPreviewUrl.clear();
                return;
            }
            if (!IsPlainFileName(pageName)) throw KdError("Invalid viewer page name \"" + pageName + "\".");
            if (!output.Made(pageName)) throw KdError("File not found: " + runFolder + pageName);
            copies.push_back({runFolder + pageName, html + pageName});
        } else {
            // The preview shows the first page only when this run made it: a
            // page left by an earlier run is not shown as new.
            bool firstPageMade = false;
            if (magazine && ownFolder) {
                // The run's own folder holds nothing but what it was given and what it wrote.
                for (const ListedFile& file : ListFiles(runFolder)) {
                    if (!IsPageOrScript(file.path)) continue;
                    copies.push_back({file.path, html + FileName(file.path)});
                    if (FileName(file.path) == pageName) firstPageMade = true;
                }
            } else if (magazine) {
                FindFilesAfter();
                if (bAbort) return;
                for (const std::string& file : page.FilesToCopyAndKill()) {
                    copies.push_back({file, html + FileName(file)});
                    if (FileName(file) == pageName) firstPageMade = true;
                }
            } else if (pgn->HtmlNames()) {
                for (const std::string& name : *pgn->HtmlNames()) {
                    std::string source = runFolder + name;
                    if (!output.Made(name)) {
                        platform().MsgBox("Expected html file " + shownFolder + name + " not found in pgn source folder.",
                                          MsgButtons::OK, MsgIcon::Critical, "File Not Found");
                        continue;
                    }
                    copies.push_back({source, html + name});
                    if (name == pageName) firstPageMade = true;
                }
            }
            if (firstPageMade) firstPage = html + pageName;
        }

        if (script) {
            std::string name = ScriptName(pageName);
            std::string source = runFolder + name;
            if (output.Made(name)) {
                copies.push_back({source, html + name});
            } else if (ScriptAlwaysMade(style)) {
                platform().MsgBox("Expected javascript " + shownFolder + name + " not found.", MsgButtons::OK,
                                  MsgIcon::Critical, "Javascript Not Found");
            }
        }
        Publish(copies);
        if (!viewer) sPreviewUrl = firstPage;
    } catch (const std::exception& e) {
        bAbort = true;
        if (!ShownAsNotPlainFile(e)) ReportError(e.what(), "Error in procedure ConvertPgn.");
    }
}

void FindFilesBefore() {
    try {
        WebPage& page = ActivePage();
        std::vector<ListedFile> files = ListFiles(FirstPgn(page).PgnDir());
        if (files.empty()) {
            page.SetDatYongest(fs::file_time_type::clock::now());
            return;
        }
        fs::file_time_type newest = files.front().time;
        for (const ListedFile& f : files)
            if (WholeSeconds(f.time) > WholeSeconds(newest)) newest = f.time;
        page.SetDatYongest(newest);
    } catch (const std::exception& e) {
        bAbort = true;
        ReportError(e.what(), "Procedure FindFilesBefore");
    }
}

void FindFilesAfter() {
    try {
        Layout& style = ActiveStyle();
        if (SameText(style.Ini2().HtmlType(), "magviewer")) return;
        WebPage& page = ActivePage();
        std::vector<ListedFile> files = ListFiles(FirstPgn(page).PgnDir());
        // Only the converter's pages and scripts are collected: the project's
        // own PGN files and template stay where they are.
        std::vector<std::string> own;
        for (Pgn& pgn : *page.PgnFiles()) own.push_back(fs::weakly_canonical(pgn.FilePath()).string());
        if (!page.Magazine().HtmlTemplate().empty())
            own.push_back(fs::weakly_canonical(page.Magazine().HtmlTemplate()).string());
        std::vector<std::string> added;
        long long before = WholeSeconds(page.DatYongest());
        for (const ListedFile& f : files) {
            if (WholeSeconds(f.time) <= before || !IsPageOrScript(f.path)) continue;
            std::string canonical = fs::weakly_canonical(f.path).string();
            if (std::find(own.begin(), own.end(), canonical) != own.end()) continue;
            added.push_back(f.path);
        }
        page.SetFilesToCopyAndKill(std::move(added));
    } catch (const std::exception& e) {
        bAbort = true;
        ReportError(e.what(), "Procedure FindFilesAfter");
    }
}

void CleanSourceFolder() {
    try {
        WebPage& page = ActivePage();
        for (const std::string& file : page.FilesToCopyAndKill())
            if (IsPageOrScript(file)) DeleteIfThere(file);
    } catch (const std::exception& e) {
        bAbort = true;
        ReportError(e.what(), "Procedure CleanSourceFolder");
    }
}

void KillTempFiles() {
    try {
        Layout& style = ActiveStyle();
        WebPage& page = ActivePage();
        const std::string kind = style.Ini2().HtmlType();
        if (SameText(kind, "magazine")) {
            bool same = bSameFolder();
            if (!same && !bAbort) CleanSourceFolder();
            return;
        }
        if (SameText(kind, "magviewer")) {
            const std::string& viewerName = style.Ini3().ViewerName();
            if (!IsPlainFileName(viewerName)) return;
            std::string path = platform().AppPath() + "/Resource/" + viewerName;
            DeleteIfThere(path);
            DeleteIfThere(ScriptName(path));
            return;
        }
        if (!page.PgnFiles()) return;
        const bool script = SameText(style.Ini2().JsFile(), "on");
        for (Pgn& pgn : *page.PgnFiles()) {
            if (IsHtmlFolder(style, pgn.PgnDir())) continue;
            if (pgn.HtmlNames())
                for (const std::string& name : *pgn.HtmlNames())
                    if (IsPlainFileName(name)) DeleteIfThere(pgn.PgnDir() + name);
            if (script && !pgn.HtmlFirstPage().empty()) DeleteIfThere(pgn.PgnDir() + ScriptName(pgn.HtmlFirstPage()));
        }
    } catch (const std::exception& e) {
        bAbort = true;
        ReportError(e.what(), std::string("Error deleting temporary html and JavaScript files ") +
                                  "from the pgn source directory. Procedure KillTempFiles.");
    }
}

PublishStep::PublishStep() : waiting_(std::make_unique<Waiting>()) {
    if (!openStep) openStep = waiting_.get();
}

PublishStep::~PublishStep() {
    if (openStep == waiting_.get()) openStep = nullptr;
}

void PublishStep::Last() { waiting_->last = true; }

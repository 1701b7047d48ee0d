/*
 * Drives project creation without a user: queued steps play the dialogs and act on the same
 * globals as the code under test. SetUp lays out the work folders and points TMPDIR at one of
 * them; TearDown releases the projects and puts TMPDIR back. The Choose functions only build
 * steps, which run when a dialog method takes them from its queue. So a test adds its styles and
 * writes its PGN files, queues the steps, then starts creation; the steps find the current page
 * and style through lActivePage and lal.
 */
#include "ProjectFixture.h"

#include "Standin.h"

#include "core/SharedState.h"
#include "css/StyleSheet.h"
#include "project/ConverterRun.h"
#include "project/PgnFiles.h"
#include "project/ProjectCreation.h"
#include "project/ProjectRoad.h"
#include "project/WebPages.h"
#include "styles/Layouts.h"
#include "styles/Styles.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

ScriptedDialogs::ScriptedDialogs() { SetProjectDialogs(this); }

// Unregisters before the queues are destroyed, so no later dialog call can reach a dead object.
ScriptedDialogs::~ScriptedDialogs() {
    SetProjectDialogs(nullptr);
    EXPECT_TRUE(styleList.empty() && pgnFiles.empty() && handlePgn.empty()) << "a queued dialog step was not used";
}

namespace {
void RunNext(std::deque<std::function<void()>>& steps, const char* dialog) {
    if (steps.empty()) {
        ADD_FAILURE() << "unexpected " << dialog;
        bAbort = true;
        return;
    }
    // The step leaves the queue before it runs, so it may itself queue steps or cause the same
    // dialog to open again.
    auto step = std::move(steps.front());
    steps.pop_front();
    step();
}
}  // namespace

void ScriptedDialogs::ShowStyleList() {
    styleListModes.push_back(sDialogMode);
    RunNext(styleList, "style list");
}
void ScriptedDialogs::ShowPgnFiles() { RunNext(pgnFiles, "PGN files dialog"); }
void ScriptedDialogs::HandlePgn() { RunNext(handlePgn, "HandlePgn"); }

void ProjectTest::SetUp() {
    ResetSharedState();
    p.appPath = app.Path();
    html = work / "html";
    pgnDir = work / "pgn";
    conv = work / "conv";
    tmp = work / "tmp";
    for (const std::string& f : {html, pgnDir, conv, tmp}) fs::create_directories(f);
    // Read before setenv replaces it. An unset TMPDIR leaves tmpBefore_ empty, which tells
    // TearDown to unset it again instead of setting it to an empty string.
    if (const char* before = std::getenv("TMPDIR")) tmpBefore_ = before;
    ::setenv("TMPDIR", tmp.c_str(), 1);
    sPathVantrel = CopyStandinTo(conv);
    sPathPgn = pgnDir;
    dConverterTimeScale = 0.2;
    cStyles = std::make_shared<Styles>();
}

void ProjectTest::TearDown() {
    // Projects go before the platform does: their teardown may reach it.
    cWebPages.reset();
    cLayouts.reset();
    // A save leaves the pointer to its caller: the next test starts without it.
    RestorePointer();
    dConverterTimeScale = 1.0;
    EXPECT_EQ(PrivateFolders(), std::vector<std::string>()) << "a run left its private folder";
    if (tmpBefore_)
        ::setenv("TMPDIR", tmpBefore_->c_str(), 1);
    else
        ::unsetenv("TMPDIR");
}

void ProjectTest::AddStyle(const std::string& name, const std::vector<std::string>& settings) {
    Style& record = cStyles->Add(name, name);
    // The catalogue entry takes its kind from the lines that also go into the settings file. The
    // prefix is 11 characters long, so "htmltype = batch" gives "batch"; a line spaced differently
    // reaches only the file.
    for (const std::string& line : settings)
        if (line.rfind("htmltype = ", 0) == 0) record.SetHtmlType(line.substr(11));
    std::string text = "% " + name + ".ini\r\n[vantrel]\r\n\r\n";
    for (const std::string& line : settings) text += line + "\r\n";
    WriteBytes(app / ("Resource/" + name + ".ini"), text);
    WriteBytes(app / ("Resource/" + name + ".css"), "BODY { color: black; }\r\n");
}

std::function<void()> ProjectTest::ChooseStyle(const std::string& name) {
    return [this, name] {
        // Made only when there is none, so a second project joins the open ones. Positions count
        // from 1, which makes the new count the position of the style just added.
        if (!cLayouts) cLayouts = std::make_shared<Layouts>();
        Layout& style = cLayouts->Add(name, name);
        EXPECT_TRUE(style.BackUpStyleFiles());   // as the style list takes them
        lal = cLayouts->Count();
        style.SetCssToRead(app / ("Resource/" + name + ".css"));
        style.SetStyleSheetName(name + ".css");
        style.SetPathHtml(html);
        style.SetPathWebCss(html);
    };
}

std::function<void()> ProjectTest::ChoosePgn(const std::vector<std::string>& names) {
    return [this, names] {
        // Needs a page at lActivePage already, so this step can only run once creation has added
        // one.
        WebPage& page = cWebPages->Item(lActivePage);
        for (const std::string& name : names) {
            ::Pgn& pgn = page.PgnFiles()->Add(name);
            // Pgn is the fixture's path helper here and hides the class of that name, hence ::Pgn
            // above.
            pgn.SetFilePath(Pgn(name));
            pgn.SetPgnDir(pgnDir + "/");
        }
        lActivePgn = page.PgnFiles()->Count();
        page.SetMultiplePgn(names.size() > 1);
    };
}

// Queue this after a ChooseStyle step: it changes the style at lal, which that step sets.
std::function<void()> ProjectTest::ChooseCrossSheet(const std::string& name) {
    return [this, name] {
        Layout& style = cLayouts->Item(lal);
        style.SetCrossStylesheetName(name);
        style.SetPathCrossSource(app / ("CrossCss/" + name));
        style.CrossStyle()->HandleCss(style.PathCrossSource());
    };
}

std::string ProjectTest::WritePgn(const std::string& name, int games) {
    std::string text;
    for (int g = 1; g <= games; ++g)
        text += "[Event \"Club\"]\r\n[White \"White " + std::to_string(g) + "\"]\r\n[Black \"Black " +
                std::to_string(g) + "\"]\r\n[Result \"1-0\"]\r\n\r\n1. e4 e5 2. Nf3 1-0\r\n\r\n";
    WriteBytes(Pgn(name), text);
    return Pgn(name);
}

WebPage& ProjectTest::Create(const std::string& style, const std::vector<std::string>& pgns,
                             std::vector<std::function<void()>> more) {
    d.styleList.push_back(ChooseStyle(style));
    for (auto& step : more) d.styleList.push_back(step);
    d.pgnFiles.push_back(ChoosePgn(pgns));
    bCreatingPage = true;
    NewWebPage();
    bCreatingPage = false;
    // Not an ASSERT, because those need a function returning void. A failure is recorded and the
    // test goes on.
    EXPECT_FALSE(bAbort);
    return cWebPages->Item(lActivePage);
}

void ProjectTest::CreateMagazinePair(const std::string& magazine, const std::string& viewer,
                                     const std::string& pgn) {
    WriteBytes(Pgn("template.htm"), "<html><body>[games]</body></html>\r\n");
    d.styleList.push_back(ChooseStyle(magazine));
    d.handlePgn.push_back([this, pgn] {
        ChoosePgn({pgn})();
        cWebPages->Item(lActivePage).PgnFiles()->Item(1).MakeGameList();
    });
    p.QueueOpenFile(Pgn("template.htm"));
    bCreatingPage = true;
    NewWebPage();
    ASSERT_FALSE(bAbort);
    // Set only now, so the first NewWebPage makes the magazine and the second its viewer.
    bCreatingViewer = true;
    d.styleList.push_back(ChooseStyle(viewer));
    NewWebPage();
    ASSERT_FALSE(bAbort);
    bCreatingViewer = bCreatingPage = false;
    // Back to the magazine, which was made first; the viewer is at position 2.
    lActivePage = lal = 1;
}

std::vector<std::string> ProjectTest::HtmlFiles() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(html)) names.push_back(entry.path().filename().string());
    // Directory iteration has no fixed order, so the names are sorted for comparison.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> ProjectTest::PrivateFolders() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(tmp))
        if (entry.path().filename().string().rfind("kordane-run-", 0) == 0)
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

Layout& ProjectTest::StyleAt(int position) const { return cLayouts->Item(position); }
WebPage& ProjectTest::PageAt(int position) const { return cWebPages->Item(position); }

#pragma once

#include "ScriptedPlatform.h"
#include "TestAppFolder.h"

#include "project/ProjectDialogs.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

class Layout;
class WebPage;

// The project road's dialogs for tests: each dialog runs the next step the
// test queued for it; a dialog nobody expected fails the test and cancels.
class ScriptedDialogs : public ProjectDialogs {
public:
    ScriptedDialogs();
    ~ScriptedDialogs() override;

    std::deque<std::function<void()>> styleList, pgnFiles, handlePgn;
    std::vector<std::string> styleListModes;   // sDialogMode at each showing
    std::vector<std::string> navigated;
    std::map<std::string, bool> menus;
    int updateMenuCount = 0;
    int previewShown = 0;

    void ShowStyleList() override;
    void ShowPgnFiles() override;
    void HandlePgn() override;
    void UpdateMenu() override { ++updateMenuCount; }
    void SetMenuVisible(const std::string& name, bool visible) override { menus[name] = visible; }
    void NavigatePreview(const std::string& url) override {
        navigated.push_back(url);
        if (onNavigate) onNavigate(url);
    }
    // Called at each navigation, after it is recorded.
    std::function<void(const std::string&)> onNavigate;
    void ShowPreview() override { ++previewShown; }
};

// A test of the project road: an application folder, PGN and HTML folders,
// the converter stand-in, a style catalogue and the scripted dialogs. The
// system's temporary folder is one of the test's own while it lasts: a test
// fails when a run's private folder is still there at its end.
class ProjectTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Adds a catalogue style with a settings file holding these "key = value"
    // lines and a page stylesheet in the Resource folder.
    void AddStyle(const std::string& name, const std::vector<std::string>& settings);
    // A style list step that opens the style with its backups, its folders set to the HTML folder.
    std::function<void()> ChooseStyle(const std::string& name);
    // A PGN files step that takes these files of the PGN folder.
    std::function<void()> ChoosePgn(const std::vector<std::string>& names);
    // Writes a PGN file of games games into the PGN folder.
    std::string WritePgn(const std::string& name, int games);
    // Creates a project of style on the PGN files; asserts it was made.
    // more: style list steps after the style's own (library stylesheet choices).
    WebPage& Create(const std::string& style, const std::vector<std::string>& pgns,
                    std::vector<std::function<void()>> more = {});
    // A style list step that picks this crosstable library stylesheet.
    std::function<void()> ChooseCrossSheet(const std::string& name);
    // The magazine pair of style magazine (template template.htm) and viewer.
    void CreateMagazinePair(const std::string& magazine, const std::string& viewer, const std::string& pgn);

    std::string Html(const std::string& name) const { return html + "/" + name; }
    std::string Pgn(const std::string& name) const { return pgnDir + "/" + name; }
    std::vector<std::string> HtmlFiles() const;
    // The runs' private folders now in the temporary folder, by name.
    std::vector<std::string> PrivateFolders() const;
    Layout& StyleAt(int position) const;
    WebPage& PageAt(int position) const;

    ScriptedPlatform p;
    ScriptedDialogs d;
    TestAppFolder app;
    TempDir work;
    std::string html, pgnDir, conv, tmp;

private:
    std::optional<std::string> tmpBefore_;   // TMPDIR as the test found it
};

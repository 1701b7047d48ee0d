#pragma once

#include "EndToEndDialogs.h"
#include "EndToEndPlatform.h"
#include "EndToEndProgram.h"
#include "TestAppFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// One user's road through the real program: a fresh application folder, the
// converter stand-in in a folder of its own, a PGN folder with the club's
// games and an empty HTML folder (with a css folder inside).
class EndToEndRoad : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the program on a new platform (the test platform unless one is
    // given); the previous one must have ended.
    EndToEndProgram& StartProgram(std::unique_ptr<EndToEndPlatform> platform = nullptr);
    // First start: the welcome box and the converter's path answered with the stand-in.
    EndToEndProgram& FirstRun(std::unique_ptr<EndToEndPlatform> platform = nullptr);
    // Closes the program (the test has scripted the exit questions) and drops it.
    bool EndProgram();

    // Picks a style or library stylesheet in the style list and presses OK.
    static void ChooseInStyleList(EndToEndDialogs& dialogs, const std::string& entry);
    // Types the HTML and CSS folders into the project paths dialog and presses OK.
    static void AnswerPaths(EndToEndDialogs& dialogs, const std::string& html, const std::string& css);

    // File > New Webpage with the club's whole file: the style list entries
    // picked in turn (a style, then a library stylesheet where one is asked
    // for), "Copy Pgn Files?" answered with copyPgn, the HTML and CSS folders
    // typed, or the project paths dialog answered by answerPaths when given.
    void NewPageOfWholeFile(EndToEndProgram& program, const std::vector<std::string>& styleList,
                            MsgResult copyPgn = MsgResult::No,
                            std::function<void(QWidget&)> answerPaths = {});

    // File > New Webpage: the magazine style with the club's games and this
    // article as its template, then its game viewer with the light I-frame sheet.
    void NewMagazinePair(EndToEndProgram& program, const std::string& article);

    // Page > Page Title & Pgn Link: "Your choice" with this title and a text link.
    static void SetPageTitle(EndToEndProgram& program, const std::string& title);

    // F2 previews the active project and the user closes the preview by its
    // close box; the test fails when the preview does not come or go.
    static void PreviewAndCloseIt(EndToEndProgram& program);

    // The user's act brings its boxes, answered by the script; true once the
    // first came (the scripted boxes wait for nobody: the whole command runs
    // in the event that brings its first box).
    bool BoxesCame(size_t before);
    // Runs events until a road that closes things has ended: the program
    // when the road exits, else the last project; false when it never did.
    static bool RoadEnded(EndToEndProgram& program, bool exits);

    // The page the preview shows once it has loaded path, and its title read
    // from the page itself; empty when it never got there.
    std::string PreviewTitle(const std::string& path);
    // Likewise the value of a script expression in that page, read once the
    // page has been read whole; in parentheses what happened instead.
    std::string PreviewAnswer(const std::string& path, const std::string& expression);

    // In the active project's stylesheet window: clicks the node of the page selector
    // tree, sets the rule's font size in Css Format > Font and, when colour is
    // given, its text colour in Css Format > Text through the colour dialog.
    void DressRule(const std::string& node, const std::string& size, const std::string& unit,
                   const std::string& colour = std::string());

    // A stylesheet's rule text from its selector up to "}", selector matched ignoring case.
    static std::string RuleText(const std::string& css, const std::string& selector);

    TestAppFolder app;
    TempDir work;
    std::string standin;   // the converter
    std::string pgnDir, htmlDir, cssDir;
    std::string pgn;       // a copy of the club's games
    std::unique_ptr<EndToEndPlatform> platform_;
    std::unique_ptr<EndToEndProgram> program_;
};

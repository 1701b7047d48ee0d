/*
 * Checks the scripted platform from both sides: in the tests without an expected failure the calls
 * go in through platform(), and the records are read from the object itself. The tests of failures
 * run inside EXPECT_NONFATAL_FAILURE, which wants exactly one failure with the given text and so
 * turns it into a pass.
 */
#include "ScriptedPlatform.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

TEST(ScriptedPlatform, RecordsBoxesAndAnswersFromTheQueue) {
    ScriptedPlatform p;
    p.ExpectBox(MsgResult::No, "Replace?");
    // Queued without a title, this answer fits the second box whatever it is called.
    p.ExpectBox(MsgResult::OK);
    EXPECT_EQ(platform().MsgBox("Replace it?", MsgButtons::YesNo, MsgIcon::Question, "Replace?"),
              MsgResult::No);
    EXPECT_EQ(platform().MsgBox("Done.", MsgButtons::OK, MsgIcon::None, "Kordane"), MsgResult::OK);
    ASSERT_EQ(p.boxes.size(), 2u);
    EXPECT_EQ(p.boxes[0].text, "Replace it?");
    EXPECT_EQ(p.boxes[0].icon, MsgIcon::Question);
    EXPECT_EQ(p.boxes[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(p.boxes[1].title, "Kordane");
}

TEST(ScriptedPlatform, FailsOnABoxNobodyExpected) {
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedPlatform p;
            p.MsgBox("Surprise", MsgButtons::OK, MsgIcon::None, "Oops");
        },
        "unexpected box \"Oops\"");
}

TEST(ScriptedPlatform, FailsOnABoxWithAnotherTitle) {
    // The mismatch still consumes the answer; were it left queued, the destructor would add a
    // second failure and the macro would not accept it.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedPlatform p;
            p.ExpectBox(MsgResult::OK, "Missing Path");
            p.MsgBox("x", MsgButtons::OK, MsgIcon::None, "Error");
        },
        "Missing Path");
}

TEST(ScriptedPlatform, FailsWhenQueuedAnswersAreLeftOver) {
    // The object has to end inside the block, for the failure comes from its destructor.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedPlatform p;
            p.ExpectBox(MsgResult::OK);
        },
        "never used");
}

TEST(ScriptedPlatform, AnswersInputsPickersAndKeepsSettings) {
    ScriptedPlatform p;
    p.QueueInput("abc");
    p.QueueOpenFile("/pgn/a.pgn");
    p.QueueSaveFile(FileDialogAnswer{});
    p.QueueColor(0x0000FFu);
    EXPECT_EQ(platform().InputBox("Name?", "Title", ""), "abc");
    EXPECT_EQ(platform().OpenFileDialog({.title = "Open"}).paths.at(0), "/pgn/a.pgn");
    EXPECT_FALSE(platform().SaveFileDialog({.title = "Save"}).chosen);
    std::array<RgbColor, 16> custom{};
    EXPECT_EQ(platform().ChooseColor(0, custom), 0x0000FFu);
    EXPECT_EQ(p.openRequests.at(0).title, "Open");

    platform().WriteSetting("Settings", "MainLeft", "1200");
    EXPECT_EQ(platform().ReadSetting("Settings", "MainLeft", "1000"), "1200");
    // MainTop was never written, so the default comes back.
    EXPECT_EQ(platform().ReadSetting("Settings", "MainTop", "1000"), "1000");
    platform().SetCommandEnabled("mnuFileNewWebPage", false);
    EXPECT_FALSE(platform().CommandEnabled("mnuFileNewWebPage"));
}

TEST(ScriptedPlatform, RunsAProgramWithItsArgumentsUnchanged) {
    ScriptedPlatform p;
    ProcessResult r = platform().RunAndWait("/bin/sh", {"-c", "exit 3"}, 5000);
    EXPECT_TRUE(r.started);
    EXPECT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 3);
    // A sleep of one second outlasts the 50 ms allowed: started, but not finished.
    ProcessResult slow = platform().RunAndWait("/bin/sleep", {"1"}, 50);
    EXPECT_TRUE(slow.started);
    EXPECT_FALSE(slow.finished);
    EXPECT_FALSE(platform().RunAndWait("/no/such/program", {}, 50).started);
    // The program that could not start is recorded as well.
    ASSERT_EQ(p.runs.size(), 3u);
    EXPECT_EQ(p.runs[0].args, (std::vector<std::string>{"-c", "exit 3"}));
}

#pragma once

#include "TestAppFolder.h"

#include <functional>
#include <string>
#include <vector>

// Starts the built program from a copy of it and its browser library in app's
// folder, with per-user settings of its own, waits up to seconds for a window
// with this title on the display, runs whileShown (when given) and ends the
// program again. Gives "" when the window came and whileShown found nothing
// wrong, otherwise what happened instead.
std::string BuiltProgramShowsWindow(const TestAppFolder& app, const std::string& title, int seconds,
                                    std::function<std::string()> whileShown = {});

// How the program is started: its per-user settings folder (kept from one
// start to the next; a fresh one when empty), more environment variables
// ("NAME=value"), whether whileShown ends the program, which then is
// given seconds to end by itself before it is killed, and the command (with
// its arguments) that runs the program in its place, if any.
struct ProgramStart {
    std::string settings;
    std::vector<std::string> environment;
    bool endedByTest = false;
    std::vector<std::string> runner;
};
std::string BuiltProgramShowsWindow(const TestAppFolder& app, const std::string& title, int seconds,
                                    std::function<std::string()> whileShown, const ProgramStart& start);

// Puts the built program and its browser library into app's folder, as the
// start above does.
void CopyBuiltProgramTo(const TestAppFolder& app);

// What the shell command writes to its standard output.
std::string CommandOutput(const std::string& command);

// What xwininfo tells of the window with this title ("" when there is none),
// and of the whole screen.
std::string WindowInfo(const std::string& title);
std::string ScreenInfo();

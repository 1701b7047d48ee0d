#pragma once

#include "TestAppFolder.h"

#include <string>

// Starts the built program from a copy of it in app's folder, with per-user
// settings of its own, waits up to seconds for a window with this title on
// the display, and ends the program again. Gives "" when the window came,
// otherwise what happened instead.
std::string BuiltProgramShowsWindow(const TestAppFolder& app, const std::string& title, int seconds);

#pragma once

#include "platform/Platform.h"

#include <functional>

// Starts a program with an argument list (no shell: every argument reaches the
// program as it is) and waits for it up to timeoutMs by polling. A program still
// running after the time-out goes on by itself and is reaped later. whileWaiting,
// when given, is called at every poll (the caller's windows repaint there).
ProcessResult RunProcessAndWait(const std::string& program, const std::vector<std::string>& args,
                                int timeoutMs, const std::function<void()>& whileWaiting = {});

#pragma once

#include <string>
#include <vector>

// Copies the converter stand-in into a folder of the test's own, so that its
// control file (standin.ctl), call log (standin.log) and error log (vanlog.txt)
// belong to that test alone; answers the path of the copy. Keep the folder apart
// from the PGN and HTML folders: the stand-in writes its logs there.
std::string CopyStandinTo(const std::string& folder);

// The calls that the stand-in in this folder has logged, each as its arguments
// (the program name left out), oldest first.
std::vector<std::vector<std::string>> StandinCalls(const std::string& folder);

#include "Standin.h"

#include "TestAppFolder.h"

#include <filesystem>
#include <sstream>

namespace fs = std::filesystem;

std::string CopyStandinTo(const std::string& folder) {
    fs::path target = fs::path(folder) / "vantrel_standin";
    fs::copy_file(StandinPath(), target, fs::copy_options::overwrite_existing);
    return target.string();
}

std::vector<std::vector<std::string>> StandinCalls(const std::string& folder) {
    std::vector<std::vector<std::string>> calls;
    std::istringstream log(ReadBytes(folder + "/standin.log"));
    for (std::string line; std::getline(log, line);) {
        std::vector<std::string> args;
        std::istringstream fields(line);
        // Tabs part the arguments, so a path with blanks stays one.
        for (std::string arg; std::getline(fields, arg, '\t');) args.push_back(arg);
        calls.push_back(args);
    }
    return calls;
}

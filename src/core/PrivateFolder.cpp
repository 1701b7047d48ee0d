/*
 * Ties a temporary folder to an object's lifetime: the constructor creates it and the destructor
 * deletes it with its contents.
 */
#include "core/PrivateFolder.h"

#include "core/KdError.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdlib.h>
#include <vector>

namespace fs = std::filesystem;

PrivateFolder::PrivateFolder() {
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / "kordane-run-XXXXXX").string();
    // mkdtemp writes the final name over the X's, so it needs a writable, null-terminated copy.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // mkdtemp makes the folder 0700.
    if (!::mkdtemp(name.data()))
        throw KdError("Cannot make a temporary folder in " + base.string() + ": " + std::strerror(errno));
    path_ = name.data();
}

PrivateFolder::~PrivateFolder() {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

/*
 * Builds the paths of a style's files under the application folder, and treats a stylesheet copy
 * differently when it lands in one of the application's style folders.
 */
#include "styles/StyleFiles.h"

#include "core/Files.h"
#include "platform/Platform.h"

#include <cctype>
#include <filesystem>

namespace fs = std::filesystem;

std::string ResourceFolder() { return platform().AppPath() + "/Resource"; }

std::string ResourcePath(const std::string& fileName) { return ResourceFolder() + "/" + fileName; }

bool InStyleFolder(const std::string& path) {
    const fs::path folder = fs::path(path).parent_path();
    for (const char* styleFolder : {"Resource", "CrossCss", "IframCss"}) {
        std::error_code ec;
        // Compares the folders themselves, not their spelling, so a link to one matches too. A
        // folder that does not exist counts as no match.
        if (fs::equivalent(folder, fs::path(platform().AppPath()) / styleFolder, ec)) return true;
    }
    return false;
}

SaveResult CopyIntoCssFolder(const std::string& libraryPath, const std::string& copy) {
    if (!InStyleFolder(copy)) return CopyFile(libraryPath, copy);
    std::error_code ec;
    // Library sheet and copy are one file here, so there is nothing to copy, and Written lets the
    // save go on.
    if (fs::equivalent(libraryPath, copy, ec)) return SaveResult::Written;
    const SaveResult result = CopyProgramFile(libraryPath, copy);
    if (result == SaveResult::Written) SetReadOnly(copy, true);
    return result;
}

// Filled by position: the key Blue gives Blue.ini, Blue.bni, Blue.css and Blue.bcs.
StyleFilePaths StyleFilesOf(const std::string& key) {
    return {ResourcePath(key + ".ini"), ResourcePath(key + ".bni"), ResourcePath(key + ".css"),
            ResourcePath(key + ".bcs")};
}

bool IsPlainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos;
}

bool SetReadOnly(const std::string& path, bool readOnly) {
    std::error_code ec;
    // Only the owner's write bit changes; the other permissions stay.
    fs::permissions(path, fs::perms::owner_write,
                    readOnly ? fs::perm_options::remove : fs::perm_options::add, ec);
    return !ec;
}

std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\r' || c == '\n') c = ' ';
    return text;
}


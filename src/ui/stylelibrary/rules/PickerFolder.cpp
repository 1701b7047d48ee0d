/*
 * Lists and matches file names for the image picker and remembers the last folder it showed. The
 * three listing functions share NamesIn, which walks one folder, keeps what a given test accepts
 * and sorts the result. Failures to read a folder or an entry end in fewer or no names, not in an
 * exception from the directory walk.
 */
#include "stylelibrary/rules/PickerFolder.h"

#include "core/Text.h"
#include "platform/Platform.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// One string shared by all callers for the life of the program; empty means that no folder has
// been stored yet.
std::string& Stored() {
    static std::string folder;
    return folder;
}

// "wk*.gif" against "wk24.gif": one "*" at most, exact letters around it.
bool MatchesExactly(const std::string& name, const std::string& pattern) {
    size_t star = pattern.find('*');
    if (star == std::string::npos) return name == pattern;
    const std::string head = pattern.substr(0, star), tail = pattern.substr(star + 1);
    // For "wk*.gif" the name needs at least 2 + 4 characters. The length test also stops head and
    // tail from overlapping, so "aba" does not match "ab*ba", and keeps the subtraction below from
    // wrapping.
    return name.size() >= head.size() + tail.size() && name.compare(0, head.size(), head) == 0 &&
           name.compare(name.size() - tail.size(), tail.size(), tail) == 0;
}

template <class Keep>
std::vector<std::string> NamesIn(const std::string& folder, Keep keep) {
    std::vector<std::string> names;
    std::error_code ec;
    // A missing or unreadable folder sets ec at once and gives an empty list; an error midway
    // keeps the names found so far.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        // Separate from ec, so an entry whose type cannot be read is skipped without ending the
        // walk.
        std::error_code typeError;
        if (keep(*it, typeError)) names.push_back(it->path().filename().string());
    }
    // Directory order is unspecified. This sort goes by character code, so "Z.gif" comes before
    // "a.gif".
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

std::string CurrentPickerFolder() {
    if (Stored().empty()) return platform().AppPath() + "/Images";
    return Stored();
}

void SetCurrentPickerFolder(const std::string& folder) { Stored() = folder; }

std::vector<std::string> ImageFilesIn(const std::string& folder, const std::vector<std::string>& patterns) {
    return NamesIn(folder, [&](const fs::directory_entry& entry, std::error_code& ec) {
        if (!entry.is_regular_file(ec)) return false;
        const std::string ext = entry.path().extension().string();
        // Compares the extension alone: "board.GIF" becomes "*.GIF" and fits "*.gif", but a
        // pattern such as "wk*.gif" fits nothing here.
        for (const std::string& pattern : patterns)
            if (SameText("*" + ext, pattern)) return true;
        return false;
    });
}

std::string FirstMatch(const std::string& folder, const std::string& pattern) {
    std::vector<std::string> names = NamesIn(folder, [&](const fs::directory_entry& entry, std::error_code& ec) {
        return entry.is_regular_file(ec) && MatchesExactly(entry.path().filename().string(), pattern);
    });
    return names.empty() ? std::string() : names.front();
}

std::vector<std::string> SubFolders(const std::string& folder) {
    return NamesIn(folder, [](const fs::directory_entry& entry, std::error_code& ec) {
        return entry.is_directory(ec) && entry.path().filename().string().rfind('.', 0) != 0;
    });
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    // The root is handled apart, or "/" and "a" would give "//a".
    return WithoutTrailingSlash(folder) == "/" ? "/" + name : WithoutTrailingSlash(folder) + "/" + name;
}

// Stopping at one character keeps "/" whole and makes an empty folder come back unchanged.
std::string WithoutTrailingSlash(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

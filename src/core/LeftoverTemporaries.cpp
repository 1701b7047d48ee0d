#include "core/LeftoverTemporaries.h"

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr size_t kRandomPart = 6;
// Between the file's name and the random part; no user names a file so by chance.
const std::string kMark = ".kordane-tmp-";

// The leftovers found in one folder, by the name of the file they belong to.
using LeftoversByName = std::unordered_map<std::string, std::vector<std::string>>;

// What the saves of this run have learnt about the folders they wrote into.
struct ReadFolders {
    std::mutex lock;
    std::unordered_map<std::string, LeftoversByName> byFolder;
    size_t entriesRead = 0;
};

ReadFolders& Folders() {
    static ReadFolders folders;
    return folders;
}

bool IsLetterOrDigit(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// The name of the file that entry is a temporary of, or "" when it is none.
std::string TemporaryOwner(const std::string& entry) {
    const size_t suffix = kMark.size() + kRandomPart;
    if (entry.size() < 2 + suffix || entry.front() != '.' ||
        entry.compare(entry.size() - suffix, kMark.size(), kMark) != 0)
        return {};
    if (!std::all_of(entry.end() - kRandomPart, entry.end(), IsLetterOrDigit)) return {};
    return entry.substr(1, entry.size() - 1 - suffix);
}

LeftoversByName ReadLeftovers(const std::string& folder, size_t& entriesRead) {
    LeftoversByName leftovers;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        ++entriesRead;
        std::string entry = it->path().filename().string();
        std::string owner = TemporaryOwner(entry);
        if (!owner.empty()) leftovers[owner].push_back(std::move(entry));
    }
    return leftovers;
}

}  // namespace

std::string TemporaryPattern(const std::string& folder, const std::string& name) {
    return folder + "/." + name + kMark + std::string(kRandomPart, 'X');
}

void RemoveLeftoverTemporaries(const std::string& folder, const std::string& name) {
    ReadFolders& folders = Folders();
    const std::lock_guard<std::mutex> guard(folders.lock);
    auto [place, firstSave] = folders.byFolder.try_emplace(folder);
    // A folder is noted even when it could not be read, so that it is not
    // tried again at every save.
    if (firstSave) place->second = ReadLeftovers(folder, folders.entriesRead);
    auto found = place->second.find(name);
    if (found == place->second.end()) return;
    for (const std::string& entry : found->second) {
        // Looked at again now: since the folder was read it may have become
        // a folder or a link, which stay.
        const fs::path path = fs::path(folder) / entry;
        std::error_code ignored;
        if (fs::symlink_status(path, ignored).type() == fs::file_type::regular) fs::remove(path, ignored);
    }
    place->second.erase(found);
}

size_t LeftoverEntriesRead() {
    ReadFolders& folders = Folders();
    const std::lock_guard<std::mutex> guard(folders.lock);
    return folders.entriesRead;
}

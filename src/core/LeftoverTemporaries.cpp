#include "core/LeftoverTemporaries.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr size_t kRandomPart = 6;
// Between the file's name and the random part; no user names a file so by chance.
const std::string kMark = ".kordane-tmp-";

// The leftovers found in one folder, by the stem of the file they belong to.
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

// What "." + stem + mark + random part adds to the stem.
const size_t kAdded = 1 + kMark.size() + kRandomPart;

// The longest name a file may have in folder.
size_t NameMax(const std::string& folder) {
    const long max = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    return max > 0 ? size_t(max) : size_t(NAME_MAX);
}

// FNV-1a: two long names that share their beginning get stems of their own.
std::string HashText(const std::string& name) {
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : name) hash = (hash ^ c) * 1099511628211ull;
    static const char kHex[] = "0123456789abcdef";
    std::string text(16, '0');
    for (int i = 15; i >= 0; --i, hash >>= 4) text[size_t(i)] = kHex[hash & 15];
    return text;
}

// The part of name's temporary that stands for it: the name itself where the
// whole temporary name fits into the folder's file system, otherwise a
// shorter stem of the same name every time, cut between characters.
std::string TemporaryStem(const std::string& folder, const std::string& name) {
    const size_t max = NameMax(folder);
    if (name.size() + kAdded <= max) return name;
    const std::string hash = "~" + HashText(name);
    size_t kept = max > kAdded + hash.size() ? max - kAdded - hash.size() : 0;
    while (kept > 0 && (static_cast<unsigned char>(name[kept]) & 0xC0) == 0x80) --kept;
    return name.substr(0, kept) + hash;
}

// The stem of the file that entry is a temporary of, or "" when it is none.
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
    return folder + "/." + TemporaryStem(folder, name) + kMark + std::string(kRandomPart, 'X');
}

void RemoveLeftoverTemporaries(const std::string& folder, const std::string& name) {
    ReadFolders& folders = Folders();
    const std::lock_guard<std::mutex> guard(folders.lock);
    auto [place, firstSave] = folders.byFolder.try_emplace(folder);
    // A folder is noted even when it could not be read, so that it is not
    // tried again at every save.
    if (firstSave) place->second = ReadLeftovers(folder, folders.entriesRead);
    auto found = place->second.find(TemporaryStem(folder, name));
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

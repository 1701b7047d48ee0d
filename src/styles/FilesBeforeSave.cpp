#include "styles/FilesBeforeSave.h"

#include "core/Files.h"
#include "core/LeftoverTemporaries.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int kMaxLinks = 40;

// The file a save of path writes: path, or where its chain of links leads (a
// relative link counts from the link's own folder); empty when the chain
// never ends or cannot be read, which the save then fails on.
std::string WrittenFile(const std::string& path) {
    std::string file = path;
    for (int links = 0; links <= kMaxLinks; ++links) {
        struct stat st {};
        if (::lstat(file.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return file;
        std::error_code ec;
        std::string target = fs::read_symlink(file, ec).string();
        if (ec) return {};
        if (target.empty() || target.front() != '/') {
            const size_t slash = file.rfind('/');
            target = file.substr(0, slash == std::string::npos ? 0 : slash + 1) + target;
        }
        file = std::move(target);
    }
    return {};
}

// Gives the file at path a second name beside it, under the mark of the
// save's own temporary files, so that one a crash leaves behind goes with the
// next save of the file. The folder's old leftovers of the file are cleared
// first, as a save clears them, so the saves of this run take the new name
// for no leftover. Empty when no second name could be made.
std::string MakeKeeper(const std::string& file) {
    const fs::path target(file);
    const std::string folder = target.has_parent_path() ? target.parent_path().string() : ".";
    const std::string name = target.filename().string();
    RemoveLeftoverTemporaries(folder, name);
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937_64 random{std::random_device{}()};
    std::string keeper = TemporaryPattern(folder, name);
    const size_t first = keeper.find_last_not_of('X') + 1;
    for (int attempt = 0; attempt < 100; ++attempt) {
        for (size_t i = first; i < keeper.size(); ++i) keeper[i] = kLetters[random() % (sizeof kLetters - 1)];
        if (::link(file.c_str(), keeper.c_str()) == 0) return keeper;
        if (errno != EEXIST) break;
    }
    return {};
}

bool IsRegular(const std::string& file) {
    std::error_code ec;
    return fs::symlink_status(file, ec).type() == fs::file_type::regular;
}

}  // namespace

FilesBeforeSave::~FilesBeforeSave() {
    try {
        PutBack();
    } catch (...) {
    }
}

void FilesBeforeSave::Note(const std::string& path) {
    Before before;
    before.file = WrittenFile(path);
    if (before.file.empty()) return;
    if (std::any_of(noted_.begin(), noted_.end(), [&](const Before& b) { return b.file == before.file; })) return;
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(before.file, ec);
    if (status.type() == fs::file_type::regular) {
        before.existed = true;
        before.perms = status.permissions();
        before.keeper = MakeKeeper(before.file);
        try {
            before.bytes = ReadWholeFile(before.file);
            before.read = true;
        } catch (const std::exception&) {
            // Neither kept nor read: the save must not be undone on it.
            if (before.keeper.empty()) return;
        }
    } else if (status.type() != fs::file_type::not_found) {
        return;   // a folder or the like, which no save replaces
    }
    noted_.push_back(std::move(before));
}

void FilesBeforeSave::Keep() {
    for (const Before& before : noted_) Drop(before);
    noted_.clear();
}

void FilesBeforeSave::Drop(const Before& before) {
    if (!before.keeper.empty()) ::unlink(before.keeper.c_str());
}

void FilesBeforeSave::PutBack() {
    for (const Before& before : noted_) {
        std::error_code ignored;
        if (!before.existed) {
            if (IsRegular(before.file)) fs::remove(before.file, ignored);
        } else if (!TakeNameBack(before) && before.read) {
            bool same = false;
            try {
                same = ReadWholeFile(before.file) == before.bytes;
            } catch (const std::exception&) {
            }
            if (!same && SaveProgramFileBytes(before.file, before.bytes) != SaveResult::Written) continue;
            fs::permissions(before.file, before.perms, fs::perm_options::replace, ignored);
        }
        Drop(before);
    }
    noted_.clear();
}

// The old file takes its name back from its second name. When the save never
// reached it, both names are the same file and the rename leaves the second.
bool FilesBeforeSave::TakeNameBack(const Before& before) {
    return !before.keeper.empty() && ::rename(before.keeper.c_str(), before.file.c_str()) == 0;
}

#include "core/Files.h"

#include "core/KdError.h"
#include "core/LeftoverTemporaries.h"
#include "core/SharedState.h"
#include "platform/Platform.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <sys/mman.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr mode_t kWritable = 0644;
constexpr mode_t kReadOnly = 0444;

// The message of a failed system call: what failed, the file and the reason
// the call gave. code is errno taken right after that call, before anything
// else can change it.
std::string SystemError(const char* what, const std::string& path, int code) {
    return std::string(what) + " " + path + ": " + std::strerror(code);
}

// A replaced file at least this large is swapped out rather than renamed
// over: freeing a large file's blocks takes tens of milliseconds, which the
// user then does not wait for.
constexpr off_t kLargeFile = off_t(8) << 20;

// Removes a file on a thread of its own; the program's end waits for it.
class BackgroundRemoval {
public:
    void Start(std::string path) {
        const std::lock_guard<std::mutex> guard(lock_);
        if (last_.joinable()) last_.join();
        last_ = std::thread([path = std::move(path)] { ::unlink(path.c_str()); });
    }
    ~BackgroundRemoval() {
        if (last_.joinable()) last_.join();
    }

private:
    std::mutex lock_;
    std::thread last_;
};

void RemoveInBackground(std::string path) {
    static BackgroundRemoval removal;
    removal.Start(std::move(path));
}

// Looks at the file that a save replaces, and gives back the memory that
// caches its bytes: they are on disk, and the save drops them anyway. The
// new bytes then go into pages the system has just used, not into fresh
// ones, whose first touch makes a large save several times slower on a
// virtual machine. True when it is a large regular file.
bool DropCachedBytes(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st {};
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (regular) ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
    return regular && st.st_size >= kLargeFile;
}

// Puts the written file in the place of the old one at path. A large old
// file is swapped with the written one, in one step as a rename, and removed
// from the temporary name afterwards; should that removal never happen, the
// next save of path removes it as a leftover.
bool PutInPlace(const std::string& temporary, const std::string& path, bool large) {
#ifdef RENAME_EXCHANGE
    if (large && ::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, path.c_str(), RENAME_EXCHANGE) == 0) {
        RemoveInBackground(temporary);
        return true;
    }
#else
    (void)large;
#endif
    return std::rename(temporary.c_str(), path.c_str()) == 0;
}

// Writes bytes to a new file beside path and renames it over path, so that
// path holds either its old content or the whole new one.
void ReplaceWhole(const std::string& path, const std::string& bytes, mode_t mode) {
    fs::path target(path);
    const bool large = DropCachedBytes(path);
    std::string folder = target.has_parent_path() ? target.parent_path().string() : ".";
    RemoveLeftoverTemporaries(folder, target.filename().string());
    std::string pattern = TemporaryPattern(folder, target.filename().string());
    int fd = mkstemp(pattern.data());
    if (fd < 0) throw KdError(SystemError("Cannot write", path, errno));
    // The first call that fails gives the reason: a write cut short by a full
    // disk says so, whichever of write, fsync and close notices it.
    int failure = 0;
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (failure == 0 && left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            failure = errno;
        } else if (n == 0) {
            failure = ENOSPC;   // a file system that takes no more bytes without saying why
        } else {
            p += n;
            left -= static_cast<size_t>(n);
        }
    }
    if (failure == 0 && ::fsync(fd) != 0) failure = errno;
    if (failure == 0 && ::fchmod(fd, mode) != 0) failure = errno;
    if (::close(fd) != 0 && failure == 0) failure = errno;
    std::string error = failure == 0 ? std::string() : SystemError("Cannot write", path, failure);
    if (failure == 0 && !PutInPlace(pattern, path, large))
        error = SystemError("Cannot replace", path, errno);
    if (!error.empty()) {
        std::remove(pattern.c_str());
        throw KdError(error);
    }
}

// Closes a file descriptor however the reading ends.
struct OpenFile {
    int fd;
    ~OpenFile() { ::close(fd); }
};

// Reads up to size bytes, fewer only at the file's end.
size_t ReadUpTo(int fd, char* buffer, size_t size, const std::string& path) {
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd, buffer + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw KdError(SystemError("Cannot read", path, errno));
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    return done;
}

// Asks for huge pages behind the whole 2 MiB pages of a large buffer before
// it is first touched: a large PGN file then costs a few dozen page faults
// instead of tens of thousands, which take longer than reading the file.
void AdviseHugePages(char* buffer, size_t size) {
#ifdef MADV_HUGEPAGE
    constexpr uintptr_t kHugePage = uintptr_t(2) << 20;
    const uintptr_t begin = (reinterpret_cast<uintptr_t>(buffer) + kHugePage - 1) & ~(kHugePage - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(buffer) + size) & ~(kHugePage - 1);
    if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
    (void)buffer;
    (void)size;
#endif
}

}  // namespace

std::string ReadWholeFile(const std::string& path) {
    const OpenFile file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    if (file.fd < 0) throw KdError(SystemError("Cannot read", path, errno));
    struct stat st {};
    if (::fstat(file.fd, &st) != 0) throw KdError(SystemError("Cannot read", path, errno));
    if (S_ISDIR(st.st_mode)) throw KdError("Cannot read " + path + ": Is a directory");
    // Read into a buffer of the file's size; whatever a growing or special
    // file holds beyond that size is appended in blocks.
    std::string bytes;
    if (st.st_size > 0) {
        if (static_cast<std::uintmax_t>(st.st_size) > bytes.max_size())
            throw KdError("Cannot read " + path + ": the file is too large");
        const size_t size = static_cast<size_t>(st.st_size);
        bytes.reserve(size);
        AdviseHugePages(bytes.data(), size);
        // A slice at a time: the string zeroes what it grows by, and a slice
        // is read into while those zeros are still in the cache, so the
        // bytes go to memory once rather than twice.
        constexpr size_t kSlice = size_t(256) << 10;
        for (size_t done = 0; done < size;) {
            const size_t slice = std::min(kSlice, size - done);
            bytes.resize(done + slice);
            const size_t got = ReadUpTo(file.fd, bytes.data() + done, slice, path);
            done += got;
            if (got < slice) {
                bytes.resize(done);
                break;
            }
        }
    }
    char block[1 << 16];
    for (size_t n; (n = ReadUpTo(file.fd, block, sizeof block, path)) > 0;) bytes.append(block, n);
    return bytes;
}

SaveResult SaveFile(const std::string& path, const std::string& text, bool readOnly, bool noQuestion,
                    const std::string& lineEnd) {
    try {
        if (FileCheck(path) && !noQuestion) {
            MsgResult answer = platform().MsgBox("Replace existing " + path + "?", MsgButtons::YesNo,
                                                 MsgIcon::None, "Replace?");
            if (answer != MsgResult::Yes) return SaveResult::Declined;
        }
        ReplaceWhole(path, text + lineEnd, readOnly ? kReadOnly : kWritable);
        return SaveResult::Written;
    } catch (const std::exception& e) {
        ReportError(e.what(), "Unexpected error in procedure SaveFile");
        return SaveResult::Failed;
    }
}

SaveResult SaveFileBytes(const std::string& path, const std::string& bytes) {
    try {
        ReplaceWhole(path, bytes, kWritable);
        return SaveResult::Written;
    } catch (const std::exception& e) {
        ReportError(e.what(), "Unexpected error in procedure SaveFile");
        return SaveResult::Failed;
    }
}

bool LoadTextFile(const std::string& path, std::string& text) {
    try {
        text = ReadWholeFile(path);
        return true;
    } catch (const std::exception& e) {
        ReportError(e.what(), "Error in Procedure LoadTextFile.");
        return false;
    }
}

void CopyFileWhole(const std::string& source, const std::string& destination) {
    ReplaceWhole(destination, ReadWholeFile(source), kWritable);
}

SaveResult CopyFile(const std::string& source, const std::string& destination) {
    try {
        CopyFileWhole(source, destination);
        return SaveResult::Written;
    } catch (const std::exception& e) {
        platform().MsgBox(std::string(e.what()) + "\r\nError in procedure CopyFile.", MsgButtons::OK,
                          MsgIcon::Critical, "Error Copying File");
        return SaveResult::Failed;
    }
}

std::string FreeBackupPath(const std::string& name) {
    const std::string folder = platform().AppPath() + "/Backup/";
    std::string candidate = folder + name;
    std::error_code ec;
    for (int n = 2; fs::exists(candidate, ec); ++n) candidate = folder + std::to_string(n) + "-" + name;
    return candidate;
}

bool FileCheck(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

bool DirExists(const std::string& path) {
    std::error_code ec;
    return path.size() >= 2 && fs::exists(path, ec);
}

bool PathExists(const std::string& path) { return DirExists(path); }

bool IsExecutableFile(const std::string& path) {
    return FileCheck(path) && ::access(path.c_str(), X_OK) == 0;
}

std::string ReturnDir(const std::string& path) {
    std::string p = path;
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    if (p.empty() || p == "/") return p;
    std::error_code ec;
    size_t slash = p.rfind('/');
    std::string name = slash == std::string::npos ? p : p.substr(slash + 1);
    if (fs::is_directory(p, ec)) return p;
    if (!FileCheck(p) && name.find('.') == std::string::npos) return p;
    if (slash == std::string::npos) return std::string();
    return slash == 0 ? std::string("/") : p.substr(0, slash);
}

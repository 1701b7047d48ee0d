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
#include <functional>
#include <mutex>
#include <random>
#include <sys/mman.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The message of a failed system call: what failed, the file and the reason
// the call gave. code is errno taken right after that call, before anything
// else can change it.
std::string SystemError(const char* what, const std::string& path, int code) {
    return std::string(what) + " " + path + ": " + std::strerror(code);
}

// The kind of a file of mode that is neither a plain file, a folder nor a
// link, as the messages name it; empty otherwise.
const char* SpecialKind(mode_t mode) {
    if (S_ISFIFO(mode)) return "a fifo";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    return "";
}

// A read or a write refused because the file is of kind. Whatever routine
// meets such a file, the user sees the one box every road shows for it.
class NotPlainFileError : public KdError {
public:
    NotPlainFileError(const char* what, const std::string& shown, const std::string& kind)
        : KdError(std::string(what) + " " + shown + ": it is " + kind + ", not a plain file"),
          boxText(shown + " is " + kind + ", not a plain file: it is neither read nor written.") {}
    std::string boxText;
};

void ShowNotPlainFile(const std::string& text) {
    platform().MsgBox(text, MsgButtons::OK, MsgIcon::Critical, "Not A Plain File");
}

// A replaced file at least this large is swapped out rather than renamed
// over: freeing a large file's blocks takes tens of milliseconds, which the
// user then does not wait for.
constexpr off_t kLargeFile = off_t(8) << 20;

// As many links as the system follows in one path.
constexpr int kMaxLinks = 40;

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

// The file that a save of path writes: path, or the file that its chain of
// links leads to (a relative link counts from the link's own folder), which
// need not exist yet. The links stay as they are, so the user's file is the
// one written, wherever it lies.
std::string LinkedFile(const std::string& path) {
    std::string file = path;
    for (int links = 0;; ++links) {
        struct stat st {};
        if (::lstat(file.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return file;
        if (links == kMaxLinks) throw KdError(SystemError("Cannot write", path, ELOOP));
        std::error_code ec;
        std::string target = fs::read_symlink(file, ec).string();
        if (ec) throw KdError(SystemError("Cannot write", path, ec.value()));
        if (target.empty() || target.front() != '/') {
            const size_t slash = file.rfind('/');
            target = file.substr(0, slash == std::string::npos ? 0 : slash + 1) + target;
        }
        file = std::move(target);
    }
}

// Whether a file that the user may not write is replaced: the user's own is
// not, one the program keeps read-only itself is.
enum class Whose { User, Program };

std::function<void(const std::string&)>& TemporaryWatcher() {
    static std::function<void(const std::string&)> watcher;
    return watcher;
}

// What a save learns of the file it replaces.
struct ReplacedFile {
    bool regular = false;
    bool large = false;
    mode_t mode = 0;   // permission bits
    uid_t owner = 0;
    gid_t group = 0;
    const char* special = "";   // a fifo, a socket or a device: never replaced
};

// Looks at the file that a save replaces, and gives back the memory that
// caches its bytes: they are on disk, and the save drops them anyway. The
// new bytes then go into pages the system has just used, not into fresh
// ones, whose first touch makes a large save several times slower on a
// virtual machine.
ReplacedFile LookAtReplaced(const std::string& path) {
    // Its bits also when this process may not read it.
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return {};
    if (!S_ISREG(st.st_mode)) {
        ReplacedFile other;
        other.special = SpecialKind(st.st_mode);
        return other;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd >= 0) {
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
        ::close(fd);
    }
    return {true, st.st_size >= kLargeFile, st.st_mode & 07777, st.st_uid, st.st_gid};
}

// Makes the file of a mkstemp pattern as open(2) makes a new file with mode:
// the user's umask takes its bits away, as from any program's new file.
int CreateTemporary(std::string& pattern, mode_t mode) {
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937_64 random{std::random_device{}()};
    const size_t first = pattern.find_last_not_of('X') + 1;
    for (int attempt = 0; attempt < 1000; ++attempt) {
        for (size_t i = first; i < pattern.size(); ++i) pattern[i] = kLetters[random() % (sizeof kLetters - 1)];
        const int fd = ::open(pattern.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// Gives the written file the owner, group and permission bits of the file it
// replaces, as far as the process may: a save keeps what the file was, and a
// private file stays private. A new file keeps the bits it was made with.
// Only the write bits follow readOnly: read-only takes every write bit away,
// writable gives the owner's back.
int TakeOverAccess(int fd, const ReplacedFile& replaced, bool readOnly) {
    mode_t mode = replaced.mode;
    if (replaced.regular) {
        if (::fchown(fd, replaced.owner, replaced.group) != 0) (void)::fchown(fd, uid_t(-1), replaced.group);
    } else {
        struct stat st {};
        if (::fstat(fd, &st) != 0) return errno;
        mode = st.st_mode & 07777;
    }
    const mode_t wanted = readOnly ? mode & ~mode_t(0222) : mode | S_IWUSR;
    if ((replaced.regular || wanted != mode) && ::fchmod(fd, wanted) != 0) return errno;
    return 0;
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

// Why the user may not replace a file of theirs, or 0: it is read-only (no
// owner write bit, which holds for every user, root too, as the read-only
// attribute does), or the system would not let this process write it.
int RefusalOf(const std::string& file, const ReplacedFile& replaced) {
    if (!replaced.regular) return 0;
    if ((replaced.mode & S_IWUSR) == 0) return EACCES;
    if (::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) != 0 && errno != ENOENT) return errno;
    return 0;
}

// The file a save of path writes and how the message names it.
struct SavedFile {
    std::string file, shown;
};

SavedFile SavedFileOf(const std::string& path) {
    std::string file = LinkedFile(path);
    std::string shown = file == path ? path : path + " (a link to " + file + ")";
    return {std::move(file), std::move(shown)};
}

// Throws the message of a save over a fifo, a socket or a device, whoever's
// it is: such a file is neither written into nor replaced.
void RefuseSpecial(const SavedFile& saved, const ReplacedFile& replaced) {
    if (*replaced.special) throw NotPlainFileError("Cannot write", saved.shown, replaced.special);
}

// Throws the message a save of a file of the user's gives when the user may
// not write it.
void RefuseProtected(const SavedFile& saved, const ReplacedFile& replaced) {
    if (const int refusal = RefusalOf(saved.file, replaced); refusal != 0)
        throw KdError(SystemError("Cannot write", saved.shown, refusal));
}

// Throws the message a save of path, a file of the user's, fails with before
// it writes anything (the user may not write it).
void RefuseUnwritable(const std::string& path) {
    const SavedFile saved = SavedFileOf(path);
    const ReplacedFile replaced = LookAtReplaced(saved.file);
    RefuseSpecial(saved, replaced);
    RefuseProtected(saved, replaced);
}

// The step whose failure a box reports: each has its own box, but a file
// that is not a plain file gets the one box on every road.
enum class FailedStep { Save, Copy, Read };

void ReportFailure(const std::exception& e, FailedStep step) {
    if (ShownAsNotPlainFile(e)) return;
    switch (step) {
    case FailedStep::Save:
        return ReportError(e.what(), "Unexpected error in procedure SaveFile");
    case FailedStep::Copy:
        platform().MsgBox(std::string(e.what()) + "\r\nError in procedure CopyFile.", MsgButtons::OK,
                          MsgIcon::Critical, "Error Copying File");
        return;
    case FailedStep::Read:
        return ReportError(e.what(), "Error in Procedure LoadTextFile.");
    }
}

// Runs a write whose failure the user sees in the step's box.
SaveResult WrittenOrReported(FailedStep step, const std::function<void()>& write) {
    try {
        write();
        return SaveResult::Written;
    } catch (const std::exception& e) {
        ReportFailure(e, step);
        return SaveResult::Failed;
    }
}

// True (after the step's box) when the user may not write path.
bool RefusedWithBox(const std::string& path, FailedStep step) {
    try {
        RefuseUnwritable(path);
        return false;
    } catch (const std::exception& e) {
        ReportFailure(e, step);
        return true;
    }
}

// A file that a save is about to replace: where its bytes go, what it was,
// and the temporary file that holds the new bytes once they are written.
struct PreparedFile {
    SavedFile saved;
    ReplacedFile replaced;
    std::string temporary;
};

// Looks at the file a save of path replaces; a fifo, a socket or a device,
// and a file of the user's that the user may not write, are refused here,
// before anything is written.
PreparedFile Prepare(const std::string& path, Whose whose) {
    PreparedFile prepared{SavedFileOf(path), {}, {}};
    prepared.replaced = LookAtReplaced(prepared.saved.file);
    RefuseSpecial(prepared.saved, prepared.replaced);
    if (whose == Whose::User) RefuseProtected(prepared.saved, prepared.replaced);
    return prepared;
}

// Writes bytes to a new file beside the prepared file and gives it its final
// bits; its name goes into prepared.temporary. A new file is made with
// newMode less the user's umask. On failure the temporary file is removed.
void WriteTemporary(PreparedFile& prepared, const std::string& bytes, bool readOnly, mode_t newMode) {
    const std::string& shown = prepared.saved.shown;
    const ReplacedFile& replaced = prepared.replaced;
    fs::path target(prepared.saved.file);
    std::string folder = target.has_parent_path() ? target.parent_path().string() : ".";
    RemoveLeftoverTemporaries(folder, target.filename().string());
    std::string pattern = TemporaryPattern(folder, target.filename().string());
    // A file that is replaced is written unseen by others until it takes its
    // own bits.
    int fd = CreateTemporary(pattern, replaced.regular ? S_IRUSR | S_IWUSR : newMode & 0777);
    if (fd < 0) throw KdError(SystemError("Cannot write", shown, errno));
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
    if (failure == 0 && TemporaryWatcher()) TemporaryWatcher()(pattern);
    if (failure == 0 && ::fsync(fd) != 0) failure = errno;
    if (failure == 0) failure = TakeOverAccess(fd, replaced, readOnly);
    if (::close(fd) != 0 && failure == 0) failure = errno;
    if (failure != 0) {
        std::remove(pattern.c_str());
        throw KdError(SystemError("Cannot write", shown, failure));
    }
    prepared.temporary = std::move(pattern);
}

// Writes bytes to a new file beside the file at path (through its links) and
// renames it over that file, so that it holds either its old content or the
// whole new one. A new file is made with newMode less the user's umask.
// A file with other names (hard links) parts from them: they keep the old
// bytes. A file of the user's is replaced only when the user may write it.
void ReplaceWhole(const std::string& path, const std::string& bytes, bool readOnly, Whose whose,
                  mode_t newMode = 0666) {
    PreparedFile prepared = Prepare(path, whose);
    WriteTemporary(prepared, bytes, readOnly, newMode);
    if (!PutInPlace(prepared.temporary, prepared.saved.file, prepared.replaced.large)) {
        const int code = errno;
        std::remove(prepared.temporary.c_str());
        throw KdError(SystemError("Cannot replace", prepared.saved.shown, code));
    }
}

// A free temporary name beside file, held by an empty file that a rename
// may replace; empty when none could be made.
std::string ReserveTemporary(const std::string& file) {
    fs::path target(file);
    std::string pattern = TemporaryPattern(target.has_parent_path() ? target.parent_path().string() : ".",
                                           target.filename().string());
    const int fd = CreateTemporary(pattern, S_IRUSR | S_IWUSR);
    if (fd < 0) return {};
    ::close(fd);
    return pattern;
}

// A written file put in the place of the one it replaces, the old one kept
// under a temporary name of its own until every file of a set is in place.
class PlacedFile {
public:
    // Puts prepared's temporary in its place; false (errno set) when it could
    // not, and then nothing changed.
    bool Place(const PreparedFile& prepared) {
        file_ = prepared.saved.file;
        large_ = prepared.replaced.large;
        const char* temporary = prepared.temporary.c_str();
        if (!prepared.replaced.regular) return std::rename(temporary, file_.c_str()) == 0;
#ifdef RENAME_EXCHANGE
        // In one step: the published file is never missing.
        if (::renameat2(AT_FDCWD, temporary, AT_FDCWD, file_.c_str(), RENAME_EXCHANGE) == 0) {
            old_ = prepared.temporary;
            return true;
        }
#endif
        // A file system that cannot swap two files: the old one steps aside first.
        std::string aside = ReserveTemporary(file_);
        if (aside.empty()) return false;
        if (std::rename(file_.c_str(), aside.c_str()) != 0 || std::rename(temporary, file_.c_str()) != 0) {
            const int code = errno;
            if (!FileCheck(file_)) std::rename(aside.c_str(), file_.c_str());
            std::remove(aside.c_str());
            errno = code;
            return false;
        }
        old_ = std::move(aside);
        return true;
    }
    // Puts the old file back, or removes the new one where there was none.
    void PutBack() const {
        if (old_.empty())
            std::remove(file_.c_str());
        else
            std::rename(old_.c_str(), file_.c_str());
    }
    // Removes the old file.
    void Finish() const {
        if (old_.empty()) return;
        if (large_)
            RemoveInBackground(old_);
        else
            std::remove(old_.c_str());
    }

private:
    std::string file_, old_;
    bool large_ = false;
};

// Closes a file descriptor however the reading ends, unless it was handed on.
struct OpenFile {
    int fd;
    ~OpenFile() {
        if (fd >= 0) ::close(fd);
    }
    int HandOn() { return std::exchange(fd, -1); }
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

std::string SpecialFileKind(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? SpecialKind(st.st_mode) : "";
}

bool SpecialFileRefused(const std::string& path) {
    const std::string kind = SpecialFileKind(path);
    if (kind.empty()) return false;
    ShowNotPlainFile(path + " is " + kind + ", not a plain file: it is neither read nor written.");
    return true;
}

bool ShownAsNotPlainFile(const std::exception& e) {
    auto* odd = dynamic_cast<const NotPlainFileError*>(&e);
    if (!odd) return false;
    ShowNotPlainFile(odd->boxText);
    return true;
}

int OpenPlainFileForReading(const std::string& path) {
    // A fifo would wait for a writer and a device might never end: neither
    // is opened. Should one take the file's place meanwhile, it is opened
    // without waiting and refused all the same.
    if (const std::string kind = SpecialFileKind(path); !kind.empty())
        throw NotPlainFileError("Cannot read", path, kind);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) throw KdError(SystemError("Cannot read", path, errno));
    OpenFile opened{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) throw KdError(SystemError("Cannot read", path, errno));
    if (S_ISDIR(st.st_mode)) throw KdError("Cannot read " + path + ": Is a directory");
    if (*SpecialKind(st.st_mode)) throw NotPlainFileError("Cannot read", path, SpecialKind(st.st_mode));
    // A plain file is read as any other: a lock held on it is waited for.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return opened.HandOn();
}

std::string ReadWholeFile(const std::string& path) {
    const OpenFile file{OpenPlainFileForReading(path)};
    struct stat st {};
    if (::fstat(file.fd, &st) != 0) throw KdError(SystemError("Cannot read", path, errno));
    // Read into a buffer of the file's size; whatever a growing file holds
    // beyond that size is appended in blocks.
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
    // What the program writes read-only it keeps so itself; anything else is the user's.
    const Whose whose = readOnly ? Whose::Program : Whose::User;
    try {
        if (FileCheck(path) && !noQuestion) {
            // A file the user may not write is refused before any question.
            if (whose == Whose::User && SaveRefused(path)) return SaveResult::Failed;
            MsgResult answer = platform().MsgBox("Replace existing " + path + "?", MsgButtons::YesNo,
                                                 MsgIcon::None, "Replace?");
            if (answer != MsgResult::Yes) return SaveResult::Declined;
        }
        ReplaceWhole(path, text + lineEnd, readOnly, whose);
        return SaveResult::Written;
    } catch (const std::exception& e) {
        ReportFailure(e, FailedStep::Save);
        return SaveResult::Failed;
    }
}

namespace {

SaveResult SaveBytes(const std::string& path, const std::string& bytes, Whose whose) {
    return WrittenOrReported(FailedStep::Save, [&] { ReplaceWhole(path, bytes, false, whose); });
}

void CopyWhole(const std::string& source, const std::string& destination, Whose whose) {
    const std::string bytes = ReadWholeFile(source);
    // A new copy is made as cp makes one: with the source's bits, less the umask.
    struct stat st {};
    ReplaceWhole(destination, bytes, false, whose, ::stat(source.c_str(), &st) == 0 ? st.st_mode : 0666);
}

}  // namespace

SaveResult SaveFileBytes(const std::string& path, const std::string& bytes) {
    return SaveBytes(path, bytes, Whose::User);
}

SaveResult SaveProgramFileBytes(const std::string& path, const std::string& bytes) {
    return SaveBytes(path, bytes, Whose::Program);
}

bool LoadTextFile(const std::string& path, std::string& text) {
    try {
        text = ReadWholeFile(path);
        return true;
    } catch (const std::exception& e) {
        ReportFailure(e, FailedStep::Read);
        return false;
    }
}

void CopyFileWhole(const std::string& source, const std::string& destination) {
    CopyWhole(source, destination, Whose::User);
}

void CopyProgramFileWhole(const std::string& source, const std::string& destination) {
    CopyWhole(source, destination, Whose::Program);
}

void CopyFilesWhole(const std::vector<std::pair<std::string, std::string>>& copies) {
    // Every destination is looked at before anything is written.
    std::vector<PreparedFile> prepared;
    prepared.reserve(copies.size());
    for (const auto& copy : copies) prepared.push_back(Prepare(copy.second, Whose::User));
    std::vector<PlacedFile> placed;
    placed.reserve(prepared.size());   // a file put in place is always noted
    // Whatever stops the copy: the files in place are put back, last first,
    // and the temporaries not placed go.
    struct Undo {
        std::vector<PreparedFile>& prepared;
        std::vector<PlacedFile>& placed;
        bool done = false;
        ~Undo() {
            if (done) return;
            for (auto it = placed.rbegin(); it != placed.rend(); ++it) it->PutBack();
            for (size_t i = placed.size(); i < prepared.size(); ++i)
                if (!prepared[i].temporary.empty()) std::remove(prepared[i].temporary.c_str());
        }
    } undo{prepared, placed};
    for (size_t i = 0; i < copies.size(); ++i) {
        const std::string bytes = ReadWholeFile(copies[i].first);
        struct stat st {};
        WriteTemporary(prepared[i], bytes, false, ::stat(copies[i].first.c_str(), &st) == 0 ? st.st_mode : 0666);
    }
    for (const PreparedFile& file : prepared) {
        PlacedFile place;
        if (!place.Place(file)) throw KdError(SystemError("Cannot replace", file.saved.shown, errno));
        placed.push_back(std::move(place));
    }
    undo.done = true;
    for (const PlacedFile& file : placed) file.Finish();
}

namespace {

SaveResult CopyInBox(const std::string& source, const std::string& destination, Whose whose) {
    return WrittenOrReported(FailedStep::Copy, [&] { CopyWhole(source, destination, whose); });
}

}  // namespace

SaveResult CopyFile(const std::string& source, const std::string& destination) {
    return CopyInBox(source, destination, Whose::User);
}

SaveResult CopyProgramFile(const std::string& source, const std::string& destination) {
    return CopyInBox(source, destination, Whose::Program);
}

bool SaveRefused(const std::string& path) {
    return RefusedWithBox(path, FailedStep::Save);
}

bool CopyRefused(const std::string& destination) {
    return RefusedWithBox(destination, FailedStep::Copy);
}

void WatchTemporaries(std::function<void(const std::string& temporary)> watcher) {
    TemporaryWatcher() = std::move(watcher);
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

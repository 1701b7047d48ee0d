#include "platform/FolderLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

const char* const FolderLock::kFileName = "kordane.lock";

namespace {

enum class Locked { Yes, ByAnother, Impossible };

// Locks fd, or closes it and says why not.
Locked LockOrClose(int& fd) {
    int locked;
    do {
        locked = flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked == 0) return Locked::Yes;
    const bool another = errno == EWOULDBLOCK;
    close(fd);
    fd = -1;
    return another ? Locked::ByAnother : Locked::Impossible;
}

// Opens the lock file, made where it is missing; -1 when it is not a plain
// file of the folder. A link is never followed, so nothing is made or locked
// where it leads, and a fifo or a device is never waited on: the folder's
// own lock decides there. A lock file that cannot be written to still takes
// a lock.
int OpenLockFile(const std::string& path) {
    struct stat kind;
    if (lstat(path.c_str(), &kind) == 0 && !S_ISREG(kind.st_mode)) return -1;
    // What is there may change between the look and the opening.
    const int safely = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    int fd = open(path.c_str(), O_RDWR | O_CREAT | safely, 0644);
    if (fd < 0) fd = open(path.c_str(), O_RDONLY | safely);
    if (fd < 0) return -1;
    if (fstat(fd, &kind) != 0 || !S_ISREG(kind.st_mode)) {
        close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

FolderLock::~FolderLock() { Release(); }

FolderLock::Claim FolderLock::Take(const std::string& folder) {
    if ((folderFd_ >= 0 || fileFd_ >= 0) && folder == folder_) return Claim::Held;
    Release();
    // The folder first: a folder owned by another copy is not written to.
    // Some file systems lock no folder (flock on NFS wants a file open for
    // writing); there the lock file alone decides.
    int folderFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0 && LockOrClose(folderFd) == Locked::ByAnother) return Claim::HeldByAnother;

    int fileFd = OpenLockFile(folder + "/" + kFileName);
    if (fileFd >= 0 && LockOrClose(fileFd) == Locked::ByAnother) {
        if (folderFd >= 0) close(folderFd);
        return Claim::HeldByAnother;
    }
    if (folderFd < 0 && fileFd < 0) return Claim::NotPossible;
    folderFd_ = folderFd;
    fileFd_ = fileFd;
    folder_ = folder;
    return Claim::Held;
}

void FolderLock::Release() {
    // Closing the only descriptor of each lets go of its lock.
    if (folderFd_ >= 0) close(folderFd_);
    if (fileFd_ >= 0) close(fileFd_);
    folderFd_ = fileFd_ = -1;
    folder_.clear();
}

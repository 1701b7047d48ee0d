#include "platform/FolderLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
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

    // A lock file that cannot be written to still takes a lock.
    const std::string path = folder + "/" + kFileName;
    int fileFd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fileFd < 0) fileFd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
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

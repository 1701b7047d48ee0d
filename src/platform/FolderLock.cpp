#include "platform/FolderLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

const char* const FolderLock::kFileName = "kordane.lock";

FolderLock::~FolderLock() { Release(); }

FolderLock::Claim FolderLock::Take(const std::string& folder) {
    if (fd_ >= 0 && folder == folder_) return Claim::Held;
    Release();
    const std::string path = folder + "/" + kFileName;
    // A lock file that cannot be written to still takes a lock.
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Claim::NotPossible;
    int locked;
    do {
        locked = flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        const bool another = errno == EWOULDBLOCK;
        close(fd);
        return another ? Claim::HeldByAnother : Claim::NotPossible;
    }
    fd_ = fd;
    folder_ = folder;
    return Claim::Held;
}

void FolderLock::Release() {
    if (fd_ < 0) return;
    close(fd_);   // closing the only descriptor lets go of the lock
    fd_ = -1;
    folder_.clear();
}

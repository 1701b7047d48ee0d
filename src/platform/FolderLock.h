#pragma once

#include <string>

// Which running program owns a folder: an advisory lock on the folder itself,
// which any folder that can be read allows, whether or not a file can be
// made or opened in it. The lock file in the folder, made where it can be,
// marks the running copy and is locked too, so that a copy that locks only
// that file (an older build) also keeps another copy off; a lock file that is
// not a plain file (a link, a fifo, a folder) is left alone. The kernel lets go
// of the locks when the process ends, however it ends (a kill too), and no
// program the process starts inherits them.
class FolderLock {
public:
    enum class Claim {
        Held,            // this process owns the folder
        HeldByAnother,   // another running process owns it
        NotPossible      // neither the folder nor its lock file can be opened and locked
    };

    FolderLock() = default;
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Takes the lock of folder, letting go of another folder's lock held
    // before; taking the lock already held is Held at once. A folder owned by
    // another process is left as it was: no lock file is made there.
    Claim Take(const std::string& folder);
    void Release();

    // The lock file's name in the folder.
    static const char* const kFileName;

private:
    int folderFd_ = -1;
    int fileFd_ = -1;
    std::string folder_;
};

#pragma once

#include <string>

// Which running program owns a folder: an advisory lock on a lock file in the
// folder. The kernel lets go of it when the process ends, however it ends (a
// kill too), and no program the process starts inherits it.
class FolderLock {
public:
    enum class Claim {
        Held,            // this process owns the folder
        HeldByAnother,   // another running process owns it
        NotPossible      // no lock file can be opened there (a read-only folder)
    };

    FolderLock() = default;
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Takes the lock of folder, letting go of another folder's lock held
    // before; taking the lock already held is Held at once.
    Claim Take(const std::string& folder);
    void Release();

    // The lock file's name in the folder.
    static const char* const kFileName;

private:
    int fd_ = -1;
    std::string folder_;
};

#pragma once

#include <cstdint>
#include <string>

// Which version of a file a path names, at one moment: a file written anew,
// renamed over or written in place gets another stamp (a rewrite in place
// moves its times, a file renamed over it has another inode). A path without
// a plain file has the unknown stamp, which is no version of any file.
struct FileStamp {
    uint64_t device = 0, inode = 0, size = 0;
    int64_t modified = 0, changed = 0;   // nanoseconds
    uint32_t mode = 0;
    bool operator==(const FileStamp&) const = default;
    bool Known() const { return inode != 0; }
    bool OwnerMayWrite() const { return (mode & 0200) != 0; }
};

// The stamp of the plain file at path now.
FileStamp StampOf(const std::string& path);

// True when a and b are the same known version of a file.
inline bool SameVersion(const FileStamp& a, const FileStamp& b) { return a.Known() && a == b; }

// True when path holds a plain file that was written, made or replaced since
// before was taken.
bool WrittenSince(const FileStamp& before, const std::string& path);

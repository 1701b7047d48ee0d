#pragma once

#include <string>

// What a file looked like at one moment: enough to tell afterwards whether
// something wrote it in between (a rewrite in place moves its times, a file
// renamed over it has another inode).
struct FileStamp {
    bool exists = false;
    unsigned long long device = 0, inode = 0;
    long long size = 0;
    long long modifiedNs = 0, changedNs = 0;

    bool operator==(const FileStamp&) const = default;
};

// The stamp of path now; exists is false when no plain file is there.
FileStamp StampOf(const std::string& path);

// True when path holds a plain file that was written, made or replaced since
// before was taken.
bool WrittenSince(const FileStamp& before, const std::string& path);

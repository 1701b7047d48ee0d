/*
 * Turns one stat call, links followed, into a stamp that a later call is compared with.
 */
#include "core/FileStamp.h"

#include <sys/stat.h>

namespace {
int64_t Nanoseconds(const timespec& t) { return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec; }
}  // namespace

FileStamp StampOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
    return {uint64_t(st.st_dev), uint64_t(st.st_ino), uint64_t(st.st_size),
            Nanoseconds(st.st_mtim), Nanoseconds(st.st_ctim), uint32_t(st.st_mode)};
}

bool WrittenSince(const FileStamp& before, const std::string& path) {
    const FileStamp now = StampOf(path);
    // A file gone since gives false; one newly made differs from the unknown stamp and gives true.
    return now.Known() && now != before;
}

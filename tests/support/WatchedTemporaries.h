#pragma once

#include "core/Files.h"

#include <string>
#include <sys/stat.h>
#include <vector>

// While it lives, notes the name and permission bits of each save's
// temporary file as it stands once its bytes are written.
class WatchedTemporaries {
public:
    struct Seen {
        std::string path;
        mode_t mode;   // permission bits
    };
    WatchedTemporaries() {
        WatchTemporaries([this](const std::string& temporary) {
            struct stat st {};
            seen.push_back({temporary, ::stat(temporary.c_str(), &st) == 0 ? st.st_mode & 07777 : mode_t(-1)});
        });
    }
    ~WatchedTemporaries() { WatchTemporaries(nullptr); }
    WatchedTemporaries(const WatchedTemporaries&) = delete;
    WatchedTemporaries& operator=(const WatchedTemporaries&) = delete;

    std::vector<Seen> seen;
};

#pragma once

#include <string>

// A fresh folder under the system's temporary folder that only its owner may
// enter, for files a step keeps to itself until it publishes them (a run of
// the converter, pages waiting for the rest of their step). It goes, with
// everything in it, when the object goes.
class PrivateFolder {
public:
    // Throws KdError when no such folder can be made.
    PrivateFolder();
    ~PrivateFolder();
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;

    // Its path, with no trailing "/".
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

#pragma once

#include "platform/QtPlatform.h"

#include <string>
#include <utility>

// The real platform over a test's own application folder.
class FolderPlatform : public QtPlatform {
public:
    explicit FolderPlatform(std::string path) : path_(std::move(path)) {}
    std::string AppPath() override { return path_; }

private:
    std::string path_;
};

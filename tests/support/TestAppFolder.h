#pragma once

#include <filesystem>
#include <map>
#include <string>

// A temporary copy of the shipped application folder for one test; removed
// again when the test ends. The folder's path holds no blank.
class TestAppFolder {
public:
    // empty = true gives the bare folders (Resource, help, CrossCss, IframCss, Backup) without files.
    explicit TestAppFolder(bool empty = false);
    ~TestAppFolder();
    TestAppFolder(const TestAppFolder&) = delete;
    TestAppFolder& operator=(const TestAppFolder&) = delete;

    std::string Path() const { return root_.string(); }
    std::string operator/(const std::string& relative) const { return (root_ / relative).string(); }

private:
    std::filesystem::path root_;
};

// A fresh, empty temporary folder removed at the end of its scope.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string Path() const { return root_.string(); }
    std::string operator/(const std::string& relative) const { return (root_ / relative).string(); }

private:
    std::filesystem::path root_;
};

// Whole-file helpers for assertions.
std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);

// Every entry under folder (in its subfolders too), hidden ones as well, by
// its path below folder: a link as where it leads, a file as its bytes,
// permission bits and inode, so that a file written anew with the same bytes
// differs. For assertions that a folder was left exactly as it was.
std::map<std::string, std::string> FolderEntries(const std::string& folder);

// The source folder of the shipped data and of the test fixtures.
std::string DataDir();
std::string FixturesDir();
// The converter stand-in executable.
std::string StandinPath();

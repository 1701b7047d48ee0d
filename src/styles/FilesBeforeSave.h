#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The files a style save may write, as they were before it: a save that
// fails on one file puts back those it had already written, so that a style
// is never left half saved. Noted before the save; unless Keep() is called,
// the end of this object puts them back: a file the save made is removed, a
// file it replaced gets back its bytes and permission bits (where the folder
// allows, the very same file, which also keeps its owner). A file reached
// through links is the one the links lead to, as a save writes it.
class FilesBeforeSave {
public:
    FilesBeforeSave() = default;
    FilesBeforeSave(const FilesBeforeSave&) = delete;
    FilesBeforeSave& operator=(const FilesBeforeSave&) = delete;
    ~FilesBeforeSave();

    // Notes the file at path as it is now; a path noted twice counts once.
    void Note(const std::string& path);
    // The save went through: its files stay.
    void Keep();
    // Puts every noted file back as it was; afterwards nothing is noted.
    void PutBack();

private:
    struct Before {
        std::string file;    // the file a save of the noted path writes
        bool existed = false;
        std::string keeper;  // a second name of the old file, empty when it could not be made
        std::string bytes;   // the old file's content, should the keeper be gone
        bool read = false;
        std::filesystem::perms perms{};
    };
    static bool TakeNameBack(const Before& before);
    static void Drop(const Before& before);
    std::vector<Before> noted_;
};

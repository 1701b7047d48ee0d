#pragma once

#include <string>

// Deletes a stored style from the library: its record in the catalogue
// (memory and Resource/layouts.lst) and its own files in Resource.
class StyleDeleter {
public:
    enum class ListResult { Removed, NotFound, Failed };

    // Asks before anything goes; false when the user said No. The catalogue
    // record goes before the files, so a failure never leaves a record whose
    // files are gone.
    bool DeleStyle(const std::string& name);

    // Removes the style's record from the catalogue file.
    ListResult DeleteLayoutListEntry(const std::string& name);
};


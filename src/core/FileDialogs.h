#pragma once

#include <functional>
#include <string>

// The file dialogs of the program, chosen by a kind word ("CSS", "PGN",
// "EXE", "HTM", "insert", "image") and a mode word ("single", "multi").

struct FileDialogKind {
    const char* kind;
    const char* openFilter;   // "" when the open dialog does not know the kind
    const char* saveFilter;   // "" when the save dialog does not know the kind
};

// Filters are description and pattern pairs, every part followed by "|".
const FileDialogKind* FindDialogKind(const std::string& kind);
std::string OpenFilterOf(const std::string& kind);
std::string SaveFilterOf(const std::string& kind);

// Shows the open dialog; the chosen path replaces result, or with several
// files each path and ";" are appended. A cancel leaves result as it was and
// gives false.
bool ShowOpenFileDialog(const std::string& title, const std::string& kind, std::string& result,
                        const std::string& startFolder, const std::string& mode);

// Shows the save dialog, gives the chosen file name the kind's extension,
// writes text to it and, for PGN files, makes it the current PGN source's
// path. result receives the path written; false when nothing was written.
bool ShowSaveFileDialog(const std::string& title, const std::string& kind, std::string& result,
                        const std::string& startFolder, const std::string& mode,
                        const std::string& text);

// Where a PGN file saved through ShowSaveFileDialog goes: the current PGN
// source takes its path. The projects set it when they are created; until
// then saving a PGN file reports that there is no current source.
using SavedPgnTarget = std::function<void(const std::string& path)>;
void SetSavedPgnTarget(SavedPgnTarget target);

// The save dialog titled "Save File As".
bool SaveFileAs(const std::string& text, const std::string& kind);

#pragma once

#include "core/Files.h"
#include "core/Text.h"

#include <string>

// Where a style's files lie: the Resource folder under the application folder.
std::string ResourceFolder();
std::string ResourcePath(const std::string& fileName);

// True for a file in one of the application's own style folders (Resource,
// CrossCss, IframCss), however the path reaches it. A project whose CSS
// folder is one of them has its stylesheets there as the program keeps its
// own: read-only, and replaced whatever their bits, never refused as a
// file of the user's.
bool InStyleFolder(const std::string& path);

// The project's copy of a library stylesheet. In a CSS folder that is one of
// the application's style folders the copy is kept as Preview writes it
// there, read-only as the program's own; the library sheet may be the copy.
SaveResult CopyIntoCssFolder(const std::string& libraryPath, const std::string& copy);

// A style's own files in the Resource folder and the backups of them.
struct StyleFilePaths {
    std::string settings, settingsBackup, sheet, sheetBackup;
};
// Those of the style named key.
StyleFilePaths StyleFilesOf(const std::string& key);

// True for a bare file name: no folder separator, not "." or "..". Names
// read from a settings file must pass this before a path is built from them.
bool IsPlainFileName(const std::string& name);

// Clears or sets the owner's write permission; false when the file is missing.
bool SetReadOnly(const std::string& path, bool readOnly);

// Texts written as one line of a file: CR and LF become blanks, so a value
// can never add lines of its own.
std::string OneLine(std::string text);

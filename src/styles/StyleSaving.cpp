#include "styles/StyleSaving.h"

#include "core/KdError.h"
#include "platform/Platform.h"
#include "styles/StyleFiles.h"
#include "styles/Styles.h"

#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace {

bool IsReadOnly(const std::string& path) {
    std::error_code ec;
    const fs::perms perms = fs::status(path, ec).permissions();
    return !ec && (perms & fs::perms::owner_write) == fs::perms::none;
}

// Written whole or not at all, so that a backup is never a cut-short copy.
// It carries its file's bits, so a private file's backup is as private.
bool CopyToBackup(const std::string& path, const std::string& bytes, const std::string& backup) {
    if (SaveProgramFileBytes(backup, bytes) != SaveResult::Written) return false;
    std::error_code ec;
    const fs::perms bits = fs::status(path, ec).permissions();
    if (!ec) fs::permissions(backup, bits, fs::perm_options::replace, ec);
    if (ec) SetReadOnly(backup, IsReadOnly(path));
    return true;
}

void RemoveBackup(const std::string& backup) {
    std::error_code ec;
    if (!fs::exists(backup, ec)) return;
    SetReadOnly(backup, false);
    fs::remove(backup, ec);
}

// Put back as a save writes the file: in one step, so that it is never
// missing, and keeping the bits and owner of the file it replaces. A backup
// that cannot be removed goes with the others at the program's end.
void MoveBack(const std::string& backup, const std::string& path) {
    CopyProgramFileWhole(backup, path);
    RemoveBackup(backup);
}

}  // namespace

void NoteStyleFiles(FilesBeforeSave& before, const StyleFilePaths& files) {
    for (const std::string& path : {files.sheet, files.settings, files.settingsBackup, files.sheetBackup,
                                    ResourcePath("layouts.lst")})
        before.Note(path);
}

bool BackUpStyleFiles(const StyleFilePaths& files) {
    // A fifo or a device is no missing file: its reading refuses it by name.
    const auto missing = [](const std::string& path) { return !FileCheck(path) && SpecialFileKind(path).empty(); };
    if (missing(files.settings)) throw KdError("File not found: " + files.settings);
    // Both are read before either backup is written.
    const std::string settings = ReadWholeFile(files.settings);
    const bool sheetMissing = missing(files.sheet);
    const std::string sheet = sheetMissing ? std::string() : ReadWholeFile(files.sheet);
    if (!CopyToBackup(files.settings, settings, files.settingsBackup)) return false;
    if (sheetMissing) {
        RemoveBackup(files.sheetBackup);
        return true;
    }
    return CopyToBackup(files.sheet, sheet, files.sheetBackup);
}

bool RestoreStyleFiles(const StyleFilePaths& files, const std::string& errorSentence) {
    try {
        if (!FileCheck(files.settingsBackup)) {
            platform().MsgBox("Ini file backup could not be found. Unable to restore ini file.",
                              MsgButtons::OK, MsgIcon::Critical, "Unable To Restore Ini File");
            return false;
        }
        if (!fs::exists(files.settings)) throw KdError("File not found");
        PutBackStyleFiles(files);
        return true;
    } catch (const std::exception& e) {
        ReportError(e.what(), errorSentence);
        return false;
    }
}

void PutBackStyleFiles(const StyleFilePaths& files) {
    if (FileCheck(files.settingsBackup)) {
        MoveBack(files.settingsBackup, files.settings);
        SetReadOnly(files.settings, true);
    }
    // The stylesheet keeps the attribute its backup carried over.
    if (FileCheck(files.sheetBackup)) {
        const bool readOnly = IsReadOnly(files.sheetBackup);
        MoveBack(files.sheetBackup, files.sheet);
        SetReadOnly(files.sheet, readOnly);
    }
}

void EndStyleBackups(const StyleFilePaths& files) {
    try {
        for (const auto& [path, backup] : {std::pair(files.settings, files.settingsBackup),
                                           std::pair(files.sheet, files.sheetBackup)}) {
            if (!FileCheck(backup)) continue;
            const std::string kept = ReadWholeFile(backup);
            if (!FileCheck(path) || ReadWholeFile(path) != kept) {
                // The backup carries the file's bits as they were.
                const fs::perms bits = fs::status(backup).permissions();
                CopyProgramFileWhole(backup, path);
                fs::permissions(path, bits, fs::perm_options::replace);
            }
            RemoveBackup(backup);
        }
    } catch (const std::exception& e) {
        ReportError(e.what(), "The style could not be put back as it was opened; its backup stays in the "
                              "Resource folder.");
    }
}

namespace {

// The catalogue's styles whose names can be those of their files in the
// Resource folder: only their backups are the program's.
std::vector<std::string> KeysWithFiles(const Styles& catalogue) {
    std::vector<std::string> keys;
    for (const Style& style : catalogue)
        if (IsPlainFileName(style.Key())) keys.push_back(style.Key());
    return keys;
}

}  // namespace

void PutBackLeftoverStyleBackups(const Styles& catalogue) {
    for (const std::string& key : KeysWithFiles(catalogue)) {
        try {
            PutBackStyleFiles(StyleFilesOf(key));
        } catch (const std::exception& e) {
            ReportError(e.what(), "The style " + key + " could not be put back as it was last saved; "
                                  "its backup stays in the Resource folder.");
        }
    }
}

void RemoveBackupsOf(const StyleFilePaths& files) {
    RemoveBackup(files.settingsBackup);
    RemoveBackup(files.sheetBackup);
}

void RemoveStyleBackups(const Styles& catalogue) {
    for (const std::string& key : KeysWithFiles(catalogue)) RemoveBackupsOf(StyleFilesOf(key));
}

#pragma once

#include "core/Files.h"

#include <string>

// Steps that both saves of a style share.

// Builds a sheet's CSS text and writes it read-only to path; false when the
// text could not be built or the file was not written.
template <class Sheet>
bool WriteSheetFile(Sheet& sheet, const std::string& path) {
    if (!sheet.WriteNewCss()) return false;
    const SaveResult result = SaveFile(path, sheet.NewCss(), true, true);
    sheet.SetNewCss("");
    return result == SaveResult::Written;
}

// Makes the settings backup a copy of the settings file just saved, so that
// declining later changes goes back to what the user saved.
bool RenewSettingsBackup(const std::string& settingsPath, const std::string& backupPath);

// Moves the backup over the settings file and leaves that read-only; without
// a backup a message says so and nothing changes.
void RestoreSettingsFile(const std::string& settingsPath, const std::string& backupPath,
                         const std::string& errorSentence);

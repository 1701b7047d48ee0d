#include "styles/StyleSaving.h"

#include "core/KdError.h"
#include "platform/Platform.h"
#include "styles/StyleFiles.h"

#include <filesystem>

namespace fs = std::filesystem;

bool RenewSettingsBackup(const std::string& settingsPath, const std::string& backupPath) {
    std::error_code ec;
    if (fs::exists(backupPath, ec)) SetReadOnly(backupPath, false);
    fs::copy_file(settingsPath, backupPath, fs::copy_options::overwrite_existing, ec);
    if (ec) return false;
    SetReadOnly(backupPath, true);
    return true;
}

void RestoreSettingsFile(const std::string& settingsPath, const std::string& backupPath,
                         const std::string& errorSentence) {
    try {
        if (!FileCheck(backupPath)) {
            platform().MsgBox("Ini file backup could not be found. Unable to restore ini file.",
                              MsgButtons::OK, MsgIcon::Critical, "Unable To Restore Ini File");
            return;
        }
        if (!fs::exists(settingsPath)) throw KdError("File not found");
        SetReadOnly(settingsPath, false);
        SetReadOnly(backupPath, false);
        // The rename replaces the settings file in one step; it is never missing.
        fs::rename(backupPath, settingsPath);
        SetReadOnly(settingsPath, true);
    } catch (const std::exception& e) {
        ReportError(e.what(), errorSentence);
    }
}

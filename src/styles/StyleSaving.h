#pragma once

#include "core/Files.h"
#include "styles/FilesBeforeSave.h"
#include "styles/StyleFiles.h"

#include <string>

class Styles;

// Steps that both saves of a style share, and the backups of a style's own
// files in the Resource folder.

// Builds a sheet's CSS text and writes it read-only to path; false when the
// text could not be built or the file was not written.
template <class Sheet>
bool WriteSheetFile(Sheet& sheet, const std::string& path) {
    if (!sheet.WriteNewCss()) return false;
    const SaveResult result = SaveFile(path, sheet.NewCss(), true, true);
    sheet.SetNewCss("");
    return result == SaveResult::Written;
}

// Notes what both saves of a style write in the Resource folder: the style's
// settings file and page stylesheet, their backups and the style catalogue.
void NoteStyleFiles(FilesBeforeSave& before, const StyleFilePaths& files);

// Makes the backups whole copies of the settings file and the page stylesheet
// as they are now, each with its file's read-only attribute; a stylesheet
// that is not there leaves no backup of it. False (after a message) when a
// backup could not be written; throws KdError when the settings file is missing.
bool BackUpStyleFiles(const StyleFilePaths& files);

// Moves the backups back over the settings file (left read-only) and the page
// stylesheet, which are then as the backups kept them; the backups are gone
// afterwards. Without a settings backup a message says so and nothing
// changes; a stylesheet without a backup is left as it is. False when
// nothing was restored.
bool RestoreStyleFiles(const StyleFilePaths& files, const std::string& errorSentence);

// While a style's backups are there they hold the style as it was last saved.
// Moves each backup that is there back over its file, as a restore does;
// quiet when there is none. Throws KdError naming the file and the reason
// when one cannot be moved back, which then stays.
void PutBackStyleFiles(const StyleFilePaths& files);

// Ends the backups of a style that goes without having been saved (its project
// stopped before it was made): a file that holds what its backup keeps stays
// as it is, any other gets back the bytes and bits its backup keeps, and no
// backup is left. A backup that cannot be put back is reported and stays.
void EndStyleBackups(const StyleFilePaths& files);

// Puts back the backups of every style in the catalogue: at start-up no
// project is open, so each was left by a run that ended without closing its
// projects. A backup that cannot be put back is reported and stays. Files in
// the Resource folder that no catalogue style owns are left as they are.
void PutBackLeftoverStyleBackups(const Styles& catalogue);

// Removes the backups of one style, read-only or not.
void RemoveBackupsOf(const StyleFilePaths& files);

// Removes the backups of every style in the catalogue, read-only or not.
void RemoveStyleBackups(const Styles& catalogue);

#pragma once

#include <string>

// Preview and Save of the active project: write what the converter needs,
// run it and show or keep the pages.

// True only inside one preview, and inside one save or one first preview.
inline bool bPreviewRun = false;
inline bool bSaveAll = false;

// Preview of the active project's active PGN source.
void ShowInBrowser();
// Preview of a magazine pair, the game viewer first, from either half.
void ProcessInSequence(const std::string& pageKind);
// The replace questions (unless the caller asked them before writing
// anything), the writing of the settings file and stylesheets and, on Save,
// the runs for every PGN source.
enum class ReplaceQuestions { Ask, Answered };
void SaveProject(ReplaceQuestions questions = ReplaceQuestions::Ask);
// Clears the changed marks after a completed preview or save and removes the temporary files.
void CleanUp();
// Styles > Save Style: the full save of the active style, its stylesheets
// copied into the project's CSS folder. Before its first preview the
// project's old stylesheets there (other than copies of the style's own)
// are replaced only after Yes to the same questions Save asks; a No writes
// nothing. False when nothing was saved.
bool SaveStyle();
// Offers to process and save each changed project and to keep or restore its style.
// False when a save the user asked for did not reach its end: the exit stops
// there, with every project still open.
bool SaveOnExit();

#pragma once

#include <string>

// The configuration file Resource/kordane.cfg: the converter's path, the
// last PGN folder, the manual's base and the tool-window placement.

// Where the online manual is found when no local copy is configured.
extern const char* const kOnlineManualUrl;
// The converter program's file name here, and the title of the dialog that finds it.
inline constexpr const char* kConverterProgram = "vantrel";
inline constexpr const char* kConverterDialogTitle = "Show path to vantrel";

// The configuration file's path under the application folder.
std::string CfgPath();

// Reads the file into the shared variables. False when the file held no
// converter path and the user cancelled the question for one.
bool ReadCfg(const std::string& path);

// Stores one setting; for the converter's path it may ask for a file and put
// the chosen path into value. False when that question was cancelled.
bool SetCfgVariables(const std::string& key, std::string& value);

// Writes every setting back, read-only.
void WriteCfg();

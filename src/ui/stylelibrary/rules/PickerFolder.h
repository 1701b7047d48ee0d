#pragma once

#include <string>
#include <vector>

// The folder a picker opens in when its start path does not exist: the last
// folder a picker showed, at first the shipped Images folder.
std::string CurrentPickerFolder();
void SetCurrentPickerFolder(const std::string& folder);

// The names of the files in folder whose extension is one of patterns
// ("*.gif", "*.png", ...; letter case ignored), sorted.
std::vector<std::string> ImageFilesIn(const std::string& folder, const std::vector<std::string>& patterns);
// The first name in folder (sorted) that matches a pattern such as "wk*.gif"
// exactly, letter case included; empty when none.
std::string FirstMatch(const std::string& folder, const std::string& pattern);
// The folder's subfolders, sorted; hidden ones left out.
std::vector<std::string> SubFolders(const std::string& folder);
// folder and name joined with one "/".
std::string JoinPath(const std::string& folder, const std::string& name);
// The folder without a trailing "/" (the root stays "/").
std::string WithoutTrailingSlash(std::string folder);

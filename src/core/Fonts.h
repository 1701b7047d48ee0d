#pragma once

#include <string>
#include <vector>

// Clears list and fills it with the installed font family names, sorted, each once.
void LoadFontNames(std::vector<std::string>& list);

#pragma once

#include <string>
#include <string_view>

// One converter setting as the settings tables describe it: the property
// name, the settings-file key (empty when the setting lives only in memory)
// and the default that fills it when it is still empty after a file was read
// (empty when it has none).
struct IniSetting {
    std::string_view name;
    std::string_view key;
    std::string_view defaultValue;
};

// Position (0-based) of the setting with this key, compared without regard
// to case, in a table of count settings; -1 when none has it.
int FindIniSetting(const IniSetting* table, int count, std::string_view key);

// Every settings object marks the current layout (item lal of cLayouts),
// whichever layout owns it; a failed lookup reaches the caller as KdError.
void MarkCurrentLayoutChanged();

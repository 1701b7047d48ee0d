/*
 * Builds the keyword settings' table from the header's list and turns stored name patterns into
 * option numbers.
 */
#include "styles/Ini2.h"

#include "styles/StyleFiles.h"

namespace {
const IniSetting kTable[] = {
#define KD_ROW(name, key, def) {#name, key, def},
    KD_INI2_SETTINGS(KD_ROW)
#undef KD_ROW
};
}  // namespace

const IniSetting& Ini2::Info(int index) { return kTable[index]; }

int Ini2::FindKey(std::string_view key) { return FindIniSetting(kTable, kCount, key); }

int NamePatternOption(const std::string& pattern) {
    // The bound is the length of kNamePatterns; "short" gives 2.
    for (int i = 0; i < 5; ++i)
        if (SameText(pattern, kNamePatterns[i])) return i;
    return 0;
}

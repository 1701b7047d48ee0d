#include "styles/Ini2.h"

#include "core/SharedState.h"
#include "styles/StyleFiles.h"

namespace {
const IniSetting kTable[] = {
#define KD_ROW(name, key, def) {#name, key, def},
    KD_INI2_SETTINGS(KD_ROW)
#undef KD_ROW
};
}  // namespace

Ini2::Ini2() : classDebugID_(NextClassID()) {}

const IniSetting& Ini2::Info(int index) { return kTable[index]; }

int Ini2::FindKey(std::string_view key) { return FindIniSetting(kTable, kCount, key); }

void Ini2::SetValue(int index, const std::string& value) {
    values_.at(index) = value;
    SetChanged(true);
}

void Ini2::SetChanged(bool changed) {
    changed_ = changed;
    if (changed) MarkCurrentLayoutChanged();
}

int NamePatternOption(const std::string& pattern) {
    for (int i = 0; i < 5; ++i)
        if (SameText(pattern, kNamePatterns[i])) return i;
    return 0;
}

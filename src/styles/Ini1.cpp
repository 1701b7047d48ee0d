#include "styles/Ini1.h"

#include "core/SharedState.h"

namespace {
const IniSetting kTable[] = {
#define KD_ROW(name, key) {#name, key, ""},
    KD_INI1_SETTINGS(KD_ROW)
#undef KD_ROW
};
}  // namespace

Ini1::Ini1() : classDebugID_(NextClassID()) {}

const IniSetting& Ini1::Info(int index) { return kTable[index]; }

int Ini1::FindKey(std::string_view key) { return FindIniSetting(kTable, kCount, key); }

void Ini1::SetValue(int index, int value) {
    values_.at(index) = value;
    SetChanged(true);
}

void Ini1::SetChanged(bool changed) {
    changed_ = changed;
    if (changed) MarkCurrentLayoutChanged();
}

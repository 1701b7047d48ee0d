#include "styles/Ini3.h"

#include "core/SharedState.h"

namespace {
const IniSetting kTable[] = {
#define KD_ROW(name, key, def) {#name, key, def},
    KD_INI3_SETTINGS(KD_ROW)
#undef KD_ROW
};
}  // namespace

Ini3::Ini3() : classDebugID_(NextClassID()) {}

const IniSetting& Ini3::Info(int index) { return kTable[index]; }

int Ini3::FindKey(std::string_view key) { return FindIniSetting(kTable, kCount, key); }

void Ini3::SetValue(int index, const std::string& value) {
    values_.at(index) = value;
    SetChanged(true);
}

void Ini3::SetPlayer(std::shared_ptr<PlayerList> list) {
    player_ = std::move(list);
    SetChanged(true);
}

void Ini3::SetChanged(bool changed) {
    changed_ = changed;
    if (changed) MarkCurrentLayoutChanged();
}

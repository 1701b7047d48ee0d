/*
 * Builds the text settings' table; the player lines are held apart from it.
 */
#include "styles/Ini3.h"

namespace {
const IniSetting kTable[] = {
#define KD_ROW(name, key, def) {#name, key, def},
    KD_INI3_SETTINGS(KD_ROW)
#undef KD_ROW
};
}  // namespace

const IniSetting& Ini3::Info(int index) { return kTable[index]; }

int Ini3::FindKey(std::string_view key) { return FindIniSetting(kTable, kCount, key); }

void Ini3::SetPlayer(std::shared_ptr<PlayerList> list) {
    // Stored before the mark, which can throw; the list then stays held.
    player_ = std::move(list);
    SetChanged(true);
}

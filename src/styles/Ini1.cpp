/*
 * Builds the number settings' table from the header's row list, so positions match the Index
 * values.
 */
#include "styles/Ini1.h"

namespace {
const IniSetting kTable[] = {
#define KD_ROW(name, key) {#name, key, ""},
    KD_INI1_SETTINGS(KD_ROW)
#undef KD_ROW
};
}  // namespace

const IniSetting& Ini1::Info(int index) { return kTable[index]; }

int Ini1::FindKey(std::string_view key) { return FindIniSetting(kTable, kCount, key); }

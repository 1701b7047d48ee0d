/*
 * Looks settings up by key and passes their changes on to the current layout.
 */
#include "styles/IniSetting.h"

#include "core/KdError.h"
#include "core/SharedState.h"
#include "styles/Layouts.h"
#include "styles/StyleFiles.h"

int FindIniSetting(const IniSetting* table, int count, std::string_view key) {
    // Memory-only settings have empty keys, so an empty key would match the first of them.
    if (key.empty()) return -1;
    for (int i = 0; i < count; ++i)
        if (SameText(std::string(table[i].key), std::string(key))) return i;
    return -1;
}

void MarkCurrentLayoutChanged() {
    if (!cLayouts) throw KdError("Object variable or With block variable not set");
    cLayouts->Item(lal).SetChanged(true);
}

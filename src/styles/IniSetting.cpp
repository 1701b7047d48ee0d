#include "styles/IniSetting.h"

#include "core/KdError.h"
#include "core/SharedState.h"
#include "styles/Layouts.h"

#include <cctype>

int FindIniSetting(const IniSetting* table, int count, std::string_view key) {
    auto same = [](std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(a[i])) !=
                std::tolower(static_cast<unsigned char>(b[i])))
                return false;
        return true;
    };
    if (key.empty()) return -1;
    for (int i = 0; i < count; ++i)
        if (same(table[i].key, key)) return i;
    return -1;
}

void MarkCurrentLayoutChanged() {
    if (!cLayouts) throw KdError("Object variable or With block variable not set");
    cLayouts->Item(lal).SetChanged(true);
}

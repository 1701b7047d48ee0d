#pragma once

#include "core/SharedState.h"

#include <array>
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

// Counts the rows of a settings list: 0 KD_INI1_SETTINGS(KD_COUNT_ROW).
#define KD_COUNT_ROW(...) +1

// What the three groups of converter settings share: their values by table
// position, the changed mark that reaches the current layout, and the serial
// number every settings object takes.
template <class T, int N>
class IniGroup {
public:
    static constexpr int kCount = N;

    const T& Value(int index) const { return values_.at(index); }
    void SetValue(int index, const T& value) {
        values_.at(index) = value;
        SetChanged(true);
    }

    bool Changed() const { return changed_; }
    // True also marks the current layout, and through it the active project.
    void SetChanged(bool changed) {
        changed_ = changed;
        if (changed) MarkCurrentLayoutChanged();
    }
    int ClassDebugID() const { return classDebugID_; }

protected:
    IniGroup() : classDebugID_(NextClassID()) {}
    std::array<T, N> values_{};

private:
    bool changed_ = false;
    int classDebugID_;
};

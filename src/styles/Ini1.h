#pragma once

#include "styles/IniSetting.h"

#include <array>

// The number settings in the order of the settings file: property, key.
// BoardSize has no key: it only checks that board and piece images fit.
#define KD_INI1_SETTINGS(X)               \
    X(AutoTime, "autotime")               \
    X(DisplayMode, "displaymode")         \
    X(GameInfoMode, "gameinfomode")       \
    X(Padding, "padding")                 \
    X(PcSize, "pcsize")                   \
    X(TableWidth, "tablewidth")           \
    X(IframeWidth, "iframewidth")         \
    X(MaxSwissPlayers, "maxswissplayers") \
    X(OverViewCols, "overviewcols")       \
    X(PgnLink, "pgnlink")                 \
    X(RefreshTime, "refreshtime")         \
    X(DiagramNo, "diagramno")             \
    X(MagDiagramSize, "magdiagramsize")   \
    X(ViewerHeight, "viewerheight")       \
    X(ViewerWidth, "viewerwidth")         \
    X(BoardSize, "")

// The converter's number settings of one open style. It stores what it is
// given; every set marks it and the current layout changed.
class Ini1 : public IniGroup<int, 0 KD_INI1_SETTINGS(KD_COUNT_ROW)> {
public:
    enum Index {
#define KD_INDEX(name, key) k##name,
        KD_INI1_SETTINGS(KD_INDEX)
#undef KD_INDEX
    };

    static const IniSetting& Info(int index);
    // Position of the setting with this settings-file key, -1 when none.
    static int FindKey(std::string_view key);

#define KD_ACCESSORS(name, key) \
    int name() const { return values_[k##name]; } \
    void Set##name(int value) { SetValue(k##name, value); }
    KD_INI1_SETTINGS(KD_ACCESSORS)
#undef KD_ACCESSORS
};

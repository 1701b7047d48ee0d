#pragma once

#include "styles/IniSetting.h"

#include <array>
#include <string>

// The keyword settings in the order of the settings file: property, key,
// and the default that a setting still empty after reading a file takes.
#define KD_INI2_SETTINGS(X)                        \
    X(Ns4Comp, "ns4comp", "")                      \
    X(HtmlType, "htmltype", "normal")              \
    X(IntroCom, "introcom", "")                    \
    X(TitleType, "titletype", "none")              \
    X(JsFile, "jsfile", "off")                     \
    X(DbNamePattern, "dbnamepattern", "full")      \
    X(NamePattern, "namepattern", "full")          \
    X(CrossNamePattern, "crossnamepattern", "")    \
    X(DbTags, "dbtags", "")                        \
    X(Figurines, "figurines", "off")               \
    X(MoveLinks, "movelinks", "on")                \
    X(PgnHeader, "pgnheader", "on")                \
    X(SymbolMethod, "symbolmethod", "text")        \
    X(UseKeyStrokes, "usekeystrokes", "off")       \
    X(MovingPcs, "movingpcs", "")                  \
    X(MultiLang, "multilang", "")                  \
    X(LineBreaks, "linebreaks", "on")              \
    X(Flags, "flags", "")                          \
    X(SymTips, "symtips", "")                      \
    X(BoardValign, "boardvalign", "top")           \
    X(CrossLink, "crosslink", "")                  \
    X(CrossTags, "crosstags", "")                  \
    X(ToolTipBoard, "tooltipboard", "")            \
    X(ToolTipCross, "tooltipcross", "")            \
    X(ToolTipOpening, "tooltipopening", "")        \
    X(ScriptLoc, "scriptloc", "head")              \
    X(Ssi, "ssi", "off")                           \
    X(ActiveMag, "activemag", "off")               \
    X(GameLinkInfo, "gamelinkinfo", "none")        \
    X(IndexNamePattern, "indexnamepattern", "")    \
    X(ScrollIntoView, "scrollintoview", "")        \
    X(TooltipIndex, "tooltipindex", "")            \
    X(WriteMagGames, "writemaggames", "")          \
    X(WriteMagLinks, "writemaglinks", "")

// The converter's keyword settings of one open style: switches ("on", "off")
// and choices such as the page kind HtmlType. It stores what it is given;
// every set marks it and the current layout changed.
class Ini2 : public IniGroup<std::string, 0 KD_INI2_SETTINGS(KD_COUNT_ROW)> {
public:
    enum Index {
#define KD_INDEX(name, key, def) k##name,
        KD_INI2_SETTINGS(KD_INDEX)
#undef KD_INDEX
    };

    static const IniSetting& Info(int index);
    static int FindKey(std::string_view key);

#define KD_ACCESSORS(name, key, def) \
    const std::string& name() const { return values_[k##name]; } \
    void Set##name(const std::string& value) { SetValue(k##name, value); }
    KD_INI2_SETTINGS(KD_ACCESSORS)
#undef KD_ACCESSORS
};

// The name patterns in the order of the options that every dialog offers.
inline constexpr const char* kNamePatterns[] = {"full", "firstlast", "short", "initlast", "last"};
// The option of a stored pattern (case-blind); 0 ("full") for any other value.
int NamePatternOption(const std::string& pattern);

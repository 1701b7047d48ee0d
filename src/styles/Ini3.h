#pragma once

#include "styles/IniSetting.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

// The text settings in the order of the settings file: property, key, and
// the default that a setting still empty after reading a file takes. The
// player lines stand between bordercolor and crossevent; the last five
// settings have no key and live only in memory.
#define KD_INI3_SETTINGS(X)                                \
    X(TitleText, "titletext", "")                          \
    X(BoardImage, "boardimage", "")                        \
    X(ImgUrl, "imgurl", "")                                \
    X(ConpanUrl, "conpanurl", "")                          \
    X(ControlPanelName, "controlpanelname", "p3con0.gif")  \
    X(sStyleSheet, "stylesheet", "")                       \
    X(IframeCss, "iframecss", "")                          \
    X(SymUrl, "symurl", "")                                \
    X(FlagUrl, "flagurl", "")                              \
    X(CrossTableCss, "crosstablecss", "")                  \
    X(PgnUrl, "pgnurl", "")                                \
    X(ns4redirect, "ns4redirect", "")                      \
    X(EcoFileName, "ecofilename", "")                      \
    X(HeaderFile, "headerfile", "")                        \
    X(FooterFile, "footerfile", "")                        \
    X(ConStartTip, "constarttip", "")                      \
    X(Con5BackTip, "con5backtip", "")                      \
    X(Con5ForwardTip, "con5forwardtip", "")                \
    X(ConAutoTip, "conautotip", "")                        \
    X(ConBackTip, "conbacktip", "")                        \
    X(ConEndTip, "conendtip", "")                          \
    X(ConFlipTip, "confliptip", "")                        \
    X(ConForwardTip, "conforwardtip", "")                  \
    X(ConStepTip, "consteptip", "")                        \
    X(PcLetters, "pcletters", "PNBRQK")                    \
    X(CrossCharacters, "crosscharacters", "")              \
    X(HilightColor, "hilightcolor", "")                    \
    X(VariationColor, "variationcolor", "")                \
    X(BorderColor, "bordercolor", "")                      \
    X(CrossEvent, "crossevent", "")                        \
    X(Diagnotext, "diagnotext", "")                        \
    X(FenImg, "fenimg", "")                                \
    X(HelpImg, "helpimg", "")                              \
    X(HelpToolTip, "helptooltip", "")                      \
    X(HelpUrl, "helpurl", "")                              \
    X(IndexCss, "indexcss", "")                            \
    X(MagazineCss, "magazinecss", "")                      \
    X(MailToAddress, "mailtoaddress", "")                  \
    X(MailToImg, "mailtoimg", "")                          \
    X(MailToText, "mailtotext", "")                        \
    X(MoveRecorderColor, "moverecordercolor", "")          \
    X(ViewerName, "viewername", "")                        \
    X(PgnLinkPath, "", "")                                 \
    X(CrossTableCssPath, "", "")                           \
    X(FlagPath, "", "")                                    \
    X(StyleSheetPermanent, "", "")                         \
    X(StyleSheetTemp, "", "")

// What a crosstable shows for a win, a loss, a draw and a player's own square
// when the style names nothing else.
inline constexpr const char* kDefaultCrossCharacters = "10\u00BDx";

// The player lines of a style ("name:title:elo:countrycode[:performance]").
using PlayerList = std::vector<std::string>;

// The converter's text settings of one open style: URLs, file names, colours,
// titles, tooltips and the player lines. It stores what it is given; every
// set marks it and the current layout changed.
class Ini3 : public IniGroup<std::string, 0 KD_INI3_SETTINGS(KD_COUNT_ROW)> {
public:
    enum Index {
#define KD_INDEX(name, key, def) k##name,
        KD_INI3_SETTINGS(KD_INDEX)
#undef KD_INDEX
    };

    static const IniSetting& Info(int index);
    static int FindKey(std::string_view key);

#define KD_ACCESSORS(name, key, def) \
    const std::string& name() const { return values_[k##name]; } \
    void Set##name(const std::string& value) { SetValue(k##name, value); }
    KD_INI3_SETTINGS(KD_ACCESSORS)
#undef KD_ACCESSORS

    // The held list itself, nullptr while none was ever set. Lines added
    // through it become part of the settings without marking anything.
    PlayerList* Player() const { return player_.get(); }
    // Keeps that very list (nullptr: none) and marks the settings changed.
    void SetPlayer(std::shared_ptr<PlayerList> list);

private:
    std::shared_ptr<PlayerList> player_;
};

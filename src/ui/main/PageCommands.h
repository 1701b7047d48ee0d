#pragma once

#include <functional>

class frmMain;

// The Page and Layout menus and File > Path To Vantrel Manual: switches kept
// in check marks, the column count, and the manual's location. They act on
// the active layout's settings in memory.
class PageCommands {
public:
    explicit PageCommands(frmMain& main);

    void mnuLayoutChessBoardAlignTop_Click();
    void mnuLayoutChessBoardAlignCentre_Click();
    void mnuLayoutChessBoardAlignBottom_Click();
    void mnuLayoutChessBoardAnalysis_Click();
    void mnuLayoutChessBoardTooltip_Click();
    void mnuPageLanguageSelection_Click();
    void mnuColumns_Click();
    void mnuFileVantrelManual_Click();

    // The folder picker in the mode held by sDialogMode; it answers in
    // sChosenPath and leaves it empty when cancelled.
    std::function<void()> showFolderPicker;

private:
    void Align(int clicked);
    void FocusBack();
    frmMain& main_;
};

#pragma once

#include <functional>

class frmMain;

// The Page and Layout menus and File > Path To Vantrel Manual: switches kept
// in check marks, the column count, and the manual's location. They act on
// the active layout's settings in memory.
class PageCommands {
public:
    explicit PageCommands(frmMain& main);
    ~PageCommands();

    void mnuLayoutChessBoardAlignTop_Click();
    void mnuLayoutChessBoardAlignCentre_Click();
    void mnuLayoutChessBoardAlignBottom_Click();
    void mnuLayoutChessBoardAnalysis_Click();
    void mnuLayoutChessBoardTooltip_Click();
    void mnuPageLanguageSelection_Click();
    void mnuColumns_Click();
    void mnuFileVantrelManual_Click();
    void mnuPageVitals_Click();

    // A menu item that opens a registered dialog: its form, the mode handed
    // in sDialogMode ("" for none) and whether the main window owns it.
    struct DialogItem {
        const char* item;
        const char* form;
        const char* mode;
        bool owned;
    };
    static const DialogItem kDialogItems[];

    // The folder picker in the mode held by sDialogMode; it answers in
    // sChosenPath and leaves it empty when cancelled.
    std::function<void()> showFolderPicker;

private:
    void OpenDialog(const DialogItem& d);
    void Align(int clicked);
    void FocusBack();
    frmMain& main_;
};

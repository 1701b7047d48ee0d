/*
 * Chooses the default selectors for the three kinds of sheet; only the page sheet depends on the
 * open style, and it reports a failure instead of passing it on.
 */
#include "css/StyleSheet.h"

#include "css/SelectorTables.h"
#include "css/SheetOwner.h"
#include "core/Text.h"

#include <exception>

void StyleSheet::CreateDefaultSelectorsCol() {
    try {
        SetDefaultSelectors({});
        const std::string pageKind = CurrentSheetOwner().CurrentPageKind();
        const auto& list = SameText(pageKind, "magazine") ? MagazinePageSelectors()
                                                                          : ViewerPageSelectors();
        SetDefaultSelectors(list);
        // Cast before subtracting, as size_t would wrap below zero: 45 viewer selectors give 35,
        // 44 magazine ones 34.
        defaultSelNumber_ = static_cast<int>(list.size()) - 10;
    } catch (const std::exception& e) {
        ReportError(e.what(),
                    "Error in procedure CreateDefaultSelectorsCol. An error occurred while "
                    "creating the default CSS classes.");
    }
}

void CrossStyle::CreateDefaultSelectorsCol() { SetDefaultSelectors(CrossTableSelectors()); }

void Iframe::CreateDefaultSelectorsCol() { SetDefaultSelectors(IframeSelectors()); }

/*
 * Hands out serial numbers and takes down the state that the program shares. The variables are
 * inline globals of the header, so these functions act on the one copy that the whole program
 * sees. At the end of a run only the shared objects are let go; a reset also rewinds counters,
 * texts and flags, so that a fresh start can follow.
 */
#include "core/SharedState.h"

#include "core/CommonDialog.h"
#include "core/KdError.h"

#include <limits>

int NextClassID() {
    // Tested before the increment, because a signed int must not overflow. At the limit the
    // counter stays put, so later calls throw too.
    if (lClassIDCount == std::numeric_limits<int>::max()) throw KdError("Overflow");
    return ++lClassIDCount;
}

void EndSharedState() {
    cWebPages.reset();
    cLayouts.reset();
    cStyles.reset();
    colCrossCss.reset();
    colIframeCss.reset();
    oCommonDialog.reset();
}

void ResetSharedState() {
    cLayouts.reset();
    cWebPages.reset();
    cStyles.reset();
    colCrossCss.reset();
    colIframeCss.reset();
    lal = lActivePage = lActivePgn = lAS = 0;
    lASCross = lASIframe = lBodyIndex = lBodyIndexCross = lBodyIndexIframe = 0;
    sPathVantrel.clear();
    sPathPgn.clear();
    sPathVanManual.clear();
    sManualSep.clear();
    bManualOnline = false;
    sPreviewUrl.clear();
    for (std::string* s : {&sDialogMode, &sDialogResult, &sInputText, &sInputPrompt,
                           &sInputDefault, &sColor, &sChosenPath, &sReplaceLater})
        s->clear();
    for (bool* b : {&bAbort, &bHtmPreviewLoaded, &bHtmPreviewVisible, &bHtmPreviewUnload,
                    &bCssBarVisible, &bCssBarWanted, &bCssBarLoaded, &bCssBarUnload, &bAppClosing,
                    &bCreatingPage, &bCreatingViewer, &bMagClosed, &bViewerClosed,
                    &bHtmTextActive, &bPgnEditActive})
        *b = false;
    for (int* v : {&CssBarPositionX, &CssBarPositionY, &CssBarWidth, &CssBarHeight,
                   &iHtmPreviewPosX, &iHtmPreviewPosY, &iHtmPreviewWidth, &iHtmPreviewHeight,
                   &iHelpPosX, &iHelpPosY, &iHelpWidth, &iHelpHeight, &iColorRed, &iColorGreen,
                   &iColorBlue})
        *v = 0;
    // These are plain pointers: the windows are forgotten here, not destroyed.
    oMainForm = nullptr;
    oHtmTextForm = nullptr;
    oCommonDialog.reset();
    // Leaves 141 empty places rather than an empty list, so indexes 0 to 140 stay valid.
    sColorNames.assign(141, std::string());
    lClassIDCount = 0;
}

#pragma once

#include <memory>
#include <string>
#include <vector>

class Layouts;
class WebPages;
class Styles;
class AppWindow;

// The state that the program's windows and model share for the whole run.
// There is one user-interface thread, so nothing here is locked.

// Collections (created when first needed; shared_ptr so this header needs no
// complete types).
inline std::shared_ptr<Layouts> cLayouts;
inline std::shared_ptr<WebPages> cWebPages;
inline std::shared_ptr<Styles> cStyles;
inline std::shared_ptr<std::vector<std::string>> colCrossCss;
inline std::shared_ptr<std::vector<std::string>> colIframeCss;

// The current project and its parts: 1-based positions, 0 for none.
inline int lal = 0;
inline int lActivePage = 0;
inline int lActivePgn = 0;
inline int lAS = 0;
// The selected rule of the crosstable and I-frame stylesheets, and the rule of
// the first node of each selector tree (1-based positions in their sheets).
inline int lASCross = 0;
inline int lASIframe = 0;
inline int lBodyIndex = 0;
inline int lBodyIndexCross = 0;
inline int lBodyIndexIframe = 0;

// Paths
inline std::string sPathVantrel;
inline std::string sPathPgn;
inline std::string sPathVanManual;
inline std::string sManualSep;
inline bool bManualOnline = false;
inline std::string sPreviewUrl;

// Dialog channels
inline std::string sDialogMode;
inline std::string sDialogResult;
inline std::string sInputText;
inline std::string sInputPrompt;
inline std::string sInputDefault;
inline std::string sColor;
// The red, green and blue parts (0 to 255) of the colour the colour dialog
// last reported in its "Select Text Color" mode.
inline int iColorRed = 0;
inline int iColorGreen = 0;
inline int iColorBlue = 0;
inline std::string sChosenPath;
inline std::string sReplaceLater;
inline bool bAbort = false;

// Window state
inline bool bHtmPreviewLoaded = false;
inline bool bHtmPreviewVisible = false;
inline bool bHtmPreviewUnload = false;
inline bool bCssBarVisible = false;
inline bool bCssBarWanted = false;
inline bool bCssBarLoaded = false;
inline bool bCssBarUnload = false;
inline bool bAppClosing = false;
inline bool bCreatingPage = false;
inline bool bCreatingViewer = false;
inline bool bMagClosed = false;
inline bool bViewerClosed = false;
inline bool bHtmTextActive = false;
inline bool bPgnEditActive = false;

// Tool-window placement, in twips.
inline int CssBarPositionX = 0;
inline int CssBarPositionY = 0;
inline int CssBarWidth = 0;
inline int CssBarHeight = 0;
inline int iHtmPreviewPosX = 0;
inline int iHtmPreviewPosY = 0;
inline int iHtmPreviewWidth = 0;
inline int iHtmPreviewHeight = 0;
inline int iHelpPosX = 0;
inline int iHelpPosY = 0;
inline int iHelpWidth = 0;
inline int iHelpHeight = 0;

// Windows and shared objects
inline AppWindow* oMainForm = nullptr;
inline AppWindow* oHtmTextForm = nullptr;
// Places 0 to 139 hold the CSS colour names in alphabetical order; 140 stays empty.
inline std::vector<std::string> sColorNames(141);

inline int lClassIDCount = 0;

// The next serial number of a data class instance; the first call gives 1.
int NextClassID();

// Puts every shared variable back to its value at program start (tests).
void ResetSharedState();

// Releases the shared collections when the program ends, in the order their
// parts need one another: the projects (a magazine looks at its layout), the
// open styles (a layout frees its catalogue record), the catalogue, then the
// rest. Called while the platform and the windows still exist, so nothing is
// left for the destruction of static objects to reach.
void EndSharedState();

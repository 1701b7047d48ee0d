/*
 * Maps a catalogue field number to the text an open layout holds for it, which Layout::WriteNewLst
 * asks for field by field, in number order, to build the style's record.
 */
#include "styles/LayoutList.h"

#include "styles/Layout.h"
#include "styles/StyleFiles.h"
#include "styles/Styles.h"

std::string RecordValue(const Layout& layout, int field, const std::string& styleName) {
    switch (field) {
        // The name comes from the caller, not from layout.Key(), so a record can be written under
        // another name while the layout keeps its key.
        case Style::kKey: return styleName;
        case Style::kDescription: return layout.Description();
        // Read from the Ini2 settings object; the other layout values here are the layout's own
        // strings.
        case Style::kHtmlType: return layout.Ini2().HtmlType();
        case Style::kPathpieces: return layout.Pathpieces();
        case Style::kPathBoard: return layout.PathBoardImage();
        case Style::kPathConpanel: return layout.PathConpanel();
        case Style::kPathSymbols: return layout.PathSymbols();
        case Style::kPathBGImage: return layout.PathBGImage();
        case Style::kPathHtml: return layout.PathHtml();
        case Style::kPathRedirect: return layout.PathRedirect();
        case Style::kPathCss: return layout.PathWebCss();
        case Style::kPathFenImg: return layout.PathFenImg();
        case Style::kPathMailtoImg: return layout.PathMailtoImg();
        case Style::kPathFlags: return layout.PathFlags();
        case Style::kPathBGCrossImage: return layout.PathBGCrossImage();
        case Style::kPathBGIframeImage: return layout.PathBGIframeImage();
        case Style::kPathCrossSource: return layout.PathCrossSource();
        case Style::kPathIframeCssSource: return layout.PathIframeCssSource();
        case Style::kPathHelpImg: return layout.PathHelpImg();
        case Style::kPathHelpUrl: return layout.PathHelpUrl();
        case Style::kPathIndexCss: return layout.PathIndexCss();
        case Style::kPathMagazineCss: return layout.PathMagazineCss();
        // A field without a case yields an empty text, so its record line ends right after the
        // "=".
        default: return std::string();
    }
}

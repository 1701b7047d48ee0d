#include "project/RunInputs.h"

#include "core/Files.h"
#include "core/SharedState.h"
#include "core/Text.h"
#include "project/PgnFiles.h"
#include "project/WebPage.h"
#include "styles/Layout.h"
#include "styles/Magazine.h"
#include "styles/StyleFiles.h"

#include <string>
#include <vector>

namespace {

std::vector<std::string> RunInputs(Layout& style, WebPage& page, bool everySource) {
    const std::string kind = style.Ini2().HtmlType();
    const std::string cssFolder = style.PathWebCss() + "/";
    std::vector<std::string> files = {sPathVantrel, style.SettingsFilePath(), cssFolder + style.Key() + ".css"};
    if (SameText(kind, "batch")) files.push_back(cssFolder + style.CrossStylesheetName());
    if (!style.PathIframeCssSource().empty()) files.push_back(cssFolder + style.IframeCssName());
    if (SameText(kind, "magviewer")) return files;
    if (SameText(kind, "magazine") && !page.Magazine().HtmlTemplate().empty())
        files.push_back(page.Magazine().HtmlTemplate());
    if (!page.PgnFiles()) return files;
    const Ini3& ini3 = style.Ini3();
    int index = 0;
    for (Pgn& pgn : *page.PgnFiles()) {
        if (++index != lActivePgn && !everySource) continue;
        files.push_back(pgn.FilePath());
        // The converter reads these beside the PGN file.
        for (const std::string& name : {ini3.HeaderFile(), ini3.FooterFile(), ini3.EcoFileName()})
            if (IsPlainFileName(name)) files.push_back(pgn.PgnDir() + name);
    }
    return files;
}

}  // namespace

bool RunInputsRefused(Layout& style, WebPage& page, bool everySource) {
    // A fifo would hold the converter (and the program waiting on it) till
    // something writes into it, and a device may never end or read as empty.
    for (const std::string& path : RunInputs(style, page, everySource))
        if (SpecialFileRefused(path)) {
            bAbort = true;
            return true;
        }
    return false;
}

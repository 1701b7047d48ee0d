#include "project/RunInputs.h"

#include "core/Files.h"
#include "core/SharedState.h"
#include "core/Text.h"
#include "platform/Platform.h"
#include "project/ConverterRun.h"
#include "project/PgnFiles.h"
#include "project/WebPage.h"
#include "styles/Layout.h"
#include "styles/Magazine.h"
#include "styles/StyleFiles.h"

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Files = std::vector<std::string>;

// The settings that name a file by its URL from the HTML folder.
constexpr int kFileUrls[] = {Ini3::ksStyleSheet, Ini3::kMagazineCss, Ini3::kCrossTableCss, Ini3::kIframeCss,
                             Ini3::kIndexCss,    Ini3::kBoardImage,  Ini3::kFenImg,        Ini3::kHelpImg,
                             Ini3::kMailToImg,   Ini3::kHelpUrl,     Ini3::kPgnUrl};

// The file a relative URL leads to from folder; empty for none, or for a URL
// that leaves this computer's folders (a scheme, a server's root).
std::string LocalFileOf(const std::string& folder, const std::string& url) {
    const std::string path = url.substr(0, url.find_first_of("?#"));
    if (folder.empty() || path.empty() || path.front() == '/' || path.find(':') != std::string::npos) return {};
    return (fs::path(folder) / path).lexically_normal().string();
}

// The stylesheets a run (or a save's copies) writes into folder.
void AddSheetsWrittenInto(Files& files, Layout& style, const std::string& folder) {
    if (folder.empty()) return;
    files.push_back(folder + "/" + style.Key() + ".css");
    if (SameText(style.Ini2().HtmlType(), "batch")) files.push_back(folder + "/" + style.CrossStylesheetName());
    if (!style.PathIframeCssSource().empty()) files.push_back(folder + "/" + style.IframeCssName());
}

// The converter reads these in its run folder; an ECO file also in its own.
void AddReadBeside(Files& files, Layout& style, const std::string& runFolder) {
    const Ini3& ini3 = style.Ini3();
    for (const std::string& name : {ini3.HeaderFile(), ini3.FooterFile(), ini3.EcoFileName()})
        if (IsPlainFileName(name)) files.push_back(runFolder + name);
    if (IsPlainFileName(ini3.EcoFileName()) && !sPathVantrel.empty())
        files.push_back(ReturnDir(sPathVantrel) + "/" + ini3.EcoFileName());
}

// What a save of the style writes besides: its own sheets in the style
// library, and their copies in the project's CSS folder.
void AddSavedStyleFiles(Files& files, Layout& style, WebPage& page) {
    files.push_back(style.StyleFiles().sheet);
    const std::string kind = style.Ini2().HtmlType();
    const std::string app = platform().AppPath();
    if (kind == "batch") files.push_back(app + "/CrossCss/" + style.CrossStylesheetName());
    if ((kind == "iframe" || kind == "muliframe" || kind == "magviewer") && style.Iframe())
        files.push_back(app + "/IframCss/" + style.IframeCssName());
    AddSheetsWrittenInto(files, style, page.PathWebCss());
}

Files RunInputs(Layout& style, WebPage& page, bool saving) {
    const std::string kind = style.Ini2().HtmlType();
    Files files = {sPathVantrel, style.SettingsFilePath()};
    for (const int setting : kFileUrls)
        if (std::string file = LocalFileOf(style.PathHtml(), style.Ini3().Value(setting)); !file.empty())
            files.push_back(std::move(file));
    AddSheetsWrittenInto(files, style, style.PathWebCss());
    if (saving) AddSavedStyleFiles(files, style, page);
    // A game viewer's run reads its header and footer copies beside its settings.
    if (SameText(kind, "magviewer")) {
        AddReadBeside(files, style, ResourceFolder() + "/");
        return files;
    }
    if (SameText(kind, "magazine") && !page.Magazine().HtmlTemplate().empty())
        files.push_back(page.Magazine().HtmlTemplate());
    if (!page.PgnFiles()) return files;
    int index = 0;
    for (Pgn& pgn : *page.PgnFiles()) {
        if (++index != lActivePgn && !saving) continue;
        files.push_back(pgn.FilePath());
        AddReadBeside(files, style, pgn.PgnDir());
    }
    return files;
}

}  // namespace

bool RunInputsRefused(Layout& style, WebPage& page, bool saving) {
    // A fifo would hold the converter (and the program waiting on it) till
    // something writes into it, and a device may never end or read as empty.
    for (const std::string& path : RunInputs(style, page, saving))
        if (SpecialFileRefused(path)) {
            bAbort = true;
            return true;
        }
    if (!ConverterRefused(sPathVantrel)) return false;
    bAbort = true;
    return true;
}

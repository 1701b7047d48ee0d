#include "styles/LayoutList.h"

#include "styles/Layout.h"
#include "styles/StyleFiles.h"
#include "styles/Styles.h"

namespace {

const char* const kCrLf = "\r\n";

bool Blank(unsigned char c) { return c <= 32; }

}  // namespace

size_t FindStyleRecord(const std::string& text, const std::string& name) {
    const std::string head = "LayoutName=" + name;
    for (size_t p = 0; p + head.size() <= text.size(); ++p) {
        // A record starts a line; the same words inside a value are no record.
        if (p > 0 && text[p - 1] != '\n') continue;
        if (!SameText(text.substr(p, head.size()), head)) continue;
        const size_t after = p + head.size();
        if (after == text.size() || Blank(text[after])) return p;
    }
    return std::string::npos;
}

std::string ReplaceStyleRecord(const std::string& text, const std::string& name,
                               const std::string& record) {
    const size_t p = FindStyleRecord(text, name);
    if (p == std::string::npos) {
        std::string result = text;
        if (!result.empty() && result.back() != '\n') result += kCrLf;
        result += record;
        if (result.front() != '%') result = std::string("%") + kCrLf + result;
        return result;
    }
    size_t close = p;
    while ((close = text.find('%', close)) != std::string::npos) {
        if (close > 0 && static_cast<unsigned char>(text[close - 1]) < 32) break;
        ++close;
    }
    std::string rest = close == std::string::npos ? std::string() : text.substr(close + 1);
    std::string result = text.substr(0, p) + record;
    if (!rest.empty() && !Blank(rest.front())) result += kCrLf;
    return result + rest;
}

std::string RecordValue(const Layout& layout, int field, const std::string& styleName) {
    switch (field) {
        case Style::kKey: return styleName;
        case Style::kDescription: return layout.Description();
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
        default: return std::string();
    }
}

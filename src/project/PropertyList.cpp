/*
 * Builds the text list a user follows to publish a page: which files to upload, from which path
 * and under which URL, then the settings and stylesheets written out in full. MakePropertyList
 * walks through the active style and adds lines in reading order, so moving a block moves its
 * section. The page kind, the style's switches and the two crosstable flags decide which sections
 * appear. A failure is reported and leaves the lines added before it in place.
 */
#include "project/WebPage.h"

#include "core/KdError.h"
#include "core/SharedState.h"
#include "css/StyleSheet.h"
#include "project/PgnFiles.h"
#include "project/ProjectRoad.h"
#include "styles/Layouts.h"

namespace {
const char* const kBlank = "\r\n";
const char* const kStars = "**********************************";

std::string UrlPart(const std::string& url) { return "  - URL: \"" + url + "\""; }

// The rules of sheet that carry a local background image, one line each.
void AddBackgrounds(std::vector<std::string>& list, const CssSheet& sheet, const std::string& label) {
    for (int i = 1; i <= sheet.Count(); ++i) {
        const CssBlock& rule = sheet.Item(i);
        if (!rule.PathBackgroundImage().empty())
            list.push_back(label + rule.PathBackgroundImage() + "  - URL relative to stylesheet: \"" +
                           rule.BackgroundImage() + "\"");
    }
}

// WriteNewCss has to run before NewCss is read, and the text is blanked once the list has its
// copy. A missing sheet or a failed write throws, which ends the list at that point. A template
// lets the page, crosstable and iframe sheets share these steps even if their classes differ.
template <class Sheet>
void AddSheetText(std::vector<std::string>& list, Sheet* sheet) {
    if (!sheet) throw KdError("The stylesheet is missing.");
    if (!sheet->WriteNewCss()) throw KdError("The stylesheet could not be written.");
    list.push_back(sheet->NewCss());
    sheet->SetNewCss("");
}
}  // namespace

void WebPage::MakePropertyList() {
    // Emptied before the try, so a failed run never shows entries of an earlier one.
    propertyList_.clear();
    std::vector<std::string>& list = propertyList_;
    try {
        ::Layout& style = ActiveStyle();
        const ::Ini1& ini1 = style.Ini1();
        const ::Ini2& ini2 = style.Ini2();
        const ::Ini3& ini3 = style.Ini3();
        // Kinds and switches are compared exactly here.
        const std::string kind = ini2.HtmlType();
        const bool iframeKind = kind == "iframe" || kind == "muliframe" || kind == "magviewer";
        // Called only where a path is printed: ActivePgn throws for a page without PGN files,
        // which would otherwise end the list even when no such path is needed.
        auto pgnDir = [this]() { return ActivePgn(*this).PgnDir(); };

        list.push_back(std::string("Below is a list of files. Changed or new files must be uploaded, ") +
                       "but of course there's no need to upload files like e.g. images if " +
                       "they are already on the server and haven't changed.");
        list.insert(list.end(), {kBlank, "STYLE:", style.Key()});
        if (!style.Description().empty()) list.insert(list.end(), {kBlank, "STYLE DESCRIPTION:", style.Description()});
        list.insert(list.end(), {kBlank, "HTML FILES TO UPLOAD:", "Path: " + style.PathHtml()});
        if (htmlFileNames_) list.insert(list.end(), htmlFileNames_->begin(), htmlFileNames_->end());
        if (kind == "magazine") list.push_back("In addition there will be an htm file for each gamelink!!!");
        list.push_back(kBlank);
        if (ini2.JsFile() == "on") list.insert(list.end(), {"JAVASCRIPT FILES TO UPLOAD:", style.Key() + ".js", kBlank});
        list.push_back("STYLESHEETS TO UPLOAD:");
        // With crossTableNoLinks_ set, the page's own sheet is left out here, and so are the PGN
        // files, board, pieces, panels and symbols further down. The crosstable sheet of a batch
        // is still listed.
        if (!crossTableNoLinks_) {
            list.push_back("Path: " + style.PathWebCss());
            list.push_back(style.StyleSheetName() + UrlPart(kind == "magazine" ? ini3.MagazineCss() : ini3.sStyleSheet()));
        }
        if (kind == "batch") list.push_back(style.CrossStylesheetName() + UrlPart(ini3.CrossTableCss()));
        // An iframe kind whose iframe sheet is not loaded gets no line.
        if (iframeKind && style.Iframe()) list.push_back(style.IframeCssName() + UrlPart(ini3.IframeCss()));
        list.push_back(kBlank);
        // A PgnLink above 0 lists the sources; the value 2 also adds the pgn.gif picture further
        // down.
        if (!crossTableNoLinks_ && ini1.PgnLink() > 0) {
            list.push_back("PGN FILES TO UPLOAD:");
            list.push_back("Path: " + pgnDir());
            if (pgnFiles_)
                for (Pgn& pgn : *pgnFiles_) list.push_back(pgn.Key() + "   URL: \"" + ini3.PgnUrl() + "\"");
            list.push_back(kBlank);
        }
        list.push_back("IMAGES TO UPLOAD:");
        list.push_back("Must be on the server to display the page(s) properly.");
        if (!crossTableNoLinks_) {
            list.push_back(kBlank);
            list.push_back("Chessboard:  " + style.PathBoardImage() + UrlPart(ini3.BoardImage()));
            list.push_back("Chess pieces images in:  " + style.Pathpieces() + UrlPart(ini3.ImgUrl()));
            // The URL is joined from two settings: "img" and "blue.gif" give "img/blue.gif".
            list.push_back("Control panel(s):  " + style.PathConpanel() +
                           UrlPart(ini3.ConpanUrl() + "/" + ini3.ControlPanelName()));
            if (ini2.SymbolMethod() == "gif")
                list.push_back("Annotation symbols in:  " + style.PathSymbols() + UrlPart(ini3.SymUrl()));
        }
        // This stands outside the crossTableNoLinks_ test, so flag images are listed for such
        // pages too.
        if (ini2.Flags() == "on") list.push_back("Flag images in:  " + style.PathFlags() + UrlPart(ini3.FlagUrl()));
        if (ini1.PgnLink() == 2) list.push_back("Pgn link image: pgn.gif:    URL: \"" + ini3.ImgUrl() + "/pgn.gif\"");
        // A missing page sheet is passed over here, whereas a missing crosstable sheet of a batch
        // throws below and ends the list before the settings and sheet texts.
        if (!crossTableNoLinks_ && style.StyleSheet()) AddBackgrounds(list, *style.StyleSheet(), "Stylesheet Background:  ");
        if (kind == "batch") {
            if (!style.CrossStyle()) throw KdError("The crosstable stylesheet is missing.");
            AddBackgrounds(list, *style.CrossStyle(), "Crosstable Stylesheet Background:  ");
        }
        list.push_back(kBlank);
        // One of the two files is enough to open the section. Its path comes from the active PGN
        // source, so a page without one fails here.
        if (!ini3.HeaderFile().empty() || !ini3.FooterFile().empty()) {
            list.insert(list.end(), {"HEADER AND FOOTER FILES TO UPLOAD:",
                                     "Must be on the server to display the page(s) properly.", kBlank,
                                     "Path: " + pgnDir()});
            if (!ini3.HeaderFile().empty()) list.push_back(ini3.HeaderFile());
            if (!ini3.FooterFile().empty()) list.push_back(ini3.FooterFile());
            list.push_back(kBlank);
        }
        // WriteNewIni comes before NewIni is read, so that the list gets the current settings; the
        // text is emptied once it has been copied.
        style.WriteNewIni();
        list.insert(list.end(), {kStars, "VANTREL INI FILE (no need to upload this!)", kBlank, style.NewIni()});
        style.SetNewIni("");
        list.insert(list.end(), {kBlank, kStars});
        // The page sheet's text is left out only for a batch without crossLinkTable_. A batch with
        // that flag gets this text and the crosstable one below, and a batch with only
        // crossTableNoLinks_ gets the crosstable text alone.
        if (crossLinkTable_ || kind != "batch") {
            list.insert(list.end(), {"WEBPAGE STYLESHEET", "Must be on the server to display the page(s) properly.", kBlank});
            AddSheetText(list, style.StyleSheet());
            list.push_back(kBlank);
        }
        if (crossLinkTable_ || crossTableNoLinks_) {
            list.insert(list.end(), {kStars, "CROSSTABLE STYLESHEET", "Must be on the server to display the page properly.", kBlank});
            AddSheetText(list, style.CrossStyle());
        }
        // The test for a loaded sheet keeps AddSheetText from throwing, so an iframe kind without
        // one simply lacks this section.
        if (iframeKind && style.Iframe()) {
            list.insert(list.end(), {"IFRAME STYLESHEET", "Must be on the server to display the page properly.", kBlank});
            AddSheetText(list, style.Iframe());
        }
    } catch (const std::exception& e) {
        ReportError(e.what(),
                    "Error making list with webpage properties. Procedure MakePropertyList in Class Webpage.");
    }
}

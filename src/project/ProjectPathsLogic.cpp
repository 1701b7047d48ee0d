/*
 * Fills and carries out the dialog in which the user sets a project's HTML and CSS folders. Load
 * gathers the names and folders to show and remembers the HTML folder; Ok checks the user's
 * folders, may copy the PGN files, drops references to absent files and rebuilds the style's URLs.
 * Both work on the page at lActivePage and the style at lal. For a game viewer, the entry just
 * before each of them must be its magazine. Cancel and Closed decide whether bAbort reaches the
 * code that is creating the project.
 */
#include "project/ProjectPathsLogic.h"

#include "core/Files.h"
#include "core/KdError.h"
#include "core/SharedState.h"
#include "core/Urls.h"
#include "css/StyleSheet.h"
#include "platform/Platform.h"
#include "project/PgnFiles.h"
#include "project/WebPages.h"
#include "styles/Layouts.h"
#include "styles/StyleFiles.h"

namespace {

// Text of the exceptions thrown when a collection is absent; Load and Ok catch them and show it in
// a box.
const char* const kNotSet = "Object variable or With block variable not set";

WebPage& ActivePage() {
    if (!cWebPages) throw KdError(kNotSet);
    return cWebPages->Item(lActivePage);
}

Layout& ActiveLayout() {
    if (!cLayouts) throw KdError(kNotSet);
    return cLayouts->Item(lal);
}

::PgnFiles& SourcesOf(const WebPage& page) {
    if (!page.PgnFiles()) throw KdError(kNotSet);
    return *page.PgnFiles();
}

// Only a forward slash separates folders: "/games/open.pgn" gives "open.pgn", and a path without a
// slash comes back whole.
std::string NameOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// "/web" becomes "/web/" and "/web/" stays as it is, but an empty folder becomes "/", so callers
// must deal with an empty path first.
std::string WithSlash(const std::string& folder) {
    return !folder.empty() && folder.back() == '/' ? folder : folder + "/";
}

bool HasBlank(const std::string& text) { return text.find(' ') != std::string::npos; }

// Letter case is ignored here, unlike the kind tests in WebPages::MakeNewPage.
bool IsKind(const Layout& layout, std::initializer_list<const char*> kinds) {
    for (const char* kind : kinds)
        if (SameText(layout.Ini2().HtmlType(), kind)) return true;
    return false;
}

bool Ask(const std::string& text, MsgIcon icon, const std::string& title) {
    return platform().MsgBox(text, MsgButtons::YesNo, icon, title) == MsgResult::Yes;
}

void Tell(const std::string& text, MsgIcon icon, const std::string& title) {
    platform().MsgBox(text, MsgButtons::OK, icon, title);
}

}  // namespace

// Swaps the last four characters, a dot and three letters, for the script extension: "game.htm"
// gives "game.js". The size test keeps the unsigned subtraction from wrapping round on a shorter
// name, which gives just ".js".
std::string ProjectPathsLogic::JsFileName(const std::string& htmlName) {
    return htmlName.substr(0, htmlName.size() < 4 ? 0 : htmlName.size() - 4) + ".js";
}

// An exception ends the gathering with a box, and the caller gets what was collected up to then.
// Loading can also change the style, as the script choice below shows.
ProjectPathsContents ProjectPathsLogic::Load() {
    ProjectPathsContents c;
    try {
        WebPage& page = ActivePage();
        Layout& layout = ActiveLayout();
        if (page.PgnFiles())
            for (const Pgn& source : *page.PgnFiles()) c.pgnFiles.push_back(NameOf(source.FilePath()));

        const NameListPtr& planned = page.HtmlFileNames();
        // The planned page names exist only after they have been built; until then a placeholder
        // text stands in the list, and the script entry may repeat it.
        const bool named = planned && !planned->empty();
        if (named) {
            c.htmlUpload = *planned;
            c.htmlUploadLabel = "HTML Files to upload";
        } else {
            c.htmlUpload = {"No Pgn Source File"};
            c.htmlUploadLabel = "HTML File to upload";
        }

        c.cssUpload.push_back(layout.StyleSheet() ? NameOf(layout.CssToRead()) : "No stylesheet selected");
        if (IsKind(layout, {"batch"})) c.cssUpload.push_back(layout.CrossStylesheetName());
        if (!layout.IframeCssName().empty()) c.cssUpload.push_back(layout.IframeCssName());

        c.pathHtml = layout.PathHtml();
        // Ok compares the user's folder with this value to see whether the URLs must be made
        // again.
        shownHtml_ = c.pathHtml;
        c.pathCss = layout.PathWebCss();

        // A script name is made from a planned page name only.
        const std::string js = named ? JsFileName(planned->front()) : c.htmlUpload.front();
        if (SameText(layout.Ini2().JsFile(), "on")) {
            c.jsUpload = js;
        } else if (page.CrossLinkTable()) {
            c.jsUpload = js;
            // A crosstable with links needs the script, so the setting is switched on in the style
            // itself and not just shown.
            layout.Ini2().SetJsFile("on");
        } else if (page.CrossTableNoLinks()) {
            c.jsUpload = "No JavaScript";
        } else {
            c.jsUpload = "JavaScript in html";
        }
        // A viewer writes into its magazine's folder, so the folder can't be chosen here.
        if (IsKind(layout, {"magviewer"})) c.htmlFolderEditable = false;
    } catch (const std::exception& e) {
        Tell(e.what(), MsgIcon::None, "Kordane");
    }
    return c;
}

// pathCss goes both ways: left empty, it comes back as the HTML folder. False means that the
// folders were not accepted; where the project can't go on at all, bAbort is set as well.
bool ProjectPathsLogic::Ok(const std::string& pathHtml, std::string& pathCss) {
    try {
        if (pathHtml.empty()) {
            Tell("Vantrel must know where to put the html file.", MsgIcon::Exclamation,
                 "Missing Html Directory");
            return false;
        }
        if (!PathExists(pathHtml)) {
            Tell(pathHtml + " is not a valid path.", MsgIcon::Critical, "Invalid Path");
            return false;
        }
        if (pathCss.empty()) {
            pathCss = pathHtml;
        } else if (!PathExists(pathCss)) {
            Tell(pathCss + " is not a valid path.", MsgIcon::Critical, "Invalid Path");
            return false;
        }

        WebPage& page = ActivePage();
        Layout& layout = ActiveLayout();
        const bool viewer = IsKind(layout, {"magviewer"});
        const std::string htmlDir = WithSlash(pathHtml);
        // A viewer has no sources of its own, so its folder stays empty and the whole copy
        // question is passed over.
        std::string pgnDir = viewer ? std::string() : SourcesOf(page).Item(lActivePgn).PgnDir();

        // Both folders are compared with a closing slash. Blanks in both end the project; a blank
        // only in the PGN folder, as in "/my games/" with "/web/", forces a choice between copying
        // and ending; a blank only in the HTML folder leads to no copy; with none, copying is
        // optional.
        if (!viewer && pgnDir != htmlDir) {
            const bool blankHtml = HasBlank(htmlDir);
            const bool blankPgn = HasBlank(pgnDir);
            bool copy = false;
            if (blankHtml && blankPgn) {
                bAbort = true;
                Tell("The Html folder and the path to the pgn file contains a space. "
                     "Vantrel cannot handle paths with spaces, and when you click OK the "
                     "project will be terminated.\r\n\r\n"
                     "To avoid problems please use filenames and paths without spaces.",
                     MsgIcon::Critical, "Sorry!");
                return false;
            } else if (blankPgn) {
                copy = Ask("The path to the pgn file contains a space, which will cause "
                           "a malfunction in Vantrel. Kordane can fix this problem by copying the file to the "
                           "Html folder. Do you want Kordane to copy the file?\r\n\r\n"
                           "If you say NO, the project will be terminated.",
                           MsgIcon::None, "Invalid Path");
                if (!copy) {
                    bAbort = true;
                    return false;
                }
            } else if (!blankHtml) {
                // A No here only leaves the files where they are; the project goes on.
                copy = Ask("Preparing the html files for preview will be faster "
                           "if the source pgn is copied to the local html directory. Do you want "
                           "Kordane to copy the pgn file(s)?",
                           MsgIcon::Question, "Copy Pgn Files?");
            }
            if (copy) {
                CopySources(page, htmlDir);
                pgnDir = htmlDir;
            }
        }

        // A game viewer runs in the Resource folder, where its header and footer copies lie.
        CheckReferences(layout, viewer ? platform().AppPath() + "/Resource/" : pgnDir);
        if (pathHtml != shownHtml_ || !page.FormCreated()) SetUrls(layout, pathHtml, pathCss, viewer);
        // Must follow SetUrls, because it judges by the URLs, not by the paths they were made
        // from.
        ReportMissingPaths(layout);
        // Stored even when SetUrls was skipped, so a change of the CSS folder alone still reaches
        // the style.
        layout.SetPathWebCss(pathCss);

        if (viewer) {
            // With the viewer's style at 4 the magazine's is at 3. The magazine gets the viewer's
            // stylesheet URL and its first planned page name, so that both halves agree.
            Layout& magazine = cLayouts->Item(lal - 1);
            magazine.Ini3().SetsStyleSheet(layout.Ini3().sStyleSheet());
            const NameListPtr& planned = page.HtmlFileNames();
            if (planned && !planned->empty()) magazine.Ini3().SetViewerName(planned->front());
        }
        return true;
    } catch (const std::exception& e) {
        ReportError(e.what(), "Error in procedure cmdOK_Click");
        return false;
    }
}

// Goes through every source of the page, although Ok looked only at the folder of the active one.
// A refused, declined or failed copy skips that source and the loop goes on with the next.
void ProjectPathsLogic::CopySources(WebPage& page, const std::string& htmlDir) {
    for (Pgn& source : SourcesOf(page)) {
        const std::string target = htmlDir + source.Key();
        // An old copy the user may not write is refused in the copy's box
        // instead of a question whose Yes could not be done.
        if (FileCheck(target) &&
            (CopyRefused(target) ||
             !Ask("A file named " + source.Key() + " allready exists. Do you want Kordane to replace the old file?",
                  MsgIcon::Question, "Replace?")))
            continue;
        // A failed copy was reported; the source keeps the file that is really there.
        if (CopyFile(source.FilePath(), target) != SaveResult::Written) continue;
        // Path, folder and temporary mark change together, and only after the copy is written, so
        // they can't describe different files. htmlDir brings its closing slash, the form in which
        // Ok compares folders.
        source.SetFilePath(target);
        source.SetPgnDir(htmlDir);
        source.SetTempFile(true);
    }
}

// The folder is joined to the file names as it stands, so it must end in a slash. An empty
// reference is passed over, as the joined path would then be the folder itself.
void ProjectPathsLogic::CheckReferences(Layout& layout, const std::string& folder) {
    Ini3& ini3 = layout.Ini3();
    if (!ini3.HeaderFile().empty() && !FileCheck(folder + ini3.HeaderFile())) {
        // The name is copied before the reference is cleared, because the message still needs it.
        const std::string name = ini3.HeaderFile();
        ini3.SetHeaderFile("");
        Tell("The headerfile " + folder + name + " doesn't exist. The reference has been removed.",
             MsgIcon::Information, "No Such File");
    }
    if (!ini3.FooterFile().empty() && !FileCheck(folder + ini3.FooterFile())) {
        const std::string name = ini3.FooterFile();
        ini3.SetFooterFile("");
        Tell("The footerfile " + folder + name + " doesn't exist. The reference has been removed.",
             MsgIcon::Information, "No Such File");
    }
    const std::string eco = ini3.EcoFileName();
    // An ECO file may lie in either of two places, the given folder or the directory of
    // sPathVantrel; the reference goes only when both lack it.
    if (!eco.empty() && !FileCheck(folder + eco) && !FileCheck(WithSlash(ReturnDir(sPathVantrel)) + eco)) {
        ini3.SetEcoFileName("");
        Tell("The loaded style has a reference to an ECO file, " + eco +
                 ". The file can't be found and the reference has been removed.",
             MsgIcon::Information, "No Such File");
    }
}

void ProjectPathsLogic::SetUrls(Layout& layout, const std::string& html, const std::string& css,
                                bool viewer) {
    // The HTML folder first: the style's path setters make their URLs from it.
    layout.SetPathHtml(html);
    Ini3& ini3 = layout.Ini3();
    ini3.SetBoardImage(MakeUrl(html, layout.PathBoardImage()));
    // An empty path is kept empty, since WithSlash would make "/" of an empty folder and
    // ReportMissingPaths looks for an empty URL.
    const std::string conpanel = layout.PathConpanel().empty() ? "" : WithSlash(ReturnDir(layout.PathConpanel()));
    ini3.SetConpanUrl(MakeUrl(html, conpanel));
    ini3.SetFlagUrl(MakeUrl(html, layout.PathFlags()));
    ini3.SetImgUrl(MakeUrl(html, layout.Pathpieces()));
    // A game viewer links to its magazine's PGN file.
    const WebPage& pgnOwner = viewer ? cWebPages->Item(lActivePage - 1) : ActivePage();
    // For a viewer on page 4 the source comes from page 3, at the same lActivePgn; its own list of
    // sources was created empty.
    ini3.SetPgnUrl(MakeUrl(html, SourcesOf(pgnOwner).Item(lActivePgn).FilePath()));
    ini3.SetSymUrl(MakeUrl(html, layout.PathSymbols()));
    // This is the URL of the CSS folder, not of a sheet; the two settings below add a file name.
    ini3.SetsStyleSheet(MakeUrl(html, css));
    if (IsKind(layout, {"batch"}) && !layout.CrossStylesheetName().empty())
        ini3.SetCrossTableCss(MakeUrl(html, WithSlash(css) + layout.CrossStylesheetName()));
    if (IsKind(layout, {"iframe", "muliframe", "magviewer"}) && !layout.IframeCssName().empty())
        ini3.SetIframeCss(MakeUrl(html, WithSlash(css) + layout.IframeCssName()));
}

// The board, pieces and control panel are only reported. Flags and symbols are reported only when
// the style uses them, and their settings are changed too.
void ProjectPathsLogic::ReportMissingPaths(Layout& layout) {
    Ini2& ini2 = layout.Ini2();
    Ini3& ini3 = layout.Ini3();
    std::string lines;
    if (ini3.BoardImage().empty()) lines += "- Chess board image\r\n";
    if (ini3.ImgUrl().empty()) lines += "- Chess pieces\r\n";
    if (ini3.ConpanUrl().empty()) lines += "- Control panel\r\n";
    if (SameText(ini2.Flags(), "on") && ini3.FlagUrl().empty()) {
        lines += "- Country flags\r\n";
        // With flags switched off, the style no longer asks for images it has no URL for.
        ini2.SetFlags("off");
    }
    if (SameText(ini2.SymbolMethod(), "gif") && ini3.SymUrl().empty()) {
        lines += "- Annotation symbols\r\n";
        // Symbols fall back from images to text, which needs no folder.
        ini2.SetSymbolMethod("text");
    }
    if (lines.empty()) return;
    Tell("Kordane has no paths to:\r\n\r\n" + lines +
             "\r\nSome of this may be necessary and can be selected from either "
             "the Page or the Layout menu.",
         MsgIcon::Information, "Missing Information");
}

// True lets the dialog close. Outside creation there is nothing to end, so no question is asked;
// during creation a No keeps the dialog open, and a Yes sets bAbort for the creating code to find.
bool ProjectPathsLogic::Cancel() {
    try {
        if (!bCreatingPage) return true;
        if (!Ask("This will terminate the project you're building. Do you want to stop?",
                 MsgIcon::Question, "Terminate Project?"))
            return false;
        bAbort = true;
        return true;
    } catch (const std::exception& e) {
        ReportError(e.what(), "Error closing frmWebProject.");
        return false;
    }
}

// Outside creation a leftover flag, such as the one Ok sets for blanks in both folders, is cleared
// so that it can't stop a later action. During creation it must outlive the dialog, since it
// carries the stop.
void ProjectPathsLogic::Closed() {
    if (!bCreatingPage) bAbort = false;
}

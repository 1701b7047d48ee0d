#include "project/PreviewSave.h"

#include "core/Files.h"
#include "core/KdError.h"
#include "core/SharedState.h"
#include "css/StyleSheet.h"
#include "platform/Platform.h"
#include "project/ConverterRun.h"
#include "project/PgnFiles.h"
#include "project/ProjectDialogs.h"
#include "project/ProjectRoad.h"
#include "project/ProjectWindows.h"
#include "project/RunInputs.h"
#include "project/WebPages.h"
#include "styles/ActiveProject.h"
#include "styles/Layouts.h"
#include "styles/StyleFiles.h"
#include "styles/StyleSaving.h"
#include "styles/Styles.h"

namespace {

// Clears the two run flags however a preview or a save ends.
struct RunFlags {
    ~RunFlags() {
        bPreviewRun = false;
        bSaveAll = false;
    }
};

bool AskToGoOn(const std::string& text, const std::string& title) {
    if (platform().MsgBox(text, MsgButtons::YesNo, MsgIcon::Question, title) == MsgResult::Yes) return true;
    bAbort = true;
    return false;
}

// A file the run needs that could not be written (the box said why) stops
// the run: the converter would work from the file as it was before.
bool Written(SaveResult result) {
    if (result == SaveResult::Written) return true;
    bAbort = true;
    return false;
}

// Asks before an old stylesheet is replaced. One of the user's that the user
// may not write is refused in the save's own box instead: Yes could not be done.
bool MayReplaceSheet(const std::string& path, const std::string& text, const std::string& title) {
    if (!InStyleFolder(path) && SaveRefused(path)) {
        bAbort = true;
        return false;
    }
    return AskToGoOn(text, title);
}

// A page the run would publish that the user may not write: refused in the
// box of the copy that would publish it, before any question and the run.
bool PublishingRefused(Layout& style, WebPage& page) {
    for (const std::string& path : PagesToPublish(style, page, bSaveAll && !bPreviewRun))
        if (CopyRefused(path)) {
            bAbort = true;
            return true;
        }
    return false;
}

// Builds the sheet's CSS text and writes it; false (bAbort set) when it could
// not be built or written.
bool WriteSheet(CssSheet* sheet, const std::string& path) {
    if (!sheet) throw KdError("The stylesheet for " + path + " is missing.");
    if (!sheet->WriteNewCss()) return false;
    const bool written = Written(SaveFile(path, sheet->NewCss(), InStyleFolder(path), true));
    sheet->SetNewCss("");
    return written;
}

bool WriteSettings(Layout& style, const std::string& path) {
    style.WriteNewIni();
    const bool written = Written(SaveFile(path, style.NewIni(), true, true));
    // The converter reads the style's own settings file; what a preview puts
    // there is not a saved style.
    if (written && bPreviewRun) style.SetSaved(false);
    return written;
}

// The stylesheets a run writes into the project's CSS folder.
struct PageSheets {
    explicit PageSheets(const Layout& style)
        : hasCross(SameText(style.Ini2().HtmlType(), "batch")),
          hasIframe(!style.PathIframeCssSource().empty()),
          css(style.PathWebCss() + "/" + style.Key() + ".css"),
          crossCss(style.PathWebCss() + "/" + style.CrossStylesheetName()),
          iframeCss(style.PathWebCss() + "/" + style.IframeCssName()) {}
    bool hasCross, hasIframe;
    std::string css, crossCss, iframeCss;
};

// Asks about each stylesheet the step writes over an old one in the CSS
// folder, once each, before anything of the step is written. False (bAbort
// set) on No or when a file could not be replaced.
bool SheetQuestionsAnswered(Layout& style, const std::string& cssFolder, const Layouts::SheetCopies& copies) {
    const struct {
        bool written;
        std::string path;
        CssSheet* sheet;
        const char *product, *name, *title;
    } sheets[] = {
        {copies.page, cssFolder + "/" + style.Key() + ".css", style.StyleSheet(), "Vantrel", "page",
         "Replace Page Stylesheet?"},
        {copies.cross, cssFolder + "/" + style.CrossStylesheetName(), style.CrossStyle(), "Kordane", "crosstable",
         "Replace Crosstable Stylesheet?"},
        {copies.iframe, cssFolder + "/" + style.IframeCssName(), style.Iframe(), "Kordane", "I-frame",
         "Replace I-frame Stylesheet?"},
    };
    for (const auto& old : sheets) {
        if (!old.written || !FileCheck(old.path)) continue;
        if (!MayReplaceSheet(old.path,
                             std::string(old.product) + " will now replace an old stylesheet with the same " +
                                 "name as the " + old.name + " stylesheet. Do you want to continue?",
                             old.title))
            return false;
        if (old.sheet) old.sheet->SetChanged(true);
    }
    return true;
}

// The questions before the step replaces old files of the user's, asked
// before anything of the step is written. False (bAbort set) on No or when
// a file could not be replaced.
bool ReplaceQuestionsAnswered(Layout& style, WebPage& page) {
    const PageSheets files(style);
    const bool viewer = SameText(style.Ini2().HtmlType(), "magviewer");
    if (PublishingRefused(style, page)) return false;
    if (!SheetQuestionsAnswered(style, style.PathWebCss(), {true, files.hasCross, files.hasIframe})) return false;
    if (!viewer) {
        const NameListPtr& names = ActivePgn(page).HtmlNames();
        for (const std::string& name : names ? *names : NameList()) {
            std::string old = style.PathHtml() + "/" + name;
            if (!FileCheck(old)) continue;
            if (!AskToGoOn("Kordane will now replace at least one old html file \r\n" + old +
                               "\r\nand maybe more. Do you want to continue?",
                           "Replace?"))
                return false;
            break;
        }
    } else {
        std::string old = style.PathHtml() + "/" + style.Ini3().ViewerName();
        if (!style.Ini3().ViewerName().empty() && FileCheck(old) &&
            !AskToGoOn("Kordane will now replace an old html file and a js-file\r\n" + old +
                           "\r\nand maybe more. Do you want to continue?",
                       "Replace?"))
            return false;
    }
    return true;
}

// Both halves of a magazine pair are looked at before either runs.
bool PairFilesRefused(const std::string& pageKind, int page, int style) {
    const int other = SameText(pageKind, "magazine") ? 1 : SameText(pageKind, "magviewer") ? -1 : 0;
    if (other == 0 || !cWebPages || !cLayouts) return false;
    for (const int offset : {0, other}) {
        const int half = page + offset, halfStyle = style + offset;
        if (half < 1 || half > cWebPages->Count() || halfStyle < 1 || halfStyle > cLayouts->Count()) continue;
        if (RunInputsRefused(cLayouts->Item(halfStyle), cWebPages->Item(half), false)) return true;
    }
    return false;
}

}  // namespace

void ShowInBrowser() {
    RunFlags flags;
    // A new attempt: what an earlier failure left must not stop it unseen.
    bAbort = false;
    try {
        if (!cWebPages || cWebPages->Count() == 0) return;
        Layout& style = ActiveStyle();
        if (!ProjectFoldersUsable(style)) return;
        WebPage& page = ActivePage();
        if (RunInputsRefused(style, page, false)) return;
        const std::string kind = style.Ini2().HtmlType();
        const std::string settings = style.SettingsFilePath();
        if (!page.Previewed() || page.Changed()) {
            bSaveAll = !page.Previewed();
            bPreviewRun = true;
            SaveProject();
            if (bAbort) return;
        }
        if (SameText(kind, "magazine") && !bSameFolder() && !bAbort) FindFilesBefore();
        // No page of an earlier run is shown while this run goes on, under
        // its messages, or after it when it makes no first page of its own.
        sPreviewUrl.clear();
        if (!bAbort && bHtmPreviewLoaded) projectDialogs().NavigatePreview(sPreviewUrl);
        if (!bAbort) ConvertPgn(settings);
        if (bAbort) {
            RestorePointer();
            return;
        }
        page.SetPreviewed(true);
        // No address: the run made no first page, and what an earlier run
        // left is not shown as its result.
        if (!SameText(kind, "magviewer") && !sPreviewUrl.empty()) {
            if (bHtmPreviewLoaded) {
                projectDialogs().NavigatePreview(sPreviewUrl);
                if (!bHtmPreviewVisible) projectDialogs().ShowPreview();
            } else {
                projectDialogs().ShowPreview();
            }
        }
        RestorePointer();
        CleanUp();
    } catch (const std::exception& e) {
        bAbort = true;
        RestorePointer();
        ReportError(e.what(), "Error showing page in browser, procedure ShowInBrowser.");
    }
}

void ProcessInSequence(const std::string& pageKind) {
    const int page = lActivePage, style = lal;
    try {
        // The pair's pages are published together, or none of them.
        PublishStep step;
        if (PairFilesRefused(pageKind, page, style)) return;
        if (SameText(pageKind, "magazine")) {
            lActivePage = page + 1;
            lal = style + 1;
            ShowInBrowser();
            lActivePage = page;
            lal = style;
            step.Last();
            if (!bAbort) ShowInBrowser();
        } else if (SameText(pageKind, "magviewer")) {
            ShowInBrowser();
            if (bAbort) return;
            lActivePage = page - 1;
            lal = style - 1;
            step.Last();
            ShowInBrowser();
        }
    } catch (const std::exception& e) {
        ReportError(e.what(), "Procedure ProcessInSequence, Module1");
    }
    lActivePage = page;
    lal = style;
}

void SaveProject(ReplaceQuestions questions) {
    try {
        if (!cWebPages || cWebPages->Count() == 0) {
            bAbort = true;
            return;
        }
        Layout& style = ActiveStyle();
        if (!ProjectFoldersUsable(style)) return;
        WebPage& page = ActivePage();
        const std::string kind = style.Ini2().HtmlType();
        const bool viewer = SameText(kind, "magviewer");
        const std::string settings = style.SettingsFilePath();
        const PageSheets files(style);
        const bool hasCross = files.hasCross, hasIframe = files.hasIframe;
        const std::string &css = files.css, &crossCss = files.crossCss, &iframeCss = files.iframeCss;

        if (!page.Previewed() && questions == ReplaceQuestions::Ask && !ReplaceQuestionsAnswered(style, page))
            return;

        ShowBusy();
        if (bSaveAll) {
            if (!WriteSettings(style, settings)) return RestorePointer();
            if (!WriteSheet(style.StyleSheet(), css)) return RestorePointer();
            if (hasCross && !WriteSheet(style.CrossStyle(), crossCss)) return RestorePointer();
            if (hasIframe && !WriteSheet(style.Iframe(), iframeCss)) return RestorePointer();
        } else if (bPreviewRun && style.Changed()) {
            if ((style.Ini1().Changed() || style.Ini2().Changed() || style.Ini3().Changed()) &&
                !WriteSettings(style, settings))
                return RestorePointer();
            if (style.StyleSheet() && style.StyleSheet()->Changed() && !WriteSheet(style.StyleSheet(), css))
                return RestorePointer();
            if (hasCross && style.CrossStyle() && style.CrossStyle()->Changed() &&
                !WriteSheet(style.CrossStyle(), crossCss))
                return RestorePointer();
            if (hasIframe && style.Iframe() && style.Iframe()->Changed() &&
                !WriteSheet(style.Iframe(), iframeCss))
                return RestorePointer();
        }

        if (!bSaveAll || bPreviewRun) return;
        const int count = viewer ? 1 : (page.PgnFiles() ? page.PgnFiles()->Count() : 0);
        for (int i = 1; i <= count; ++i) {
            lActivePgn = i;
            if (SameText(kind, "magazine") && !bSameFolder() && !bAbort) FindFilesBefore();
            if (!bAbort) ConvertPgn(settings);
            if (bAbort) return RestorePointer();
        }
        if (!bSameFolder() && !bAbort) FindFilesAfter();
        if (bAbort) return;
        CleanUp();
        page.SetSaved(true);
    } catch (const std::exception& e) {
        bAbort = true;
        RestorePointer();
        ReportError(e.what(), "Error saving project, procedure SaveProject, Module1.");
    }
}

void CleanUp() {
    try {
        Layout& style = ActiveStyle();
        WebPage& page = ActivePage();
        style.Ini1().SetChanged(false);
        style.Ini2().SetChanged(false);
        style.Ini3().SetChanged(false);
        if (style.StyleSheet()) style.StyleSheet()->SetChanged(false);
        if (SameText(style.Ini2().HtmlType(), "batch") && style.CrossStyle()) style.CrossStyle()->SetChanged(false);
        if (!style.PathIframeCssSource().empty() && style.Iframe()) style.Iframe()->SetChanged(false);
        page.SetChanged(false);
        page.SetSaved(true);
        KillTempFiles();
    } catch (const std::exception& e) {
        bAbort = true;
        RestorePointer();
        ReportError(e.what(), "Error in procedure CleanUp, Module1.");
    }
}

bool WebPage::SavePage() {
    bool styleWritten = false;
    // A new attempt: what an earlier failure left must not stop it unseen.
    bAbort = false;
    try {
        ::Layout& style = ActiveStyle();
        WebPage& page = ActivePage();
        if (!ProjectFoldersUsable(style)) return false;
        if (RunInputsRefused(style, page, true)) return false;
        bSaveAll = true;
        // Nothing of the save is written before the user has said Yes to
        // replacing what is there.
        if (!page.Previewed() && !ReplaceQuestionsAnswered(style, page)) {
            bSaveAll = false;
            return false;
        }
        const bool styleWasSaved = style.Saved(), styleWasChanged = style.Changed();
        if (style.StyleSheet()) style.StyleSheet()->SetChanged(true);
        style.Ini1().SetChanged(true);
        style.Ini2().SetChanged(true);
        style.Ini3().SetChanged(true);
        if (style.CrossStyle()) style.CrossStyle()->SetChanged(true);
        // The style's question follows; till then its backups stay as they are.
        // A file of it that could not be written (its box said why) stops
        // the save: the run would only meet the same refusal again.
        styleWritten = cLayouts->SaveLayout(Layouts::Backups::Keep);
        if (styleWritten)
            SaveProject(ReplaceQuestions::Answered);
        else
            bAbort = true;
        // The style's files were written for the run; a save that did not
        // reach its end leaves the style unsaved, to be asked about as before.
        if (styleWritten && bAbort) {
            style.SetSaved(styleWasSaved);
            if (styleWasChanged) style.SetChanged(true);
        }
    } catch (const std::exception& e) {
        ReportError(e.what(), "An error occurred saving the web page.");
    }
    bSaveAll = false;
    return styleWritten;
}

bool SaveStyle() {
    Layout& style = ActiveStyle();
    // Sheets in a CSS folder a preview has written are the program's own,
    // as are copies of the style's library files a save left there; any
    // other may be the user's, which only a Yes lets go. A No saves
    // nothing, so the style and its copies stay in step.
    if (!ActivePage().Previewed()) {
        const bool abortBefore = bAbort;
        const bool answered =
            SheetQuestionsAnswered(style, TheActiveProject().PathWebCss(), cLayouts->CopiesOverOtherFiles());
        bAbort = abortBefore;
        if (!answered) return false;
    }
    if (style.StyleSheet()) style.StyleSheet()->SetChanged(true);
    style.Ini1().SetChanged(true);
    style.Ini2().SetChanged(true);
    style.Ini3().SetChanged(true);
    return cLayouts->SaveLayout();
}

bool SaveOnExit() {
    const int activePage = lActivePage, activeStyle = lal;
    try {
        if (!cWebPages) return true;
        for (int i = 1; i <= cWebPages->Count(); ++i) {
            WebPage& page = cWebPages->Item(i);
            Layout* style = page.Layout();
            if (!style) continue;
            if (page.CrossLinkTable() || !page.Changed()) {
                style->RestoreIfUnsaved();
                continue;
            }
            if (page.PgnFiles() && page.PgnFiles()->Count() > 0) {
                const std::string first = page.PgnFiles()->Item(1).HtmlFirstPage();
                if (platform().MsgBox("Do you want to process and save " + first + "?", MsgButtons::YesNo,
                                      MsgIcon::Question, "Process and save " + first + "?") == MsgResult::Yes) {
                    // Make this project and its style the active ones, by the
                    // window caption as activation does, else by position.
                    lActivePage = SetActivebPage(style->CaptionName());
                    if (lActivePage == 0) lActivePage = i;
                    lal = cLayouts->IndexOf(style->Key());
                    SetActiveLayout(style->CaptionName());
                    page.SavePage();
                    // Its box said why; the program stays with every project
                    // open, the active one as before, and the failure ends here.
                    if (!page.Saved()) {
                        lActivePage = activePage;
                        lal = activeStyle;
                        bAbort = false;
                        return false;
                    }
                }
            }
            const std::string key = style->Key();
            if (platform().MsgBox("Do you want to save changes to the style " + key + "?", MsgButtons::YesNo,
                                  MsgIcon::Question, "Save " + key + " style?") == MsgResult::Yes)
                style->SaveLayout();
            else
                style->RestoreLayout();
        }
        // The styles' backups go at exit; files of the user's own with the
        // same extensions stay.
        if (cStyles) RemoveStyleBackups(*cStyles);
    } catch (const std::exception& e) {
        ReportError(e.what(), "Error in procedure SaveOnExit.");
    }
    return true;
}

/*
 * Copies the active layout's crosstable or I-frame sheet to its library folder under a new name.
 * Ok first checks the name and that it is free, then finds the sheet, and only then writes: the
 * current CSS goes to the page's own file, and that file is copied to the library. A successful
 * copy therefore also saves the page's edits.
 */
#include "CssCopy.h"

#include "StyleNameRules.h"
#include "core/Collection.h"
#include "core/Files.h"
#include "core/KdError.h"
#include "core/SharedState.h"
#include "css/StyleSheet.h"
#include "platform/Platform.h"
#include "styles/Layouts.h"
#include "core/Text.h"

// A text that matches neither kind leaves the mode at Other, which Ok turns into an error.
CssCopy::CssCopy() : mode_(Mode::Other), modeText_(sDialogMode) {
    if (SameText(modeText_, "Crosstable")) mode_ = Mode::Crosstable;
    if (SameText(modeText_, "Iframe")) mode_ = Mode::Iframe;
}

std::string CssCopy::Prompt() const {
    return "This will copy the active " + modeText_ + " stylesheet. Write the " +
           "name of the new stylesheet in the textbox. Max 8 characters.";
}

std::string CssCopy::OkCaption() const { return "Copy " + modeText_ + " Stylesheet"; }

// Mode::Other gets the crosstable folder too, but Ok throws for that mode before it writes.
std::string CssCopy::LibraryFile(const std::string& name) const {
    return platform().AppPath() + (mode_ == Mode::Iframe ? "/IframCss/" : "/CrossCss/") + name +
           ".css";
}

bool CssCopy::Ok(std::string& name) {
    const std::string sentence = mode_ == Mode::Iframe ? "Error copying I-frame stylesheet."
                                                       : "Error copying crosstable stylesheet.";
    try {
        // Cuts the caller's own string, which is how the box can show the result: a limit of 8
        // turns "crosstable" into "crosstab".
        if (static_cast<int>(name.size()) > StyleNameRules::MaxLength)
            name.resize(StyleNameRules::MaxLength);
        // The name becomes a file name in the library folder.
        if (!StyleNameRules::IsValidName(name)) {
            platform().MsgBox("The name of a stylesheet must be 1 to 8 letters or digits.",
                              MsgButtons::OK, MsgIcon::Information, "Invalid Filename");
            return false;
        }
        const std::string library = LibraryFile(name);
        // Looked up before any writing, so a taken name leaves the page's file and the library as
        // they were.
        if (FileCheck(library)) {
            platform().MsgBox("A stylesheet named " + name + ".css" +
                                  " already exists. Please enter a new filename.",
                              MsgButtons::OK, MsgIcon::Information, "Existing filename");
            return false;
        }
        // From here a missing precondition throws; the catch below reports it and returns false,
        // which keeps the dialog open.
        if (mode_ == Mode::Other) throw KdError("Unknown stylesheet kind: " + modeText_);
        if (!cLayouts) throw KdError("No style is open.");
        Layout& layout = cLayouts->Item(lal);
        CssSheet* sheet = mode_ == Mode::Crosstable ? static_cast<CssSheet*>(layout.CrossStyle())
                                                    : static_cast<CssSheet*>(layout.Iframe());
        const std::string& sheetName =
            mode_ == Mode::Crosstable ? layout.CrossStylesheetName() : layout.IframeCssName();
        if (!sheet || sheetName.empty()) throw KdError("The page has no " + modeText_ + " stylesheet.");
        // Without a stylesheet folder the page's copy would land in the root folder.
        if (layout.PathWebCss().empty()) throw KdError("The page has no stylesheet folder.");

        const std::string pageFile = layout.PathWebCss() + "/" + sheetName;
        if (!sheet->WriteNewCss()) {
            bAbort = false;   // the sheet said why; the user may try again
            return false;
        }
        // The page's file comes first because the library copy is made from it. Any result but
        // Written stops here, with the sheet's changed mark untouched.
        if (SaveFile(pageFile, sheet->NewCss(), false, true) != SaveResult::Written) return false;
        // The page's file now holds the edits, so the pending text and the mark are cleared even
        // if the library copy then fails.
        sheet->SetNewCss("");
        sheet->SetChanged(false);
        return CopyProgramFile(pageFile, library) == SaveResult::Written;
    } catch (const std::exception& e) {
        ReportError(e.what(), sentence);
        return false;
    }
}

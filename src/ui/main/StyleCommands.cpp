/*
 * Carries out the Styles and Css Format commands on the active style or on the selected stylesheet
 * item. Saving goes straight to SaveStyle and the I-frame switch works on the layout itself; the
 * other commands hand a mode to a dialog through the dialog channels. Two forms serve two commands
 * each, so there the mode alone tells the form which job it has. Handlers that need an open layout
 * test for it first and otherwise show the shared box or skip the dialog.
 */
#include "main/StyleCommands.h"

#include "common/HeldProject.h"
#include "core/DialogChannels.h"
#include "core/KdError.h"
#include "core/SharedState.h"
#include "css/StyleSheet.h"
#include "main/ActiveMenuProject.h"
#include "project/PreviewSave.h"
#include "project/ProjectRoad.h"
#include "main/MainDialogs.h"
#include "main/frmMain.h"
#include "project/StyleSheetWindow.h"
#include "project/WebPages.h"
#include "styles/Layouts.h"

namespace {

void NoActiveStyle(const char* text) {
    platform().MsgBox(text, MsgButtons::OK, MsgIcon::None, "No Active Style");
}

struct FormatItem {
    const char* item;
    const char* form;
};
// Pairs each format item with its property form; a further CSS dialog needs only a row here, since
// the constructor registers whatever the table holds.
const FormatItem kFormatItems[] = {{"mnuFormatFont", "frmCssFont"},
                                   {"mnuFormatText", "frmCssText"},
                                   {"mnuFormatMargin", "frmCssMarginPadding"},
                                   {"mnuFormatBorder", "frmCssBorder"},
                                   {"mnuFormatBackground", "frmCssBackground"}};

}  // namespace

StyleCommands::StyleCommands(frmMain& main) : main_(main) {
    main.OnCommand("mnuStyleSave", [this] { mnuStyleSave_Click(); });
    main.OnCommand("mnuStyleSaveAs", [this] { mnuStyleSaveAs_Click(); });
    main.OnCommand("mnuStyleDelete", [this] { mnuStyleDelete_Click(); });
    main.OnCommand("mnuStyleEditDescription", [this] { mnuStyleEditDescription_Click(); });
    main.OnCommand("mnuStyleUseIframeCss", [this] { mnuStyleUseIframeCss_Click(); });
    main.OnCommand("mnuStyleCopyIframeCss", [this] { mnuStyleCopyIframeCss_Click(); });
    main.OnCommand("mnuStyleCopyCrosCss", [this] { mnuStyleCopyCrosCss_Click(); });
    for (const FormatItem& f : kFormatItems) {
        // The pointer is copied into the handler. It leads to a string literal, so it stays valid
        // after the loop.
        const char* form = f.form;
        main.OnCommand(f.item, [this, form] { FormatCommand(form); });
    }
}

void StyleCommands::FocusBack() { main_.activateWindow(); }

void StyleCommands::mnuStyleSave_Click() {
    // Declared at the top of the function, so the hold lasts until after FocusBack, on the error
    // path too.
    HeldProject held(main_.MdiArea());
    try {
        if (!LayoutOpen()) {
            NoActiveStyle("There's no active style to save.");
        } else {
            SaveStyle();
        }
    } catch (const std::exception& e) {
        ReportError(e.what(), "Error saving style");
    }
    // Stands after the catch so that the main window gets the focus back on success, on refusal
    // and on error alike.
    FocusBack();
}

void StyleCommands::mnuStyleSaveAs_Click() {
    HeldProject held(main_.MdiArea());
    try {
        if (!LayoutOpen()) {
            NoActiveStyle("There's no active style.");
        } else {
            // The form is the one that edits descriptions; this mode makes it save a new style
            // instead.
            SetDialogChannels({.mode = "Save As New Style"});
            ShowMainDialog("frmNewStyle", &main_);
            ClearDialogChannels();
        }
    } catch (const std::exception& e) {
        ReportError(e.what(), "Error saving as new style");
    }
    FocusBack();
}

void StyleCommands::mnuStyleDelete_Click() {
    // Errors are passed over: each step runs whatever the one before did.
    if (LayoutOpen()) {
        SetDialogChannels({.mode = "Delete Styles"});
        try {
            ShowMainDialog("frmLayouts", &main_);
        } catch (const std::exception&) {
        }
        ClearDialogChannels();
        // bAbort is shared by many commands, so a value the dialog may have left is dropped here
        // and cannot stop a later one.
        bAbort = false;
    }
    FocusBack();
}

void StyleCommands::mnuStyleEditDescription_Click() {
    try {
        if (!LayoutOpen()) {
            NoActiveStyle("There's no active style to edit.");
        } else {
            SetDialogChannels({.mode = "Edit Style Description"});
            ShowMainDialog("frmNewStyle", &main_);
            ClearDialogChannels();
        }
    } catch (const std::exception& e) {
        ReportError(e.what(), "Error saving style");
    }
    FocusBack();
}

void StyleCommands::mnuStyleUseIframeCss_Click() {
    try {
        // The check mark tells which way to switch: checked means the stylesheet is in use and is
        // now to be taken away.
        if (main_.ItemChecked("mnuStyleUseIframeCss")) {
            main_.SetItemChecked("mnuStyleUseIframeCss", false);
            Layout& layout = ActiveStyle();
            // Paths, name, stored setting and the sheet object go together; leaving one behind
            // would make the layout look as if it still had part of an I-frame stylesheet.
            layout.SetPathBGIframeImage("");
            layout.SetPathIframeCssSource("");
            layout.SetIframeCssName("");
            layout.SetPathWebIframeCss("");
            layout.Ini3().SetIframeCss("");
            layout.SetIframe(nullptr);
            // The stylesheet window is found by the layout's caption and may not be open, in which
            // case there is nothing to hide.
            if (auto* window = FindWindow<StyleSheetWindow>(layout.CaptionName())) window->HideCrossTree();
        } else {
            main_.SetItemChecked("mnuStyleUseIframeCss", true);
            ActivePage().MakeIframeCss();
        }
        // Needed after either branch, since the menu rules include items that depend on the
        // I-frame stylesheet.
        main_.UpdateMenu();
    } catch (const std::exception& e) {
        ReportError(e.what(), "Error selecting/deselecting I-frame stylesheet. Procedure mnuStyleUseIframeCss.");
    }
    FocusBack();
}

void StyleCommands::mnuStyleCopyIframeCss_Click() {
    try {
        SetDialogChannels({.mode = "Iframe"});
        ShowMainDialog("frmCssCopy", &main_);
    } catch (const std::exception& e) {
        platform().MsgBox(std::string(e.what()) + "\r\nError copying I-frame stylesheet.", MsgButtons::OK,
                          MsgIcon::None, "Kordane");
    }
    FocusBack();
}

void StyleCommands::mnuStyleCopyCrosCss_Click() {
    // The copy form is shared with the I-frame command, and only the mode differs.
    SetDialogChannels({.mode = "Crosstable"});
    ShowMainDialog("frmCssCopy", &main_);
    FocusBack();
}

void StyleCommands::FormatCommand(const char* form) {
    HeldProject held(main_.MdiArea());
    // The property forms work on the selected item, so with none selected the command ends here,
    // before any channel is touched.
    if (ActivePage().ActiveSheet().empty()) {
        platform().MsgBox("Please select the stylesheet item you want to format.", MsgButtons::OK,
                          MsgIcon::Information, "Nothing Selected");
        return;
    }
    // Empty channels, so that a mode left by an earlier command does not reach the property form.
    SetDialogChannels({});
    ShowMainDialog(form, nullptr);
    FocusBack();
}

/*
 * Moves the miscellaneous options between the active style's settings and a plain form struct, and
 * applies the rules that tie them together. Load fills the form, the change handlers correct the
 * boxes while the user works in them, and Ok checks both widths again before it writes. Form
 * values reach the style only in Ok, except for two settings written at once: the script file
 * switch in Load and the refresh time in ClickTechnical.
 */
#include "options/rules/Various.h"

#include "core/Text.h"
#include "core/Urls.h"
#include "options/rules/OptionFrame.h"
#include "platform/Platform.h"
#include "styles/Layout.h"

namespace {

std::string NumberText(int value) { return std::to_string(value); }

}  // namespace

void Various::Load() {
    form = Form();
    Layout& layout = OptionLayout();
    Ini2& ini2 = layout.Ini2();
    // A crosstable page without game links has no script to put in a file.
    if (SameText(ini2.CrossLink(), "off") && SameText(ini2.HtmlType(), "batch")) {
        // Has to come before the box is set below, which reads JsFile() back from the style.
        ini2.SetJsFile("off");
        form.jsFileEnabled = false;
    }
    SetAndClick(form.jsFile, OnOffToInt(ini2.JsFile()) == 1, [&] { ClickTechnical(); });
    // A fresh form starts with scriptLocEnabled false, so an unticked script box frees the
    // location choice here without relying on ClickTechnical.
    if (!form.jsFile) form.scriptLocEnabled = true;
    SetAndClick(form.ssi, OnOffToInt(ini2.Ssi()) == 1, [&] { ClickTechnical(); });
    form.scriptLoc = SameText(ini2.ScriptLoc(), "body") ? 1 : 0;
    form.padding = PaddingChanged(NumberText(layout.Ini1().Padding()));
    form.tableWidth = NumberText(layout.Ini1().TableWidth());
    const int iframe = layout.Ini1().IframeWidth();
    // Zero shows as an empty box, and Ok turns an empty box back into 0.
    form.iframeWidth = iframe > 0 ? IframeWidthChanged(NumberText(iframe)) : std::string();
    form.help = "Want help? - Select an item and press F1";
}

void Various::ClickTechnical() {
    form.scriptLocEnabled = !form.jsFile;
    if (!form.jsFile) return;
    Ini1& ini1 = OptionLayout().Ini1();
    if (ini1.RefreshTime() <= 0) return;
    MsgResult answer = platform().MsgBox(
        "The page's refreshtime is set to " + NumberText(ini1.RefreshTime()) +
            ". This is used for live pages only, and pages for live coverage cannot use a separate JavaScript. "
            "Do you want Kordane to set Refreshtime to zero and put the script in a separate file?",
        MsgButtons::YesNo, MsgIcon::None, "Set refreshtime to zero?");
    if (answer == MsgResult::Yes) {
        ini1.SetRefreshTime(0);
    } else {
        form.jsFile = false;
        // Runs once more with the mark removed: that frees the location choice and returns at the
        // check on jsFile, so it goes one level deep.
        ClickTechnical();
    }
}

std::string Various::IframeWidthChanged(const std::string& text) {
    // Cuts to the first three characters: "1500" becomes "150", while "1000" stays. The lower
    // limit waits for Ok, since typing 250 passes through 2 and 25.
    return NumberBoxValue(text) > 1000 ? text.substr(0, 3) : text;
}

std::string Various::PaddingChanged(const std::string& text) {
    if (NumberBoxValue(text) <= 400) return text;
    platform().MsgBox("Accepted range for cell padding is 0-400", MsgButtons::OK, MsgIcon::Information,
                      "Cell Padding");
    return "400";
}

void Various::TableWidthLeft() {
    if (NumberBoxValue(form.tableWidth) < 75) {
        form.tableWidth = "75";
        form.help = "Values below 75 are not accepted.";
    }
    if (NumberBoxValue(form.tableWidth) > 100) {
        form.tableWidth = "100";
        form.help = "100% is maximum";
    }
}

bool Various::Ok() {
    // Puts the nearest accepted value in the box and returns false, so the dialog stays open and
    // shows the correction.
    auto refuse = [](const char* text, const char* title, std::string& box, const char* corrected) {
        platform().MsgBox(text, MsgButtons::OK, MsgIcon::Information, title);
        box = corrected;
        return false;
    };
    if (!form.iframeWidth.empty() && NumberBoxValue(form.iframeWidth) < 200)
        return refuse("Accepted range for Iframe width is 200-1000", "Iframe Width", form.iframeWidth, "200");
    if (!form.tableWidth.empty() && NumberBoxValue(form.tableWidth) < 75)
        return refuse("Accepted range for table width is 75-100%", "Table Width", form.tableWidth, "75");
    if (NumberBoxValue(form.tableWidth) > 100)
        return refuse("Vantrel can do almost anything, but your browser fill find it difficult to show a table "
                      "that is wider than the page! Accepted range is 75-100%",
                      "Table Width", form.tableWidth, "100");
    // The style is untouched until every check above has passed.
    Layout& layout = OptionLayout();
    layout.Ini1().SetIframeWidth(form.iframeWidth.empty() ? 0 : NumberBoxValue(form.iframeWidth));
    layout.Ini2().SetSsi(IntToOnOff(form.ssi ? 1 : 0));
    layout.Ini2().SetJsFile(IntToOnOff(form.jsFile ? 1 : 0));
    if (form.jsFile) {
        if (showJsFile) showJsFile();
    } else {
        // With a separate script file the style keeps its former location.
        layout.Ini2().SetScriptLoc(form.scriptLoc == 0 ? "head" : "body");
    }
    layout.Ini1().SetTableWidth(form.tableWidth.empty() ? 100 : NumberBoxValue(form.tableWidth));
    layout.Ini1().SetPadding(form.padding.empty() ? 0 : NumberBoxValue(form.padding));
    return true;
}

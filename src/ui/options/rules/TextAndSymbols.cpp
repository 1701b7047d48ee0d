/*
 * Loads the move text and symbol settings of the active style into a form, applies the clicks and
 * writes the result back. Ok checks the symbol folder before it stores anything, so a refusal
 * leaves the style as it was. The highlight colour is kept in form.colour, while the shared sColor
 * is just a carrier, emptied by Load and after each pick. For a magazine pair, Ok first completes
 * its own page, and StoreOnPartner then copies from that page to the other.
 */
#include "options/rules/TextAndSymbols.h"

#include "core/Colors.h"
#include "core/DialogChannels.h"
#include "core/Files.h"
#include "core/SharedState.h"
#include "core/Text.h"
#include "core/Urls.h"
#include "css/StyleSheet.h"
#include "options/rules/OptionFrame.h"
#include "options/rules/OptionText.h"
#include "platform/Platform.h"
#include "project/StyleSheetWindow.h"
#include "styles/Layout.h"
#include "styles/Layouts.h"

#include <filesystem>

namespace {

bool On(const std::string& value) { return OnOffToInt(value) == 1; }
std::string OnOff(bool on) { return IntToOnOff(on ? 1 : 0); }

bool ScrollKind(const std::string& kind) {
    return SameText(kind, "frames") || SameText(kind, "iframe") || SameText(kind, "magviewer");
}

}  // namespace

void TextAndSymbols::Load() {
    form = Form();
    Layout& layout = OptionLayout();
    Ini2& ini2 = layout.Ini2();
    form.lineBreak = On(ini2.LineBreaks());
    lineBreakAtLoad_ = form.lineBreak;
    // The form starts with the folder box enabled and the tips box disabled, so each branch has to
    // correct just one of them.
    if (SameText(ini2.SymbolMethod(), "gif")) {
        SetAndClick(form.symbolMethod, true, [&] { ClickSymbolMethod(); });
        form.symTipsEnabled = true;
    } else {
        form.symUrlEnabled = false;
    }
    form.symUrl = layout.PathSymbols();
    form.symTips = On(ini2.SymTips());

    const std::string stored = layout.Ini3().PcLetters();
    int box = 0;
    // Characters other than letters and digits take no box, and whatever follows the sixth letter
    // is ignored. A stored "S,L" fills the first two boxes, and the other four keep their defaults
    // B, R, Q and K.
    for (const std::string& ch : Utf8Chars(stored)) {
        if (box == 6) break;
        if (IsLetterOrDigitChar(ch)) form.letters[box++] = ch;
    }

    form.figurines = On(ini2.Figurines());
    form.moveLinks = On(ini2.MoveLinks());
    // An empty setting counts as on, so the box opens marked and Ok then stores it explicitly.
    form.introCom = ini2.IntroCom().empty() || On(ini2.IntroCom());
    form.scroll = On(ini2.ScrollIntoView());
    form.scrollEnabled = ScrollKind(ini2.HtmlType());

    sColor = layout.Ini3().HilightColor();
    if (!sColor.empty()) {
        form.noColor = false;
        form.colorCaption = "Highlight Color";
    } else {
        // With no highlight colour stored, the form shows the page's Body background, or white
        // when there is none. This is for display: noColor is set, and Ok stores an empty colour
        // while it stays so.
        StyleSheet* sheet = layout.StyleSheet();
        if (!SameText(ini2.HtmlType(), "magazine") && sheet && sheet->Contains("Body"))
            sColor = sheet->Item("Body").BackgroundColor();
        if (sColor.empty()) sColor = "#ffffff";
        form.noColor = true;
        form.colorCaption = "No Highlight Color Selected";
    }
    form.colour = sColor;
    MakeBGColor();
    sColor.clear();
    form.help = "Want help? - Select an item and press F1";
}

void TextAndSymbols::MakeBGColor() {
    const std::string hex = ColorImportConvert(form.colour);
    // The last six characters are used, so a leading "#" does no harm: "#ff8000" gives the pairs
    // ff, 80 and 00, that is 255, 128 and 0. The size test keeps the subtraction below from
    // wrapping, and a shorter result leaves the old values in place.
    if (hex.size() < 6) return;
    const std::string digits = hex.substr(hex.size() - 6);
    form.red = HexPairToByte(digits.substr(0, 2));
    form.green = HexPairToByte(digits.substr(2, 2));
    form.blue = HexPairToByte(digits.substr(4, 2));
}

void TextAndSymbols::ClickSymbolMethod() {
    form.symTipsEnabled = form.symbolMethod;
    form.symUrlEnabled = form.symbolMethod;
    // Only an empty box is filled, so a folder the user typed survives switching the images off
    // and on again.
    if (form.symbolMethod && form.symUrl.empty()) form.symUrl = OptionLayout().PathSymbols();
}

void TextAndSymbols::ClickNoColor() {
    form.colorCaption = form.noColor ? "No Highlight Color Selected" : "Highlight Color";
}

void TextAndSymbols::ClickHighlightColor() {
    SetDialogChannels({.mode = "Select Highlight Color", .color = form.colour});
    if (pickColour) pickColour();
    sDialogMode.clear();
    // The answer must be taken out of sColor before that is cleared. An empty answer marks noColor
    // and leaves red, green and blue at their last values.
    form.colour = sColor;
    sColor.clear();
    form.noColor = form.colour.empty();
    if (!form.noColor) MakeBGColor();
    ClickNoColor();
}

// Returns the first letter or digit with all its bytes: "-é" gives "é". Text without one gives an
// empty string, which Ok treats as a missing letter.
std::string TextAndSymbols::LetterTyped(const std::string& text) {
    for (const std::string& ch : Utf8Chars(text))
        if (IsLetterOrDigitChar(ch)) return ch;
    return std::string();
}

bool TextAndSymbols::Ok() {
    Layout& layout = OptionLayout();
    Ini2& ini2 = layout.Ini2();
    Ini3& ini3 = layout.Ini3();
    if (form.symbolMethod) {
        if (form.symUrl.empty()) {
            platform().MsgBox("There's no path to the directory with symbol images.", MsgButtons::OK,
                              MsgIcon::Critical, "Missing Path");
            return false;
        }
        std::error_code error;
        // With the error_code overload, a folder that doesn't exist or can't be read gives false
        // and so the message below, not an exception.
        if (!std::filesystem::is_directory(form.symUrl, error)) {
            platform().MsgBox(form.symUrl + " is not a valid directory", MsgButtons::OK, MsgIcon::Critical,
                              "Invalid Path");
            return false;
        }
        layout.SetPathSymbols(form.symUrl);
        ini3.SetSymUrl(MakeUrl(layout.PathHtml(), form.symUrl));
        ini2.SetSymTips(OnOff(form.symTips));
        ini2.SetSymbolMethod("gif");
    } else {
        // The stored folder, address and tips setting are left as they are, so a later switch back
        // to images finds them again.
        ini2.SetSymbolMethod("text");
    }
    // Load recognises "no highlight" by the empty string, so form.colour must not be stored while
    // noColor is set.
    ini3.SetHilightColor(form.noColor ? std::string() : form.colour);
    ini2.SetScrollIntoView(OnOff(form.scroll));
    ini2.SetLineBreaks(OnOff(form.lineBreak));

    std::string letters;
    for (const std::string& letter : form.letters) {
        if (letter.empty()) {
            platform().MsgBox("A character for one of the pgn pieces is missing. English letters will be used.",
                              MsgButtons::OK, MsgIcon::Information, "Missing Character");
            // This replaces the letters gathered so far, so one empty box switches the whole set
            // and the user's letters are never mixed with English ones. The order is that of the
            // boxes.
            letters = "PNBRQK";
            break;
        }
        letters += UpperChar(letter);
    }
    ini3.SetPcLetters(letters);
    ini2.SetFigurines(OnOff(form.figurines));
    ini2.SetMoveLinks(OnOff(form.moveLinks));
    ini2.SetIntroCom(OnOff(form.introCom));

    // The stylesheet tree is rebuilt only if the line break setting differs from the one at Load,
    // and only if a window for this style is found.
    if (form.lineBreak != lineBreakAtLoad_)
        if (auto* window = FindWindow<StyleSheetWindow>(layout.CaptionName(), true)) window->FillTree();

    if (SameText(ini2.HtmlType(), "magazine")) {
        // The scroll box is disabled for a magazine, so its own value is replaced by that of the
        // game viewer, the next style. StoreOnPartner leaves this setting out, which keeps the
        // viewer's choice intact.
        ini2.SetScrollIntoView(cLayouts->Item(lal + 1).Ini2().ScrollIntoView());
        StoreOnPartner(1);
    } else if (SameText(ini2.HtmlType(), "magviewer")) {
        StoreOnPartner(-1);
    }
    return true;
}

void TextAndSymbols::StoreOnPartner(int step) {
    // This reference must be taken before the step. Inside the lambda lal has already moved, so
    // the same call there returns the partner, and the values would be copied onto themselves.
    const Layout& from = OptionLayout();
    OnPartnerPage(step, [&] {
        Layout& to = OptionLayout();
        to.SetPathSymbols(from.PathSymbols());
        to.Ini3().SetPcLetters(from.Ini3().PcLetters());
        // The partner's address of the symbol folder starts from its own HTML folder.
        to.Ini3().SetSymUrl(from.PathSymbols().empty() ? from.Ini3().SymUrl()
                                                       : MakeUrl(to.PathHtml(), from.PathSymbols()));
        to.Ini2().SetMoveLinks(from.Ini2().MoveLinks());
        to.Ini2().SetIntroCom(from.Ini2().IntroCom());
        to.Ini2().SetLineBreaks(from.Ini2().LineBreaks());
        to.Ini2().SetSymbolMethod(from.Ini2().SymbolMethod());
        to.Ini2().SetFigurines(from.Ini2().Figurines());
        to.Ini2().SetSymTips(from.Ini2().SymTips());
        to.Ini3().SetHilightColor(from.Ini3().HilightColor());
    });
}

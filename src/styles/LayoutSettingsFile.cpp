// The converter's settings file of a layout: building its text, opening a
// style from it, the rules that correct values on the way in, and defaults.

#include "styles/Layout.h"

#include "core/Files.h"
#include "core/KdError.h"
#include "core/SharedState.h"
#include "core/Text.h"
#include "core/Urls.h"
#include "css/StyleSheet.h"
#include "platform/Platform.h"
#include "styles/Layouts.h"
#include "styles/StyleFiles.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

namespace {

const char* const kCrLf = "\r\n";

const char* const kLiveCoverageQuestion =
    "Kordane is reading the ini file. The page has a refreshtime, which suggests a page for live "
    "coverage. At the same time the command JSFile = on wants the JavaScript written as a "
    "separate file. Click YES if you want Kordane to set the refreshtime to zero and allow a "
    "separate script-file. If you click NO the javascript will be written into the html file.";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The number that the value's leading characters spell (digits, a decimal
// part, an exponent); 0 when it does not begin with one.
double LeadingNumber(const std::string& value) {
    size_t i = 0;
    if (i < value.size() && (value[i] == '+' || value[i] == '-')) ++i;
    const size_t digitsStart = i;
    while (i < value.size() && IsDigit(value[i])) ++i;
    if (i < value.size() && value[i] == '.') {
        ++i;
        while (i < value.size() && IsDigit(value[i])) ++i;
    }
    if (i == digitsStart || (i == digitsStart + 1 && value[digitsStart] == '.')) return 0;
    if (i < value.size() && (value[i] == 'e' || value[i] == 'E')) {
        size_t j = i + 1;
        if (j < value.size() && (value[j] == '+' || value[j] == '-')) ++j;
        if (j < value.size() && IsDigit(value[j])) {
            while (j < value.size() && IsDigit(value[j])) ++j;
            i = j;
        }
    }
    return std::strtod(value.substr(0, i).c_str(), nullptr);
}

// The whole number nearest to value, a half going to the even neighbour (the
// default rounding mode); none when it does not fit a 32-bit integer.
std::optional<int> ToInt(double value) {
    const double rounded = std::nearbyint(value);
    if (!(rounded >= std::numeric_limits<int>::min() && rounded <= std::numeric_limits<int>::max()))
        return std::nullopt;
    return static_cast<int>(rounded);
}

bool IsAlnumAt(const std::string& text, size_t pos) {
    return pos < text.size() && dhIsCharAlphanumeric(text.substr(pos, 1));
}

// A style whose stylesheet file went missing (deleted by hand) still makes
// pages: its sheet starts with the default rules of its page kind.
void ReadStyleSheet(CssSheet& sheet, const std::string& path, const std::string& style) {
    if (path.empty() || FileCheck(path)) {
        sheet.HandleCss(path);
        return;
    }
    platform().MsgBox("The stylesheet " + path + " of the style " + style +
                          " is missing. The project goes on with the default rules of its page kind.",
                      MsgButtons::OK, MsgIcon::Exclamation, "Stylesheet Missing");
    sheet.TakeDefaultRules(path);
}

}  // namespace

void Layout::WriteNewIni() {
    try {
        std::string text = "% " + key_ + ".ini" + kCrLf + "[vantrel]" + kCrLf + kCrLf;
        for (int i = 0; i < ::Ini1::kCount; ++i) {
            const IniSetting& s = ::Ini1::Info(i);
            if (s.key.empty()) continue;
            if (i == ::Ini1::kIframeWidth && ini1_->IframeWidth() <= 0) continue;
            text += std::string(s.key) + " = " + std::to_string(ini1_->Value(i)) + kCrLf;
        }
        text += kCrLf;
        for (int i = 0; i < ::Ini2::kCount; ++i)
            text += std::string(::Ini2::Info(i).key) + " = " + OneLine(ini2_->Value(i)) + kCrLf;
        text += kCrLf;
        for (int i = 0; i < ::Ini3::kCount; ++i) {
            const IniSetting& s = ::Ini3::Info(i);
            if (s.key.empty()) continue;
            text += std::string(s.key) + " = \"" + OneLine(ini3_->Value(i)) + "\"" + kCrLf;
            if (i == ::Ini3::kBorderColor && ini3_->Player())
                for (const std::string& line : *ini3_->Player())
                    text += "player = \"" + OneLine(line) + "\"" + kCrLf;
        }
        newIni_ = text;
    } catch (const std::exception& e) {
        ReportError(e.what(), "Unexpected error in procedure WriteNewIni, class Layout.");
    }
}

bool Layout::BuildLayout() {
    const std::string path = SettingsFilePath();
    if (FileCheck(path)) {
        std::string text;
        // A settings file that cannot be read must not leave an empty style
        // that a later save would write over the file.
        if (!LoadTextFile(path, text)) {
            bAbort = true;
            return false;
        }
        ReadIniValues(text);
        if (SameText(ini2_->HtmlType(), "magviewer")) Syncronize();
        SetDefaultValues();
    }
    ClearSettingsMarks();
    if (styleSheet_) ReadStyleSheet(*styleSheet_, cssToRead_, key_);
    return true;
}

// Lines are looked at only when they begin with a letter or a digit, so the
// "% " line, the section line and empty lines pass by. The cursor starts on
// the first character, which therefore never begins a line.
void Layout::ReadIniValues(const std::string& sText) {
    try {
        try {
            ini3_->SetPlayer(std::make_shared<PlayerList>());
        } catch (const std::exception&) {
            // The list is set; only the changed mark missed its layout.
        }
        size_t cursor = 0;
        for (;;) {
            size_t start = cursor + 1;
            while (!IsAlnumAt(sText, start)) {
                const size_t lf = start < sText.size() ? sText.find('\n', start) : std::string::npos;
                if (lf == std::string::npos) return;
                cursor = lf;
                start = cursor + 1;
            }
            const size_t lineEnd = sText.find('\n', start);
            const size_t end = lineEnd == std::string::npos ? sText.size() : lineEnd;
            // Only this line is searched, so lines without "=" stay cheap.
            const size_t eq = std::find(sText.begin() + cursor, sText.begin() + end, '=') - sText.begin();
            if (eq < end) {
                std::string key = ExtractCommand(static_cast<int>(start) + 1,
                                                 static_cast<int>(eq) + 1, sText);
                std::string raw = sText.substr(eq + 1, end - eq - 1);
                if (!raw.empty() && raw.back() == '\r') raw.pop_back();
                // A text setting or player line between double quotes is taken
                // exactly as written, as the writer puts it there; any other
                // value is cleaned at both ends (a keyword is written without
                // quotes, so edges kept here would be lost at the next reading).
                const std::string trimmed = StripAsc0To32(raw);
                const bool quoted = (::Ini3::FindKey(key) >= 0 || SameText(key, "player")) &&
                                    trimmed.size() >= 2 && trimmed.front() == '"' && trimmed.back() == '"';
                std::string value = quoted ? trimmed.substr(1, trimmed.size() - 2)
                                  : raw.empty() ? std::string()
                                                : ExtractComVal(1, static_cast<int>(raw.size()) + 1, raw);
                SetIniProperties(key, value, quoted);
            }
            if (lineEnd == std::string::npos) return;
            cursor = lineEnd;
        }
    } catch (const std::exception& e) {
        platform().MsgBox(std::string(e.what()) + kCrLf + "Unexpected error in Procedure ReadIniValues",
                          MsgButtons::OK, MsgIcon::None, "Error");
    }
}

void Layout::SetIniProperties(const std::string& sCommand, std::string& sValue, bool quoted) {
    // Each step stands alone: a store whose changed mark cannot reach the
    // current layout has still stored its value.
    auto step = [](auto&& action) {
        try {
            action();
        } catch (const std::exception&) {
        }
    };

    if (SameText(sCommand, "player")) {
        step([&] {
            if (!ini3_->Player()) ini3_->SetPlayer(std::make_shared<PlayerList>());
            ini3_->Player()->push_back(sValue);
        });
        return;
    }

    if (int i = ::Ini1::FindKey(sCommand); i >= 0) {
        double number = LeadingNumber(sValue);
        switch (i) {
            case ::Ini1::kIframeWidth:
                if (sValue.empty()) sValue = "300";
                number = LeadingNumber(sValue);
                if (number < 200) sValue = "200";
                if (LeadingNumber(sValue) > 1000) sValue = "1000";
                number = LeadingNumber(sValue);
                break;
            case ::Ini1::kOverViewCols:
                if (number > 8) sValue = "8";
                if (LeadingNumber(sValue) == 0) sValue = "3";
                number = LeadingNumber(sValue);
                break;
            case ::Ini1::kDiagramNo:
                if (number > 10000) number = 10000;
                break;
            default:
                break;
        }
        const std::optional<int> value = ToInt(number);
        if (value) step([&] { ini1_->SetValue(i, *value); });
        if (value && i == ::Ini1::kPcSize) step([&] { ini1_->SetBoardSize(*value); });
        if (value && i == ::Ini1::kRefreshTime && *value > 0 && SameText(ini2_->JsFile(), "on")) {
            if (platform().MsgBox(kLiveCoverageQuestion, MsgButtons::YesNo, MsgIcon::None,
                                  "Set refreshtime to zero?") == MsgResult::Yes)
                step([&] { ini1_->SetRefreshTime(0); });
            else
                step([&] { ini2_->SetJsFile("off"); });
        }
        return;
    }

    if (int i = ::Ini2::FindKey(sCommand); i >= 0) {
        if (i == ::Ini2::kNs4Comp &&
            (SameText(ini2_->HtmlType(), "magazine") || SameText(ini2_->HtmlType(), "magviewer")))
            sValue = "off";
        if ((i == ::Ini2::kMovingPcs || i == ::Ini2::kWriteMagLinks) && sValue.empty()) sValue = "on";
        step([&] { ini2_->SetValue(i, sValue); });
        return;
    }

    if (int i = ::Ini3::FindKey(sCommand); i >= 0) {
        if (i == ::Ini3::ksStyleSheet) {
            step([&] {
                const std::string permanent = pathWebCss_ + "/" + styleSheetName_;
                ini3_->SetStyleSheetPermanent(permanent);
                ini3_->SetsStyleSheet(MakeUrl(pathHtml_, permanent));
            });
            return;
        }
        if (i == ::Ini3::kCrossCharacters && sValue.empty()) sValue = kDefaultCrossCharacters;
        // Cleaning an unquoted mail text takes the angle brackets of an HTML
        // element off its ends; they are put back. A quoted text is whole.
        if (i == ::Ini3::kMailToText && !quoted && !sValue.empty() &&
            sValue.find('>') != std::string::npos)
            sValue = "<" + sValue + ">";
        step([&] { ini3_->SetValue(i, sValue); });
    }
}

void Layout::SetDefaultValues() {
    if (ini1_->MagDiagramSize() < 19 || ini1_->MagDiagramSize() > 35)
        ini1_->SetMagDiagramSize(ini1_->BoardSize());
    for (int i = 0; i < ::Ini2::kCount; ++i) {
        const IniSetting& s = ::Ini2::Info(i);
        if (!s.defaultValue.empty() && ini2_->Value(i).empty())
            ini2_->SetValue(i, std::string(s.defaultValue));
    }
    for (int i = 0; i < ::Ini3::kCount; ++i) {
        const IniSetting& s = ::Ini3::Info(i);
        if (!s.defaultValue.empty() && ini3_->Value(i).empty())
            ini3_->SetValue(i, std::string(s.defaultValue));
    }
}

// A magazine's game viewer shares a number of settings with the magazine,
// whose layout stands just before it.
void Layout::Syncronize() {
    try {
        if (!cLayouts) throw KdError("Object variable or With block variable not set");
        Layout& mag = cLayouts->Item(lal - 1);
        ::Ini1& m1 = mag.Ini1();
        ::Ini2& m2 = mag.Ini2();
        ::Ini3& m3 = mag.Ini3();
        ::Ini1& v1 = *ini1_;
        ::Ini2& v2 = *ini2_;
        ::Ini3& v3 = *ini3_;

        v1.SetGameInfoMode(m1.GameInfoMode());
        if (v1.Padding() == 0)
            v1.SetPadding(m1.Padding());
        else
            m1.SetPadding(v1.Padding());
        for (int i : {::Ini2::kFigurines, ::Ini2::kFlags, ::Ini2::kGameLinkInfo, ::Ini2::kIntroCom,
                      ::Ini2::kLineBreaks, ::Ini2::kMoveLinks, ::Ini2::kMovingPcs,
                      ::Ini2::kNamePattern, ::Ini2::kPgnHeader})
            v2.SetValue(i, m2.Value(i));
        if (!SameText(v2.ScrollIntoView(), m2.ScrollIntoView())) {
            if (!v2.ScrollIntoView().empty())
                m2.SetScrollIntoView(v2.ScrollIntoView());
            else if (!m2.ScrollIntoView().empty())
                v2.SetScrollIntoView(m2.ScrollIntoView());
        }
        for (int i : {::Ini2::kSymbolMethod, ::Ini2::kSymTips, ::Ini2::kToolTipBoard,
                      ::Ini2::kToolTipOpening, ::Ini2::kUseKeyStrokes})
            v2.SetValue(i, m2.Value(i));
        if (!m3.EcoFileName().empty())
            v3.SetEcoFileName(m3.EcoFileName());
        else
            m3.SetEcoFileName(v3.EcoFileName());
        for (int i : {::Ini3::kFlagPath, ::Ini3::kPcLetters, ::Ini3::kSymUrl, ::Ini3::kVariationColor})
            v3.SetValue(i, m3.Value(i));
        for (int i : {::Ini3::kHilightColor, ::Ini3::kIframeCss}) {
            if (!v3.Value(i).empty())
                m3.SetValue(i, v3.Value(i));
            else
                v3.SetValue(i, m3.Value(i));
        }
        SetPathFlags(mag.PathFlags());
        SetPathSymbols(mag.PathSymbols());
    } catch (const std::exception& e) {
        ReportError(e.what(), std::string("Procedure Syncronize, class Layout.") + kCrLf +
                                  "An error occurred when some magviewer ini file values were "
                                  "syncronized with the magazine's.");
    }
}

/*
 * Moves the crosstable settings between the active style and a plain form, and checks what the
 * user types. Load passes the stored characters and player limit through the same two functions
 * that filter typing, so stored and typed values obey the same limits. Ok first checks the
 * characters and writes nothing if they are refused; after that it stores the settings one by one.
 */
#include "options/rules/CrossTable.h"

#include "core/Text.h"
#include "core/Urls.h"
#include "options/rules/OptionFrame.h"
#include "options/rules/OptionText.h"
#include "platform/Platform.h"
#include "styles/Ini2.h"
#include "styles/Layout.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace {

const char* const kTagWords[3] = {"title", "elo", "country"};

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string Join(const std::vector<std::string>& chars, size_t count) {
    std::string text;
    for (size_t i = 0; i < count && i < chars.size(); ++i) text += chars[i];
    return text;
}

// Returns false so that Ok can show the message and refuse to close in one statement.
bool TryAgain(const char* text) {
    platform().MsgBox(text, MsgButtons::OK, MsgIcon::Exclamation, "Try Again!");
    return false;
}

}  // namespace

// Takes digits, one point and more digits from the very start: "12.5abc" gives 12.5 and ".5" gives
// 0.5, while "-5" and " 7" give 0 because a sign or blank ends the scan at once.
double LeadingNumber(const std::string& text) {
    size_t end = 0;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
    if (end < text.size() && text[end] == '.') {
        ++end;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
    }
    const std::string number = text.substr(0, end);
    if (number.empty() || number == ".") return 0;
    return std::strtod(number.c_str(), nullptr);
}

void CrossTable::Load() {
    form = Form();
    Layout& layout = OptionLayout();
    Ini2& ini2 = layout.Ini2();
    form.info = "To provide Vantrel with player information use the \"Layout - Player Information\" dialog. \r\n"
                "If you select \"Country\", the settings in \"Layout - Game Information\" will determine whether "
                "flags or country codes are used.";
    // A style without a crosstable pattern of its own takes the general name pattern.
    const std::string pattern = ini2.CrossNamePattern().empty() ? ini2.NamePattern() : ini2.CrossNamePattern();
    form.namePattern = NamePatternOption(pattern);
    const std::string tags = Lower(ini2.CrossTags());
    for (int i = 0; i < 3; ++i) form.playerInfo[i] = tags.find(kTagWords[i]) != std::string::npos;
    form.characters = CharactersChanged(layout.Ini3().CrossCharacters());
    if (form.characters.empty()) form.characters = kDefaultCharacters;
    form.toolTips = !SameText(ini2.ToolTipCross(), "off");
    form.maxSwiss = MaxSwissChanged(std::to_string(layout.Ini1().MaxSwissPlayers()));
    if (SameText(ini2.HtmlType(), "magazine")) {
        form.gameLinkShown = true;
        form.gameLink = OnOffToInt(ini2.CrossLink()) == 1;
    }
}

std::string CrossTable::MaxSwissChanged(const std::string& text) {
    // Empty text passes without a message, so the user can clear the box before typing a new
    // number.
    if (text.empty()) return text;
    const double value = LeadingNumber(text);
    if (value >= 1 && value <= 100) return text;
    platform().MsgBox("Valid numbers are 1-100", MsgButtons::OK, MsgIcon::Information, "Invalid Number");
    return std::string();
}

// Counts UTF-8 characters, not bytes, so the half sign is one. Text over four characters is cut to
// four; otherwise a last character that repeats an earlier one, letter case aside, is dropped:
// "10x1" becomes "10x" and "xX" becomes "x".
std::string CrossTable::CharactersChanged(const std::string& text) {
    std::vector<std::string> chars = Utf8Chars(text);
    if (chars.size() > 4) return Join(chars, 4);
    if (chars.size() >= 2) {
        const std::string last = Lower(chars.back());
        for (size_t i = 0; i + 1 < chars.size(); ++i)
            if (Lower(chars[i]) == last) return Join(chars, chars.size() - 1);
    }
    return text;
}

bool CrossTable::Ok() {
    const std::vector<std::string> chars = Utf8Chars(form.characters);
    // Empty text is allowed here because the defaults are stored for it below.
    if (!chars.empty() && chars.size() < 4) return TryAgain("Characters missing. Try again!");
    for (size_t i = 1; i < chars.size(); ++i)
        if (std::find(chars.begin(), chars.begin() + i, chars[i]) != chars.begin() + i)
            return TryAgain("Identical characters not allowed");

    Layout& layout = OptionLayout();
    Ini2& ini2 = layout.Ini2();
    // With no pattern selected (-1) the stored one stays as it is.
    if (form.namePattern >= 0) ini2.SetCrossNamePattern(kNamePatterns[form.namePattern]);
    std::string tags;
    for (int i = 0; i < 3; ++i)
        if (form.playerInfo[i]) tags += (tags.empty() ? "" : ",") + std::string(kTagWords[i]);
    ini2.SetCrossTags(tags);
    layout.Ini3().SetCrossCharacters(form.characters.empty() ? kDefaultCharacters : form.characters);
    // Decimals are rounded, halves to the even number in the default rounding mode: 12.6 is stored
    // as 13 and 12.5 as 12.
    layout.Ini1().SetMaxSwissPlayers(static_cast<int>(std::nearbyint(LeadingNumber(form.maxSwiss))));
    ini2.SetToolTipCross(IntToOnOff(form.toolTips ? 1 : 0));
    if (form.gameLinkShown) ini2.SetCrossLink(IntToOnOff(form.gameLink ? 1 : 0));
    return true;
}

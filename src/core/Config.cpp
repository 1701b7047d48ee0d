/*
 * Loads and saves the settings as key=value lines and keeps them in shared variables. ReadCfg cuts
 * the text into lines and hands each pair to SetCfgVariables, which finds the key in kCfgKeys and
 * treats the value according to its Kind; unknown keys are ignored. WriteCfg builds the whole text
 * from its own list, so a new setting has to be entered in both lists to survive a restart.
 * Unusable paths and positions fall back to defaults, except the converter's path, which the user
 * is asked for.
 */
#include "core/Config.h"

#include "core/FileDialogs.h"
#include "core/Files.h"
#include "core/KdError.h"
#include "core/SharedState.h"
#include "core/Text.h"
#include "platform/Platform.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <filesystem>
#include <string>

const char* const kOnlineManualUrl = "https://vantrel.example/manual/";

namespace {

// How one setting is stored.
enum class Kind { Converter, Manual, PgnFolder, Flag, Position, Size };

// Flag rows must fill flag, and Position and Size rows number, because SetCfgVariables writes
// through them without a null check. The path kinds leave both null, as their cases assign the
// shared strings directly.
struct CfgKey {
    const char* key;
    Kind kind;
    bool* flag = nullptr;
    int* number = nullptr;
    int zeroDefault = 0;   // a position read as 0 takes this value
};

// The keys in the order they are matched; the writer has its own order.
const CfgKey kCfgKeys[] = {
    {"sPathVantrel", Kind::Converter},
    {"sPathVanManual", Kind::Manual},
    {"sPathPgn", Kind::PgnFolder},
    {"bCssBarVisible", Kind::Flag, &bCssBarVisible},
    {"CssBarPositionX", Kind::Position, nullptr, &CssBarPositionX, 3500},
    {"CssBarPositionY", Kind::Position, nullptr, &CssBarPositionY, 2000},
    {"CssBarWidth", Kind::Size, nullptr, &CssBarWidth},
    {"CssBarHeight", Kind::Size, nullptr, &CssBarHeight},
    {"bHtmPreviewVisible", Kind::Flag, &bHtmPreviewVisible},
    {"iHtmPreviewPosX", Kind::Position, nullptr, &iHtmPreviewPosX, 1500},
    {"iHtmPreviewWidth", Kind::Size, nullptr, &iHtmPreviewWidth},
    {"iHtmPreviewHeight", Kind::Size, nullptr, &iHtmPreviewHeight},
    {"iHtmPreviewPosY", Kind::Position, nullptr, &iHtmPreviewPosY, 3500},
    {"iHelpPosX", Kind::Position, nullptr, &iHelpPosX, 1500},
    {"iHelpPosY", Kind::Position, nullptr, &iHelpPosY, 3500},
    {"iHelpHeight", Kind::Size, nullptr, &iHelpHeight},
    {"iHelpWidth", Kind::Size, nullptr, &iHelpWidth},
};

// The number the text begins with (0 when none), rounded half to even.
int LeadingNumber(const std::string& text) {
    size_t i = 0;
    std::string digits;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) digits += text[i++];
    bool any = false;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
        digits += text[i++];
        any = true;
    }
    if (i < text.size() && text[i] == '.') {
        digits += text[i++];
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
            digits += text[i++];
            any = true;
        }
    }
    // A lone sign or point returns 0 here; std::stod would throw on it.
    if (!any) return 0;
    // Text after the number is ignored and a tie goes to the even neighbour: "12.5px" gives 12,
    // "13.5" gives 14.
    double value = std::nearbyint(std::stod(digits));
    // Tested before the cast, since converting a double outside the int range is undefined.
    // SetCfgVariables catches the error, and the setting keeps its old value.
    if (value < INT_MIN || value > INT_MAX) throw KdError("Overflow");
    return static_cast<int>(value);
}

// Only the word False switches a flag off; an empty or misspelt value counts as on.
bool IsFalse(const std::string& value) { return SameText(value, "False"); }

// Asks until the user gives an executable converter; false when cancelled.
bool AskForConverter(std::string& value) {
    platform().MsgBox(std::string("Vantrel needs to know the path to the Vantrel console program \"") +
                          kConverterProgram + "\"",
                      MsgButtons::OK, MsgIcon::None, "Missing Path");
    std::string chosen;
    // A cancelled dialog and a file that is not executable both end in the critical message and
    // false, with value untouched.
    if (ShowOpenFileDialog(kConverterDialogTitle, "EXE", chosen, platform().AppPath(), "single") &&
        IsExecutableFile(chosen)) {
        value = chosen;
        return true;
    }
    platform().MsgBox("Kordane must know the path to Vantrel.", MsgButtons::OK, MsgIcon::Critical,
                      "Mandatory");
    return false;
}

std::string TrueFalse(bool flag) { return flag ? "True" : "False"; }

}  // namespace

std::string CfgPath() { return platform().AppPath() + "/Resource/kordane.cfg"; }

// False comes from one case only, the refused question for the converter. Errors are reported and
// still give true, so ReadCfg carries on with the next line.
bool SetCfgVariables(const std::string& key, std::string& value) {
    try {
        for (const CfgKey& k : kCfgKeys) {
            if (!SameText(key, k.key)) continue;
            switch (k.kind) {
            case Kind::Converter: {
                // A path of fewer than three characters counts as missing. The question comes
                // before the assignment because it may put the chosen path into value.
                bool given = value.size() >= 3 || AskForConverter(value);
                sPathVantrel = value;
                return given;
            }
            case Kind::Manual:
                // A local path gets a closing slash so that page names can be joined to it. When
                // the path does not exist, the online address takes its place, and WriteCfg later
                // saves that address.
                if (PathExists(value)) {
                    sPathVanManual = value.back() == '/' ? value : value + "/";
                    bManualOnline = false;
                } else {
                    sPathVanManual = kOnlineManualUrl;
                    bManualOnline = true;
                }
                // Local pages are joined with "/" too.
                sManualSep = "/";
                break;
            case Kind::PgnFolder:
                if (DirExists(value) && value.size() >= 3) {
                    // Closing slashes are cut one by one, so "/games//" becomes "/games"; the size
                    // test keeps the root "/" from becoming empty.
                    std::string folder = value;
                    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
                    sPathPgn = folder;
                } else {
                    sPathPgn = platform().AppPath();
                }
                break;
            case Kind::Flag:
                *k.flag = !IsFalse(value);
                break;
            case Kind::Position: {
                // A written 0 and a text without a number look alike here and both take the row's
                // default: CssBarPositionX=0 gives 3500. Negative positions are kept.
                int n = LeadingNumber(value);
                *k.number = n == 0 ? k.zeroDefault : n;
                break;
            }
            case Kind::Size: {
                int n = LeadingNumber(value);
                // A size that is zero, negative or no number is ignored, and the variable keeps
                // its present value.
                if (n > 0) *k.number = n;
                break;
            }
            }
            return true;
        }
    } catch (const std::exception& e) {
        ReportError(e.what(),
                    "Error in procedure SetCfgVariables. One or more of the saved settings, like e.g. "
                    "paths, may not be restored.");
    }
    return true;
}

bool ReadCfg(const std::string& path) {
    std::string text;
    // When the file cannot be loaded, the variables stay as they are and nobody is asked for the
    // converter, hence true.
    if (!LoadTextFile(path, text)) return true;
    bool converterGiven = true;
    try {
        // position, lineFeed and eq count from 1, while equals is an index from 0; the additions
        // and subtractions of 1 below convert between the two.
        int position = 1;
        while (static_cast<size_t>(position) < text.size()) {
            int lineFeed = NextLineFeed(text, position);
            // Only lines closed by a line feed are read, which is how WriteCfg ends each of its
            // lines.
            if (lineFeed == 0) break;
            // Only this line is searched, so lines without "=" stay cheap.
            const auto lineStart = text.begin() + (position - 1);
            const size_t equals = std::find(lineStart, text.begin() + (lineFeed - 1), '=') - text.begin();
            // Without "=" the search stops at the line feed, equals + 1 is the same as lineFeed,
            // and the line is skipped.
            if (static_cast<int>(equals) + 1 < lineFeed) {
                // For "a=5" and a line feed, lineFeed is 4 and eq is 2, so the value is the one
                // character at index 2.
                int eq = static_cast<int>(equals) + 1;
                std::string key = ExtractCommand(position, eq, text);
                // Values keep every character of a path or a signed number.
                std::string value = TrimValue(text.substr(equals + 1, static_cast<size_t>(lineFeed - eq - 1)));
                // A refusal is remembered, but the remaining settings are still read.
                if (!SetCfgVariables(key, value)) converterGiven = false;
            }
            position = lineFeed + 1;
        }
    } catch (const std::exception& e) {
        platform().MsgBox(std::string(e.what()) + "\r\nUnexpected error in procedure ReadCfg.", MsgButtons::OK,
                          MsgIcon::None, "Kordane");
    }
    return converterGiven;
}

void WriteCfg() {
    std::string path, text;
    try {
        path = CfgPath();
        struct Line {
            const char* key;
            std::string value;
        };
        // The value under the key bCssBarVisible is taken from bCssBarWanted, whereas reading
        // stores it in the variable bCssBarVisible.
        const Line lines[] = {
            {"sPathVantrel", sPathVantrel},
            {"sPathPgn", sPathPgn},
            {"sPathVanManual", sPathVanManual},
            {"bCssBarVisible", TrueFalse(bCssBarWanted)},
            {"CssBarPositionX", std::to_string(CssBarPositionX)},
            {"CssBarPositionY", std::to_string(CssBarPositionY)},
            {"CssBarHeight", std::to_string(CssBarHeight)},
            {"CssBarWidth", std::to_string(CssBarWidth)},
            {"bHtmPreviewVisible", TrueFalse(bHtmPreviewVisible)},
            {"iHtmPreviewPosX", std::to_string(iHtmPreviewPosX)},
            {"iHtmPreviewPosY", std::to_string(iHtmPreviewPosY)},
            {"iHtmPreviewWidth", std::to_string(iHtmPreviewWidth)},
            {"iHtmPreviewHeight", std::to_string(iHtmPreviewHeight)},
            {"iHelpPosX", std::to_string(iHelpPosX)},
            {"iHelpPosY", std::to_string(iHelpPosY)},
            {"iHelpWidth", std::to_string(iHelpWidth)},
            {"iHelpHeight", std::to_string(iHelpHeight)},
        };
        // This first line holds no "=", so ReadCfg passes over it.
        text = "%\r\n";
        for (const Line& line : lines) text += std::string(line.key) + "=" + line.value + "\r\n";
        // create_directories throws when it fails; the handler then reports the error and returns
        // before anything is saved.
        if (!FileCheck(path) && !DirExists(ReturnDir(path)))
            std::filesystem::create_directories(platform().AppPath() + "/Resource");
    } catch (const std::exception& e) {
        ReportError(e.what(), "Error writing configuration file. Procedure WriteCfg.");
        return;
    }
    SaveFile(path, text, true, true);
}

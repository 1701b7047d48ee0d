/*
 * Works out relative links between local paths, names the pages made from source files and
 * converts a few small values. Links are found by splitting paths into their names and comparing
 * those, so doubled or trailing slashes make no difference. MakeUrl settles the cases where the
 * target lies in or below the base folder itself and leaves the climbing to ReturnRelUrl. The path
 * functions catch their own exceptions, report them and return "", so callers must test for an
 * empty result.
 */
#include "core/Urls.h"

#include "core/Files.h"
#include "core/KdError.h"
#include "core/SharedState.h"
#include "platform/Platform.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fnmatch.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The names of a path's folders and file, without empty parts.
std::vector<std::string> Components(const std::string& path) {
    std::vector<std::string> parts;
    size_t i = 0;
    while (i <= path.size()) {
        size_t slash = path.find('/', i);
        if (slash == std::string::npos) slash = path.size();
        // Skips empty parts, so "/a//b/" gives "a" and "b". The leading slash is lost as well:
        // "/a" and "a" compare equal.
        if (slash > i) parts.push_back(path.substr(i, slash - i));
        i = slash + 1;
    }
    return parts;
}

// True when inner is outer or lies below it, whole names compared.
bool IsAtOrBelow(const std::vector<std::string>& inner, const std::vector<std::string>& outer) {
    if (inner.size() < outer.size()) return false;
    for (size_t i = 0; i < outer.size(); ++i)
        if (inner[i] != outer[i]) return false;
    return true;
}

std::string Join(const std::vector<std::string>& parts, size_t from) {
    std::string out;
    for (size_t i = from; i < parts.size(); ++i) {
        if (!out.empty()) out += '/';
        out += parts[i];
    }
    return out;
}

std::string FolderOf(const std::string& file) {
    size_t slash = file.rfind('/');
    if (slash == std::string::npos) return std::string();
    // A file directly under the root has the folder "/", which keeps it apart from a bare name,
    // whose folder is "".
    return slash == 0 ? std::string("/") : file.substr(0, slash);
}

std::string NameOf(const std::string& file) {
    size_t slash = file.rfind('/');
    return slash == std::string::npos ? file : file.substr(slash + 1);
}

}  // namespace

std::string MakeUrl(const std::string& base, const std::string& target) {
    try {
        if (base.size() < 2 || target.size() < 2) return std::string();
        bool targetIsFile = FileCheck(target);
        std::string name = targetIsFile ? NameOf(target) : std::string();
        std::string targetFolder = targetIsFile ? FolderOf(target) : target;
        // A base that FileCheck does not take for a file is treated as a folder, even when it ends
        // in a file name.
        std::string from = FileCheck(base) ? FolderOf(base) : base;

        auto fromParts = Components(from);
        auto folderParts = Components(targetFolder);
        // In the same folder a file needs just its name; for a folder name is empty, so the link
        // is "".
        if (fromParts == folderParts) return name;
        // Drops the names that the base already covers: from "/w/a" to "/w/a/img/x.png" skips two
        // names and leaves "img/x.png".
        if (IsAtOrBelow(folderParts, fromParts)) return Join(Components(target), fromParts.size());
        // The file lies in a folder above the base: from "/w/a/b" to "/w/x.htm" the steps are
        // "../../" and the name follows.
        if (targetIsFile && IsAtOrBelow(fromParts, folderParts))
            return ReturnRelUrl(from, targetFolder) + name;
        return ReturnRelUrl(from, target);
    } catch (const std::exception& e) {
        ReportError(e.what(), "Error in function MakeUrl.");
        return std::string();
    }
}

std::string ReturnRelUrl(const std::string& from, const std::string& to) {
    try {
        auto fromParts = Components(from);
        auto toParts = Components(to);
        if (fromParts.empty()) throw KdError("Invalid procedure call or argument");
        // The walk climbs at least one level, as links from a page's folder do.
        size_t common = 0;
        // Stops one name short of from's end, so a target below from also climbs: "/w/a" to
        // "/w/a/c" gives "../a/c". MakeUrl handles such targets before it comes here. For "/w/a"
        // to "/w/b/x.htm" one name is common, which gives "../b/x.htm".
        while (common + 1 < fromParts.size() && common < toParts.size() &&
               fromParts[common] == toParts[common])
            ++common;
        std::string url;
        if (IsAtOrBelow(fromParts, toParts)) {
            for (size_t i = toParts.size(); i < fromParts.size(); ++i) url += "../";
            // Equal folders need no step, yet the result is still "../"; MakeUrl returns earlier
            // for them.
            return url.empty() ? "../" : url;
        }
        for (size_t i = common; i < fromParts.size(); ++i) url += "../";
        return url + Join(toParts, common);
    } catch (const std::exception& e) {
        ReportError(e.what(), "Error in function ReturnRelUrl");
        return std::string();
    }
}

std::string MakeHtmlName(const std::string& path) {
    try {
        std::string name;
        if (path.find_first_of("*?") == std::string::npos) {
            if (!FileCheck(path)) throw KdError("File not found");
            name = NameOf(path);
        } else {
            std::string pattern = NameOf(path);
            std::string folder = FolderOf(path);
            std::error_code ec;
            std::vector<std::string> found;
            // With ec passed, a folder that cannot be opened yields no entries instead of
            // throwing, and ends in "File not found" below.
            for (const auto& entry : fs::directory_iterator(folder.empty() ? "." : folder, ec)) {
                std::string candidate = entry.path().filename().string();
                if (entry.is_regular_file() && fnmatch(pattern.c_str(), candidate.c_str(), 0) == 0)
                    found.push_back(candidate);
            }
            if (found.empty()) throw KdError("File not found");
            // Directory order is unspecified, so taking the smallest name by byte order makes the
            // choice repeatable when several files match.
            name = *std::min_element(found.begin(), found.end());
        }
        // The extension goes, whatever its length; a name without one stays whole.
        return fs::path(name).stem().string() + ".htm";
    } catch (const std::exception& e) {
        ReportError(e.what(), "Error in function MakeHtmlName.");
        // Beside the empty result, the shared flag tells the rest of the program about the
        // failure. It is not cleared here on success.
        bAbort = true;
        return std::string();
    }
}

// Only the length counts: "on" has two characters and gives 1, "off" has three and gives 0.
int OnOffToInt(const std::string& text) { return text.size() == 2 ? 1 : 0; }

// Just the value 1 means on; other numbers, such as -1, give "off".
std::string IntToOnOff(int value) { return value == 1 ? "on" : "off"; }

std::string BoolToOnOff(bool flag) { return flag ? "on" : "off"; }

std::string GetCssUnit(const std::string& value) {
    static const char* const kUnits[] = {"pt", "px", "em", "%", "pc", "cm", "mm", "in"};
    size_t i = value.find_first_not_of(" \t");
    if (i == std::string::npos) return std::string();
    if (value[i] == '+' || value[i] == '-') ++i;
    size_t digits = 0;
    // Runs over the number and leaves i on the character after it: in "-1.5em" the sign is passed,
    // two digits are counted and "em" is left. A blank before the unit, as in "12 px", gives "".
    while (i < value.size() && (std::isdigit(static_cast<unsigned char>(value[i])) || value[i] == '.')) {
        if (value[i] != '.') ++digits;
        ++i;
    }
    // Dots are not counted as digits, so a lone "." or a bare sign is no number and has no unit.
    if (digits == 0) return std::string();
    for (const char* unit : kUnits)
        if (value.compare(i, std::char_traits<char>::length(unit), unit) == 0) return unit;
    return std::string();
}

std::string InputCrossChars(const std::string& prompt, const std::string& defaultText) {
    return platform().InputBox(prompt, "Crosstable Characters", defaultText);
}

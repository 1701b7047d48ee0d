/*
 * Builds the addresses of help pages, either in the program's help folder or under the manual's
 * base path, and takes host names out of the online manual's address. Manual addresses read
 * sPathVanManual and sManualSep at the moment of the call, so one built before the user sets the
 * path differs from one built after. RequireManualBase relies on this: it asks for a missing path
 * and then builds the link again.
 */
#include "main/HelpAddress.h"

#include "core/Config.h"
#include "core/SharedState.h"
#include "platform/Platform.h"

#include <algorithm>
#include <cctype>

const char* const kKordaneSiteUrl = "https://kordane.example.org/";

std::string ProgramHelpPage(const std::string& file, const std::string& anchor) {
    std::string page = platform().AppPath() + "/help/" + file;
    if (!anchor.empty()) page += "#" + anchor;
    return page;
}

std::string ManualIniPage(const std::string& key) {
    std::string lower = key;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    // The path is joined as it stands, so it must end in its own separator. With path "/m/" and
    // separator "/", the key "MultiLang" gives "/m/ini/multilang.htm".
    return sPathVanManual + "ini" + sManualSep + lower + ".htm";
}

std::string ManualPage(const std::string& page) { return sPathVanManual + page; }

namespace {
std::function<void()> manualPathCommand;
}

void SetManualPathCommand(std::function<void()> command) { manualPathCommand = std::move(command); }

HelpLink ManualIniLink(const std::string& key) {
    // The key is captured by copy because the link may outlive the caller's string; the path is
    // read when the link is shown.
    return HelpLink([key] { return ManualIniPage(key); });
}

namespace {
bool Bare(const std::string& page) {
    return page.find("://") == std::string::npos && (page.empty() || page[0] != '/');
}
}  // namespace

bool RequireManualBase(const HelpLink& link, std::string& page) {
    page = link.Address();
    // With a base path set, or an address that is complete by itself, nothing is asked and the
    // page goes out as built.
    if (!sPathVanManual.empty() || !Bare(page)) return true;
    platform().MsgBox("The path to Vantrel's manual is not set.", MsgButtons::OK, MsgIcon::Exclamation,
                      "Missing Path");
    if (manualPathCommand) manualPathCommand();
    if (sPathVanManual.empty()) return false;
    // Built again now that the path and its separator are known.
    page = link.Address();
    // A link made from a fixed string gives the same bare address again, so the path is added
    // here; one that reads the path itself normally has it already.
    if (Bare(page)) page = sPathVanManual + page;
    return true;
}

std::string ManualHost() {
    std::string url = kOnlineManualUrl;
    size_t start = url.find("://");
    start = start == std::string::npos ? 0 : start + 3;
    size_t end = url.find('/', start);
    return url.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::string ManualHostLabel() {
    std::string host = ManualHost();
    size_t last = host.rfind('.');
    if (last == std::string::npos) return host;
    size_t before = host.rfind('.', last - 1);
    size_t begin = before == std::string::npos ? 0 : before + 1;
    return host.substr(begin, last - begin);
}

std::string VantrelHomePage() {
    std::string url = kOnlineManualUrl;
    size_t start = url.find("://");
    std::string scheme = start == std::string::npos ? "https://" : url.substr(0, start + 3);
    return scheme + ManualHost() + "/";
}

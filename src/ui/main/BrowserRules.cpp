/*
 * Decides by case-blind text search whether a typed address calls for the security alert, builds
 * that alert's text, and keeps the address history newest first.
 */
#include "main/BrowserRules.h"

#include "main/HelpAddress.h"

#include <algorithm>
#include <cctype>

namespace {
bool ContainsNoCase(const std::string& text, const std::string& part) {
    auto it = std::search(text.begin(), text.end(), part.begin(), part.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
    return it != text.end();
}
}  // namespace

bool NeedsSecurityAlert(const std::string& address) {
    return ContainsNoCase(address, "www") && !ContainsNoCase(address, ManualHostLabel());
}

std::string SecurityAlertText() {
    return "For security reasons don't use Kordane's internal browser to access "
           "webpages on the Internet other than the Vantrel Manual at " +
           ManualHost() + ".\r\n\r\n";
}

// Erasing the old entry first moves a repeated address up instead of listing it twice: a, b, c
// with c pushed becomes c, a, b. The url must not refer into history itself, as the erase shifts
// its entries.
void PushHistory(std::vector<std::string>& history, const std::string& url) {
    auto found = std::find(history.begin(), history.end(), url);
    if (found != history.end()) history.erase(found);
    history.insert(history.begin(), url);
}

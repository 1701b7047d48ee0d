/*
 * Supplies the link dialog's lists and texts, fills its fields from a browsed file and builds the
 * finished link. Browsed changes the caller's LinkFields in place, and LinkText later joins
 * whatever they hold.
 */
#include "template/rules/LinkRules.h"

#include "core/KdError.h"
#include "core/SharedState.h"
#include "core/Urls.h"
#include "project/WebPages.h"

const std::vector<std::string>& LinkRules::Destinations() {
    static const std::vector<std::string> list = {"_blank", "_self", "_parent", "_top"};
    return list;
}

std::string LinkRules::HelpText(Help which) {
    switch (which) {
    case Help::Description:
        return "The visible text you click to open the page/link";
    case Help::Address:
        return "The actual address/URL. If it is on the same server, "
               "the URL can be relative to the source document. If you select a local file "
               "Kordane will write the relative URL.";
    case Help::Destination:
        return "Where to open the link. You can either write a name or select from the list. "
               "For instance \"_blank\" will open the object in a new window.";
    }
    // Reached when the value is none of the three enumerators, as after a cast.
    return std::string();
}

void LinkRules::Browsed(LinkFields& fields, const std::string& chosen) {
    if (chosen.empty()) return;
    // Just the part behind the last slash is tested for a blank: /my site/a.htm passes, /site/my
    // page.htm is ignored.
    const size_t slash = chosen.rfind('/');
    const std::string name = slash == std::string::npos ? chosen : chosen.substr(slash + 1);
    if (name.find(' ') != std::string::npos) return;
    if (!cWebPages) throw KdError("Object variable or With block variable not set");
    fields.address = MakeUrl(cWebPages->Item(lActivePage).PathHtml(), chosen);
    // Runs after the address is set, because it copies it. A description the user has typed is
    // kept.
    if (fields.description.empty()) fields.description = fields.address;
}

std::string LinkRules::LinkText(const LinkFields& fields) {
    std::string link = "<A HREF=\"" + fields.address + "\"";
    if (!fields.destination.empty()) link += " TARGET=\"" + fields.destination + "\"";
    return link + ">" + fields.description + "</A>";
}

#pragma once

#include <functional>
#include <string>
#include <type_traits>

// Where help pages are found: the program's own pages in the help folder and
// the pages of the converter's manual, local or online.

// The application folder, "/help/", the page file and, when given, "#" and the anchor.
std::string ProgramHelpPage(const std::string& file, const std::string& anchor = std::string());
// The manual's page of one converter setting: base, "ini", separator, key in lower case, ".htm".
std::string ManualIniPage(const std::string& key);
// A page directly under the manual's base, such as "pages.htm".
std::string ManualPage(const std::string& page);

// A help page's address, built when the page is shown: a manual page's
// address depends on the manual path and separator, which the user may set
// only on the way to the page. A fixed address is built once, beforehand.
class HelpLink {
public:
    HelpLink(std::string address) : build_([address = std::move(address)] { return address; }) {}
    HelpLink(const char* address) : HelpLink(std::string(address)) {}
    template <class Build>
        requires std::is_invocable_r_v<std::string, Build>
    HelpLink(Build build) : build_(std::move(build)) {}

    std::string Address() const { return build_(); }

private:
    std::function<std::string()> build_;
};

// The manual's page of one converter setting, built when shown.
HelpLink ManualIniLink(const std::string& key);

// Shows a page of the help, or any address, in a new help viewer and returns
// when the user has closed it.
void ShowHelpSubject(const HelpLink& page);
// Replaces the help viewer (tests record the pages asked for); an empty
// function brings the browser back.
void SetHelpSubjectViewer(std::function<void(const std::string&)> viewer);

// A manual page asked for while no manual path is set has a bare relative
// address ("pages.htm"). Then this says so ("Missing Path") and offers the
// Path To Vantrel Manual command; once a path is set, page is the link's
// address built anew, with the path put before it when it is still bare.
// False when the page cannot be shown.
bool RequireManualBase(const HelpLink& link, std::string& page);
// The Path To Vantrel Manual command, set by the main window's commands.
void SetManualPathCommand(std::function<void()> command);

// The converter's home page, opened by View > Web Browser.
std::string VantrelHomePage();
// The host name of the online manual, and its second-level label.
std::string ManualHost();
std::string ManualHostLabel();

// The program's web site, shown in the about box.
extern const char* const kKordaneSiteUrl;

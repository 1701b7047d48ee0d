#pragma once

#include <functional>
#include <string>

// Where help pages are found: the program's own pages in the help folder and
// the pages of the converter's manual, local or online.

// The application folder, "/help/", the page file and, when given, "#" and the anchor.
std::string ProgramHelpPage(const std::string& file, const std::string& anchor = std::string());
// The manual's page of one converter setting: base, "ini", separator, key in lower case, ".htm".
std::string ManualIniPage(const std::string& key);
// A page directly under the manual's base, such as "pages.htm".
std::string ManualPage(const std::string& page);

// A manual page asked for while no manual path is set is a bare relative
// name ("pages.htm"). Then this says so ("Missing Path"), offers the Path To
// Vantrel Manual command and, once a path is set, puts it before page.
// False when the page cannot be shown.
bool RequireManualBase(std::string& page);
// The Path To Vantrel Manual command, set by the main window's commands.
void SetManualPathCommand(std::function<void()> command);

// The converter's home page, opened by View > Web Browser.
std::string VantrelHomePage();
// The host name of the online manual, and its second-level label.
std::string ManualHost();
std::string ManualHostLabel();

// The program's web site, shown in the about box.
extern const char* const kKordaneSiteUrl;

#pragma once

#include "css/StyleSheet.h"

#include <functional>
#include <string>
#include <vector>

class Layout;
class WebPage;

// How the stylesheet window finds the active project and style and reads the
// stylesheets it shows.

Layout& ActiveLayout();
WebPage& ActivePage();
// The sheet, or a KdError when the style has no such sheet.
CssSheet& Required(CssSheet* sheet);

// The first open project, and style, whose window caption is caption
// (letter case ignored); 0 when none is.
int ProjectByCaption(const std::string& caption);
int LayoutByCaption(const std::string& caption);

std::vector<std::string> RuleKeys(const CssSheet& sheet);
std::vector<std::string> DefaultKeys(const CssSheet& sheet);
// Entry k of the sheet's tree index: the position of node k's rule.
int TreeIndexEntry(const CssSheet& sheet, int k);

// Calls f with the rule the active project has selected, "page", "cross" or
// "iframe" as its ActiveSheet says; any other value gives the page
// stylesheet's rule when pageOtherwise is set and nothing otherwise.
void WithSelectedRule(bool pageOtherwise, const std::function<void(CssSheet&, int position)>& f);

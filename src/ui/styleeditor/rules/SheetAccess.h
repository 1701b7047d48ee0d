#pragma once

#include "css/StyleSheet.h"

#include <functional>
#include <string>
#include <vector>

class Layout;
class WebPage;

// How the stylesheet window reads the stylesheets it shows. The active
// project and style come from the project road's ActivePage and ActiveStyle.

// The sheet, or a KdError when the style has no such sheet.
CssSheet& RequiredSheet(CssSheet* sheet);

// The active style's crosstable or I-frame stylesheet; a KdError when it has none.
CssSheet& CrossOrIframe(bool cross);

std::vector<std::string> RuleKeys(const CssSheet& sheet);
std::vector<std::string> DefaultKeys(const CssSheet& sheet);
// Entry k of the sheet's tree index: the position of node k's rule.
int TreeIndexEntry(const CssSheet& sheet, int k);

// Calls f with the rule the active project has selected, "page", "cross" or
// "iframe" as its ActiveSheet says; any other value gives the page
// stylesheet's rule when pageOtherwise is set and nothing otherwise.
void WithSelectedRule(bool pageOtherwise, const std::function<void(CssSheet&, int position)>& f);

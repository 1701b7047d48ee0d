#pragma once

#include <string>
#include <vector>

// The browser window's rules on typed addresses and on its address history.

// True when a typed address leads to the Internet somewhere other than the
// converter's online manual ("www" in it, the manual host's label not).
bool NeedsSecurityAlert(const std::string& address);
// The text of the security alert box.
std::string SecurityAlertText();

// Puts url at the top of the history, removing an equal entry (exact compare).
void PushHistory(std::vector<std::string>& history, const std::string& url);

#pragma once

#include <string>

class WebPage;

// Adds an open project of this page kind ("normal", "magazine", ...) with a
// style of its own, named stylePrefix and the project's number; the project
// and its style become the active ones. cLayouts and cWebPages must exist.
WebPage& AddTestProject(const std::string& kind, const std::string& stylePrefix = "style");

/*
 * Gives a test a project with its own layout, entered in the shared collections and made active.
 */
#include "TestProjects.h"

#include "core/SharedState.h"
#include "project/WebPages.h"
#include "styles/Layouts.h"

#include <memory>

WebPage& AddTestProject(const std::string& kind, const std::string& stylePrefix) {
    // Counted before the layout is added: with two present, the new project is "WebPage 3" and its
    // default style "style3".
    const int n = cLayouts->Count() + 1;
    const std::string key = "WebPage " + std::to_string(n);
    const std::string style = stylePrefix + std::to_string(n);
    Layout& layout = cLayouts->Collection<Layout>::Add(std::make_unique<Layout>(), style);
    layout.SetKey(style);
    WebPage& page = cWebPages->Add(key, key);
    page.SetLayout(&layout);
    lal = lActivePage = n;   // a settings change marks the current style and project
    layout.Ini2().SetHtmlType(kind);
    return page;
}

#pragma once

#include "core/Collection.h"
#include "project/WebPage.h"

#include <string>

// The open web page projects, keyed "WebPage " and a running number.
class WebPages : public Collection<WebPage> {
public:
    // The projects answer what the open styles and the save dialog ask of
    // the active project.
    WebPages();

    // Plans the names of the files the active project's runs produce.
    void BuildHtmlNameCollection();
    // Adds a project and lets the user choose its style, PGN files and template.
    void MakeNewPage();
    // Appends a new project with this Key, under the collection key sKey when not empty.
    WebPage& Add(const std::string& Key, const std::string& sKey = std::string());
    // The key the next project gets: one more than the number of the last key.
    std::string NextKey() const;
};

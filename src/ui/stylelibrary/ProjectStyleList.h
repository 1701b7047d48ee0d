#pragma once

#include "project/ProjectDialogs.h"

#include <string>

// The project road's dialogs with the real style list: the style list comes
// from here, every other dialog from the set it wraps.
class ProjectStyleList : public ProjectDialogs {
public:
    explicit ProjectStyleList(ProjectDialogs& others) : others_(others) {}

    // Shows the style list modally over the main window. When it closes
    // itself while loading (nothing to offer), the choice counts as cancelled.
    void ShowStyleList() override;

    void ShowPgnFiles() override { others_.ShowPgnFiles(); }
    void HandlePgn() override { others_.HandlePgn(); }
    void UpdateMenu() override { others_.UpdateMenu(); }
    void SetMenuVisible(const std::string& name, bool visible) override {
        others_.SetMenuVisible(name, visible);
    }
    void NavigatePreview(const std::string& url) override { others_.NavigatePreview(url); }
    void ShowPreview() override { others_.ShowPreview(); }

private:
    ProjectDialogs& others_;
};

#pragma once

#include <string>

// The active project as the open styles see it: a changed style or magazine
// template marks it changed, saving a style copies the sheets into its CSS
// folder, a new magazine takes its names. The projects set it when they are
// created; before that there is no project.
class ActiveProject {
public:
    virtual ~ActiveProject() = default;
    // Nothing when there are no projects.
    virtual void MarkChanged() = 0;
    // These throw KdError when there is no project (or, for the key of the
    // first PGN source, when it has no sources).
    virtual std::string PathWebCss() = 0;
    virtual std::string Key() = 0;
    virtual std::string FirstPgnKey() = 0;
};

void SetActiveProject(ActiveProject* project);
// The one set; while none is set, MarkChanged does nothing and the others
// throw KdError("Object variable or With block variable not set").
ActiveProject& TheActiveProject();

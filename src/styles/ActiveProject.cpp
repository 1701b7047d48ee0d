#include "styles/ActiveProject.h"

#include "core/KdError.h"

namespace {

// Stands for the active project while the projects have not set theirs.
class NoProject : public ActiveProject {
public:
    void MarkChanged() override {}
    std::string PathWebCss() override { throw Missing(); }
    std::string Key() override { throw Missing(); }
    std::string FirstPgnKey() override { throw Missing(); }

private:
    static KdError Missing() { return KdError("Object variable or With block variable not set"); }
};

NoProject noProject;
ActiveProject* theProject = nullptr;

}  // namespace

void SetActiveProject(ActiveProject* project) { theProject = project; }

ActiveProject& TheActiveProject() { return theProject ? *theProject : noProject; }

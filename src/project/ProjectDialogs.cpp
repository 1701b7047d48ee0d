#include "project/ProjectDialogs.h"

#include "core/SharedState.h"

namespace {
// Stands in until the user interface installs its dialogs: every choice is
// cancelled, so no road goes on with a choice nobody made.
class NoDialogs : public ProjectDialogs {
public:
    void ShowStyleList() override { bAbort = true; }
    void ShowPgnFiles() override { bAbort = true; }
    void HandlePgn() override { bAbort = true; }
    void UpdateMenu() override {}
    void SetMenuVisible(const std::string&, bool) override {}
    void NavigatePreview(const std::string&) override {}
    void ShowPreview() override {}
};

NoDialogs noDialogs;
ProjectDialogs* current = nullptr;
}  // namespace

ProjectDialogs& projectDialogs() { return current ? *current : noDialogs; }

void SetProjectDialogs(ProjectDialogs* dialogs) { current = dialogs; }

#pragma once

#include "project/ProjectDialogs.h"

class frmMain;

// What the project road asks of the main window: its menus and the preview
// window. The style list and the PGN files dialog come from the sets that
// wrap this one; on their own they count as cancelled.
class MainProjectDialogs : public ProjectDialogs {
public:
    explicit MainProjectDialogs(frmMain& main) : main_(main) {}
    void ShowStyleList() override;
    void ShowPgnFiles() override;
    void HandlePgn() override;
    void UpdateMenu() override;
    void SetMenuVisible(const std::string& name, bool visible) override;
    void NavigatePreview(const std::string& url) override;
    void ShowPreview() override;

private:
    frmMain& main_;
};

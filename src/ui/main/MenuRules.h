#pragma once

#include "main/MenuProject.h"
#include "main/MenuTarget.h"

// The menu and toolbar state of the main window for the active project: which
// page menus, items and buttons are shown, enabled and checked for its page
// kind, crosstable, Netscape 4, live and magazine settings.
class MenuRules {
public:
    MenuRules(MenuTarget& menu, ProjectsState state, MenuProject* project)
        : m_(menu), state_(state), p_(project) {}

    // Applies the whole state in one pass; an error stops it with a box.
    void UpdateMenu();

private:
    void Update();
    void SetGamePageMenus(int& n);
    void SetIframeMenus(int& n);
    void SetCrossTableMenus(int& n);
    void SetMagazineMenus(int& n);
    void SetMagViewerMenus();
    void ShowMagPreview(bool shown);
    void Ns4Message(int& n);
    bool Kind(const char* kind) const;

    MenuTarget& m_;
    ProjectsState state_;
    MenuProject* p_;
    std::string k_;
};

#pragma once

#include <functional>
#include <string>

class QWidget;

// What the stylesheet windows ask of windows that belong to others (the
// preview window, the PGN editor, the help viewer, the menus). The main
// window fills these in at start-up; one left empty does nothing, except
// updateMenu, which falls back on the project road's menu refresh.
struct PgnTextServices {
    // Loads the preview window owned by owner and hides it again.
    std::function<void(QWidget* owner)> loadHtmBar;
    std::function<void()> showPreview;
    std::function<void()> hidePreview;
    std::function<void()> unloadPreview;
    std::function<void()> updateMenu;
    // Closes the PGN editor window of the project with this key; false when
    // the user chose to keep its unsaved text open.
    std::function<bool(const std::string& pageKey)> unloadPgnEditor;
    // Asks about the unsaved text of the magazine project's template editor;
    // false when the user cancelled.
    std::function<bool(const std::string& pageKey)> querySaveTemplate;
    // Shows a help page given by its full path.
    std::function<void(const std::string& path)> showHelpSubject;
};

PgnTextServices& pgnTextServices();
// Runs the installed menu refresh.
void RunUpdateMenu();

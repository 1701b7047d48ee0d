/*
 * Keeps one shared set of callbacks, built on first use, and chooses the menu refresh at each
 * call.
 */
#include "common/PgnTextServices.h"

#include "project/ProjectDialogs.h"

PgnTextServices& pgnTextServices() {
    static PgnTextServices services;
    return services;
}

void RunUpdateMenu() {
    if (pgnTextServices().updateMenu)
        pgnTextServices().updateMenu();
    else
        projectDialogs().UpdateMenu();
}

/*
 * Turns a false result from the modal style list into bAbort.
 */
#include "ProjectStyleList.h"

#include "frmLayouts.h"
#include "core/SharedState.h"

void ProjectStyleList::ShowStyleList() {
    if (!frmLayouts::ShowModal()) bAbort = true;
}

/*
 * Holds one program-wide pointer to the owner, which is borrowed and never deleted here.
 */
#include "css/SheetOwner.h"

#include "core/KdError.h"

namespace {

SheetOwner* theOwner = nullptr;

}  // namespace

void SetSheetOwner(SheetOwner* owner) { theOwner = owner; }

SheetOwner& CurrentSheetOwner() {
    if (!theOwner) throw KdError("No style is open.");
    return *theOwner;
}

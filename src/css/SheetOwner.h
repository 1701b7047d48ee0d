#pragma once

#include <string>

class CssSheet;

// The style whose stylesheets are being edited, as its sheets and rules see
// it: a changed rule marks that style's sheet of its kind, a changed sheet
// marks the style. The open styles set it when they are created; before that
// no style is open.
class SheetOwner {
public:
    virtual ~SheetOwner() = default;
    // The current style's sheet whose rules carry ownerTag; nullptr when it has none.
    virtual CssSheet* CurrentSheet(const std::string& ownerTag) = 0;
    virtual void MarkCurrentStyleChanged() = 0;
    // The current style's page kind ("normal", "magazine", ...).
    virtual std::string CurrentPageKind() = 0;
};

void SetSheetOwner(SheetOwner* owner);
// The owner set; a KdError "No style is open." while none is set.
SheetOwner& CurrentSheetOwner();

#include "StyleLibraryDialogs.h"

#include "frmCssCopy.h"
#include "frmLayouts.h"
#include "frmNewStyle.h"
#include "main/MainDialogs.h"

void RegisterStyleLibraryDialogs() {
    // The delete command ignores a list that closed itself at load.
    RegisterMainDialog("frmLayouts", [](QWidget* owner) { frmLayouts::ShowModal(owner); });
    RegisterMainDialog("frmNewStyle", [](QWidget* owner) { frmNewStyle::ShowModal(owner); });
    RegisterMainDialog("frmCssCopy", [](QWidget* owner) { frmCssCopy::ShowModal(owner); });
}

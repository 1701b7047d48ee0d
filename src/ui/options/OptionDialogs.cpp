#include "options/OptionDialogs.h"

#include "main/MainDialogs.h"
#include "options/frmHeaderFooter.h"
#include "options/frmPageOptions.h"
#include "options/frmRedirect.h"
#include "options/frmVarious.h"

void RegisterOptionDialogs() {
    RegisterMainDialog("frmPageOptions", [](QWidget* owner) { ShowOptionDialog<frmPageOptions>(owner); });
    RegisterMainDialog("frmHeaderFooter", [](QWidget* owner) { ShowOptionDialog<frmHeaderFooter>(owner); });
    RegisterMainDialog("frmVarious", [](QWidget* owner) { ShowOptionDialog<frmVarious>(owner); });
    RegisterMainDialog("frmRedirect", [](QWidget* owner) { ShowOptionDialog<frmRedirect>(owner); });
}

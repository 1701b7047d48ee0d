#include "options/OptionDialogs.h"

#include "main/MainDialogs.h"
#include "options/frmHeaderFooter.h"
#include "options/frmPageOptions.h"
#include "options/frmRedirect.h"
#include "options/frmVarious.h"

namespace {

// Registers option dialog D: shown modally, or built and loaded for a look.
template <class D>
void Register(const char* form) {
    RegisterMainDialog(form, [](QWidget* owner) { ShowOptionDialog<D>(owner); },
                       [](QWidget* owner) -> std::unique_ptr<QWidget> {
                           auto dialog = std::make_unique<D>(owner);
                           dialog->Load();
                           return dialog;
                       });
}

}  // namespace

void RegisterOptionDialogs() {
    Register<frmPageOptions>("frmPageOptions");
    Register<frmHeaderFooter>("frmHeaderFooter");
    Register<frmVarious>("frmVarious");
    Register<frmRedirect>("frmRedirect");
}

/*
 * Ties each option dialog class to the form name it is opened by, so that whoever opens a form by
 * name need not know its class. One template supplies two functions for a dialog: the first runs
 * it modally over its owner, the second builds and loads it without showing it and hands it over.
 */
#include "options/OptionDialogs.h"

#include "main/MainDialogs.h"
#include "options/frmCrossTable.h"
#include "options/frmGameInfo.h"
#include "options/frmGamelinkInfo.h"
#include "options/frmHeaderFooter.h"
#include "options/frmLiveBroadcast.h"
#include "options/frmNS4Comp.h"
#include "options/frmPageOptions.h"
#include "options/frmRedirect.h"
#include "options/frmTextAndSymbols.h"
#include "options/frmVarious.h"

namespace {

// Registers option dialog D: shown modally, or built and loaded for a look.
template <class D>
void Register(const char* form) {
    // The second lambda states its return type because it makes a unique_ptr to D, which must be
    // converted to one to QWidget.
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
    Register<frmGameInfo>("frmGameInfo");
    Register<frmNS4Comp>("frmNS4Comp");
    Register<frmLiveBroadcast>("frmLiveBroadcast");
    Register<frmTextAndSymbols>("frmTextAndSymbols");
    Register<frmCrossTable>("frmCrossTable");
    Register<frmGamelinkInfo>("frmGamelinkInfo");
}

#include "styleeditor/CssDialogs.h"

#include "main/MainDialogs.h"
#include "styleeditor/frmColor.h"

void RegisterCssDialogs() {
    RegisterMainDialog("frmColor", [](QWidget* owner) { frmColor::ShowModal(owner); });
}

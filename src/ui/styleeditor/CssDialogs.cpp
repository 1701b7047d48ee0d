#include "styleeditor/CssDialogs.h"

#include "main/MainDialogs.h"
#include "styleeditor/frmColor.h"
#include "styleeditor/frmCssBackground.h"
#include "styleeditor/frmCssBorder.h"
#include "styleeditor/frmCssFont.h"
#include "styleeditor/frmCssMarginPadding.h"
#include "styleeditor/frmCssText.h"
#include "common/Pickers.h"

namespace {

// Builds a property dialog loaded on the selected rule; nullptr when it could not load.
template <class Dialog>
std::unique_ptr<QWidget> MakeCssDialog(QWidget* owner) {
    auto dialog = std::make_unique<Dialog>(owner);
    if (!dialog->Loaded()) return nullptr;
    return dialog;
}

template <class Dialog>
void RegisterCssDialog(const char* form) {
    RegisterMainDialog(form, ShowCssDialog<Dialog>, MakeCssDialog<Dialog>);
}

}  // namespace

void RegisterCssDialogs() {
    RegisterMainDialog("frmColor", [](QWidget* owner) { frmColor::ShowModal(owner); }, MakeForm<frmColor>);
    RegisterCssDialog<frmCssFont>("frmCssFont");
    RegisterCssDialog<frmCssText>("frmCssText");
    RegisterCssDialog<frmCssMarginPadding>("frmCssMarginPadding");
    RegisterCssDialog<frmCssBorder>("frmCssBorder");
    RegisterCssDialog<frmCssBackground>("frmCssBackground");
    // The property dialogs open the colour dialog and the image picker without an owner.
    CssRuleDialog::showColorDialog = [] { frmColor::ShowModal(nullptr); };
    CssBackgroundEdit::showImagePicker = [] { ShowImagePicker(nullptr); };
}

#include "styleeditor/CssDialogs.h"

#include "main/MainDialogs.h"
#include "styleeditor/frmColor.h"
#include "styleeditor/frmCssBackground.h"
#include "styleeditor/frmCssBorder.h"
#include "styleeditor/frmCssFont.h"
#include "styleeditor/frmCssMarginPadding.h"
#include "styleeditor/frmCssText.h"
#include "stylelibrary/Pickers.h"

void RegisterCssDialogs() {
    RegisterMainDialog("frmColor", [](QWidget* owner) { frmColor::ShowModal(owner); });
    RegisterMainDialog("frmCssFont", ShowCssDialog<frmCssFont>);
    RegisterMainDialog("frmCssText", ShowCssDialog<frmCssText>);
    RegisterMainDialog("frmCssMarginPadding", ShowCssDialog<frmCssMarginPadding>);
    RegisterMainDialog("frmCssBorder", ShowCssDialog<frmCssBorder>);
    RegisterMainDialog("frmCssBackground", ShowCssDialog<frmCssBackground>);
    // The property dialogs open the colour dialog and the image picker without an owner.
    CssRuleDialog::showColorDialog = [] { frmColor::ShowModal(nullptr); };
    CssBackgroundEdit::showImagePicker = [] { ShowImagePicker(nullptr); };
}

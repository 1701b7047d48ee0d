#pragma once

class frmMain;

// The Styles and Css Format menus: saving and describing the active style,
// deleting styles, the I-frame stylesheet switch, copying library
// stylesheets, and the five CSS property dialogs for the selected rule.
class StyleCommands {
public:
    explicit StyleCommands(frmMain& main);

    void mnuStyleSave_Click();
    void mnuStyleSaveAs_Click();
    void mnuStyleDelete_Click();
    void mnuStyleEditDescription_Click();
    void mnuStyleUseIframeCss_Click();
    void mnuStyleCopyIframeCss_Click();
    void mnuStyleCopyCrosCss_Click();
    // Opens a CSS property dialog when a rule is selected.
    void FormatCommand(const char* form);

private:
    void FocusBack();
    frmMain& main_;
};

#pragma once

#include <functional>
#include <string>

class QWidget;

// The modal dialogs and windows that the main window's commands open, found
// by their form name ("frmNewStyle", "frmCssFont", "frmPgnEdit", ...). Each
// window's own code registers how it is shown, so the main window needs none
// of their headers; a form nobody registered yet is not opened.
using ShowDialogFn = std::function<void(QWidget* owner)>;

void RegisterMainDialog(const std::string& form, ShowDialogFn show);
void UnregisterMainDialog(const std::string& form);
// Shows the form modally with owner (nullptr: without an owner); false when
// no such form is registered.
bool ShowMainDialog(const std::string& form, QWidget* owner);

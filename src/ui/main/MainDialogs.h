#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QWidget;

// The modal dialogs and windows that the main window's commands open, found
// by their form name ("frmNewStyle", "frmCssFont", "frmPgnEdit", ...). Each
// window's own code registers how it is shown, so the main window needs none
// of their headers; a form nobody registered yet is not opened.
using ShowDialogFn = std::function<void(QWidget* owner)>;
// Builds the form as the show function would, loaded but neither shown nor
// executed, so the form can be looked at (the all-forms layout test walks
// every registered form through it). nullptr when it cannot be built now.
using MakeDialogFn = std::function<std::unique_ptr<QWidget>(QWidget* owner)>;

// Every form gives a factory too: the all-forms layout test fails for a form without one.
void RegisterMainDialog(const std::string& form, ShowDialogFn show, MakeDialogFn make = {});
void UnregisterMainDialog(const std::string& form);
// Shows the form modally with owner (nullptr: without an owner); false when
// no such form is registered.
bool ShowMainDialog(const std::string& form, QWidget* owner);

// The registered form names, in name order.
std::vector<std::string> MainDialogNames();
// The form built by its factory, not shown; nullptr when the factory cannot build it.
std::unique_ptr<QWidget> MakeMainDialog(const std::string& form, QWidget* owner);

// The usual factory: constructs Form with its owner.
template <class Form>
std::unique_ptr<QWidget> MakeForm(QWidget* owner) {
    return std::make_unique<Form>(owner);
}

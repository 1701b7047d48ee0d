#include "main/MainDialogs.h"

#include <map>

namespace {
std::map<std::string, ShowDialogFn>& Registry() {
    static std::map<std::string, ShowDialogFn> forms;
    return forms;
}
}  // namespace

void RegisterMainDialog(const std::string& form, ShowDialogFn show) { Registry()[form] = std::move(show); }

void UnregisterMainDialog(const std::string& form) { Registry().erase(form); }

bool ShowMainDialog(const std::string& form, QWidget* owner) {
    auto it = Registry().find(form);
    if (it == Registry().end() || !it->second) return false;
    ShowDialogFn show = it->second;   // the dialog may register others meanwhile
    show(owner);
    return true;
}

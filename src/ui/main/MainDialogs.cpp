/*
 * Keeps a table from form names to the functions that show or build a form. Windows register
 * themselves, and callers open them by name without knowing their classes.
 */
#include "main/MainDialogs.h"

#include <QWidget>

#include <map>

namespace {
struct Entry {
    ShowDialogFn show;
    MakeDialogFn make;
};

// Made at the first call, so forms can register during static initialisation whatever the order of
// the source files.
std::map<std::string, Entry>& Registry() {
    static std::map<std::string, Entry> forms;
    return forms;
}
}  // namespace

void RegisterMainDialog(const std::string& form, ShowDialogFn show, MakeDialogFn make) {
    // Registering a name again replaces both functions, so leaving out make drops an earlier
    // factory.
    Registry()[form] = {std::move(show), std::move(make)};
}

void UnregisterMainDialog(const std::string& form) { Registry().erase(form); }

bool ShowMainDialog(const std::string& form, QWidget* owner) {
    auto it = Registry().find(form);
    if (it == Registry().end() || !it->second.show) return false;
    ShowDialogFn show = it->second.show;   // the dialog may register others meanwhile
    show(owner);
    return true;
}

std::vector<std::string> MainDialogNames() {
    std::vector<std::string> names;
    for (const auto& entry : Registry()) names.push_back(entry.first);
    return names;
}

std::unique_ptr<QWidget> MakeMainDialog(const std::string& form, QWidget* owner) {
    auto it = Registry().find(form);
    if (it == Registry().end() || !it->second.make) return nullptr;
    MakeDialogFn make = it->second.make;
    return make(owner);
}

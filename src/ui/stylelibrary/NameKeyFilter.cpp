#include "NameKeyFilter.h"

#include "StyleNameRules.h"

namespace {

// The typed character as the rules see it: 8 for Backspace, 0 for a key
// that types nothing (it passes), -1 for a character outside the 8-bit range.
int TypedCode(const QKeyEvent& event) {
    if (event.key() == Qt::Key_Backspace) return StyleNameRules::Backspace;
    const QString text = event.text();
    if (text.isEmpty() || text.at(0).unicode() < 32 || text.at(0).unicode() == 127) return 0;
    return text.at(0).unicode() < 256 ? text.at(0).unicode() : -1;
}

}  // namespace

bool RefuseNameKey(const QKeyEvent& event, const QLineEdit& box) {
    const int code = TypedCode(event);
    if (code == 0) return false;
    const auto kept = box.text().size() - box.selectedText().size();
    return !StyleNameRules::AcceptsNameKey(static_cast<int>(kept), code);
}

bool RefuseDescriptionKey(const QKeyEvent& event) {
    const int code = TypedCode(event);
    return code > 0 && !StyleNameRules::AcceptsDescriptionKey(code);
}

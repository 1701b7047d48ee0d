/*
 * Holds the installed platform, which SetPlatform must supply before platform() is called, and
 * shortens message texts before the platform's own ShowMsgBox gets them.
 */
#include "platform/Platform.h"

#include "platform/MessageText.h"

#include <cctype>
#include <stdexcept>

namespace {
Platform* current = nullptr;
}

Platform& platform() {
    if (!current) throw std::logic_error("no platform installed");
    return *current;
}

void SetPlatform(Platform* p) { current = p; }

MsgResult Platform::MsgBox(const std::string& text, MsgButtons buttons, MsgIcon icon, const std::string& title,
                           int defaultButton) {
    return ShowMsgBox(ShownMessage(text), buttons, icon, title, defaultButton);
}

bool CaptionMatches(const std::string& a, const std::string& b, bool ignoreCase) {
    if (a.size() != b.size()) return false;
    if (!ignoreCase) return a == b;
    // The equal sizes checked above keep b[i] in range. The casts are needed because tolower is
    // undefined for negative values other than EOF.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

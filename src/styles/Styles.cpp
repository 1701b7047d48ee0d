#include "styles/Styles.h"

#include "core/Files.h"
#include "core/KdError.h"
#include "core/SharedState.h"
#include "core/Text.h"
#include "platform/Platform.h"
#include "styles/Layouts.h"
#include "styles/StyleFiles.h"

namespace {

const char* const kLineNames[] = {
#define KD_ROW(name, line) line,
    KD_STYLE_FIELDS(KD_ROW)
#undef KD_ROW
};

bool IsAlnumAt(const std::string& text, size_t pos) {
    return pos < text.size() && dhIsCharAlphanumeric(text.substr(pos, 1));
}

// True when an open layout has this key, letter case counting.
bool IsOpen(const std::string& key) {
    if (!cLayouts) return false;
    for (const Layout& layout : *cLayouts)
        if (layout.Key() == key) return true;
    return false;
}

}  // namespace

const char* Style::LineName(int field) { return kLineNames[field]; }

int Style::FindLine(const std::string& name) {
    for (int i = 0; i < kFieldCount; ++i)
        if (name == kLineNames[i]) return i;
    return -1;
}

Style& Styles::Add(const std::string& Key, const std::string& sKey) {
    auto style = std::make_unique<Style>();
    style->SetKey(Key);
    return Collection<Style>::Add(std::move(style), sKey);
}

void Styles::InitStyles() {
    try {
        ReadLayoutList();
    } catch (const std::exception& e) {
        ReportError(e.what(), "Procedure InitStyles, class Styles");
    }
    bAbort = false;
}

// Values go to the record last added. A value starts with a letter, a digit
// or "/" (an absolute path); any other start reads as an empty value.
void Styles::ReadLayoutList() {
    try {
        const std::string path = ResourcePath("layouts.lst");
        if (!FileCheck(path)) {
            platform().MsgBox("No layouts available. You must make a new one.", MsgButtons::OK,
                              MsgIcon::None, "No Layouts");
            bAbort = true;
            return;
        }
        std::string text;
        if (!LoadTextFile(path, text)) {
            bAbort = true;
            return;
        }
        const bool stylesOpen = cLayouts && cLayouts->Count() > 0;
        bool skipping = false;
        size_t p = 0;
        while (p + 1 < text.size()) {
            const size_t lf = text.find('\n', p + 1);
            if (lf == std::string::npos) break;
            const size_t eq = text.find('=', p);
            if (IsAlnumAt(text, p) && eq != std::string::npos) {
                const std::string name = text.substr(p, eq - p);
                std::string value;
                if (eq < lf && (IsAlnumAt(text, eq + 1) || text[eq + 1] == '/')) {
                    value = text.substr(eq + 1, lf - eq - 1);
                    if (!value.empty() && value.back() == '\r') value.pop_back();
                }
                if (name == "LayoutName") skipping = stylesOpen && IsOpen(value);
                if (!skipping) {
                    const int field = Style::FindLine(name);
                    if (field < 0) {
                        platform().MsgBox("Error in file Layouts.lst", MsgButtons::OK, MsgIcon::None,
                                          "Kordane");
                        return;
                    }
                    if (field == Style::kKey)
                        Add(value, value);
                    else
                        Item(Count()).SetValue(field, value);
                }
            }
            p = lf + 1;
        }
    } catch (const std::exception& e) {
        ReportError(e.what(), "An error occurred in procedure ReadLayoutList");
        bAbort = true;
    }
}

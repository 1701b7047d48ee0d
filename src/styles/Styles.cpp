#include "styles/Styles.h"

#include "core/Files.h"
#include "core/KdError.h"
#include "core/SharedState.h"
#include "core/Text.h"
#include "platform/Platform.h"
#include "styles/CatalogueText.h"
#include "styles/Layouts.h"
#include "styles/StyleFiles.h"

namespace {

const char* const kLineNames[] = {
#define KD_ROW(name, line) line,
    KD_STYLE_FIELDS(KD_ROW)
#undef KD_ROW
};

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
        const CatalogueText catalogue(std::move(text));
        const bool stylesOpen = cLayouts && cLayouts->Count() > 0;
        bool skipping = false;
        for (const CatalogueText::Line& line : catalogue.Lines()) {
            // A last line without its line end is not read.
            if (!line.complete || line.skipped) continue;
            // A line without "=" is no record line when another "=" follows
            // it somewhere; with none after it the line is passed over.
            if (!line.name && !catalogue.EqualsAfter(line.begin)) continue;
            const int field = line.name ? Style::FindLine(*line.name) : -1;
            if (field == Style::kKey) skipping = stylesOpen && IsOpen(line.value);
            if (skipping) continue;
            if (field < 0) {
                platform().MsgBox("Error in file Layouts.lst", MsgButtons::OK, MsgIcon::None,
                                  "Kordane");
                return;
            }
            if (field == Style::kKey)
                Add(line.value, line.value);
            else
                Item(Count()).SetValue(field, line.value);
        }
    } catch (const std::exception& e) {
        ReportError(e.what(), "An error occurred in procedure ReadLayoutList");
        bAbort = true;
    }
}

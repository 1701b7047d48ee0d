#include "styles/Styles.h"

#include "core/Files.h"
#include "core/KdError.h"
#include "core/SharedState.h"
#include "core/Text.h"
#include "platform/MessageText.h"
#include "platform/Platform.h"
#include "styles/CatalogueText.h"
#include "styles/Layouts.h"
#include "styles/StyleFiles.h"

#include <algorithm>
#include <array>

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

// Follows the record being read: a record that misses any of its lines (a
// catalogue cut short, or cut inside a record) is named and taken out again,
// so that no style is offered with values and paths it never had. The file
// itself stays as it is until a style is saved.
class RecordCheck {
public:
    explicit RecordCheck(Styles& styles) : styles_(styles) {}

    void Start(const Style& style) {
        reading_ = true;
        key_ = style.Key();
        met_.fill(false);
    }
    void Met(int field) {
        if (reading_ && field >= 0) met_[field] = true;
    }
    void Finish() {
        if (!reading_) return;
        reading_ = false;
        if (std::all_of(met_.begin(), met_.end(), [](bool met) { return met; })) return;
        // Records are only added while reading: the last one is this one.
        styles_.Remove(styles_.Count());
        platform().MsgBox("Error in file Layouts.lst\r\nThe record of the style " + Quoted(key_) +
                              " is incomplete. The style is not offered.",
                          MsgButtons::OK, MsgIcon::None, "Kordane");
    }

private:
    Styles& styles_;
    bool reading_ = false;
    std::string key_;
    std::array<bool, Style::kFieldCount> met_{};
};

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
        RecordCheck record(*this);
        for (const CatalogueText::Line& line : catalogue.Lines()) {
            if (line.skipped) continue;
            // A last line without its line end is not read; a record line
            // name on it still counts as there, its value as empty.
            if (!line.complete) {
                if (!skipping && line.name) record.Met(Style::FindLine(*line.name));
                continue;
            }
            // A line without "=" is no record line when another "=" follows
            // it somewhere; with none after it the line is passed over.
            if (!line.name && !catalogue.EqualsAfter(line.begin)) continue;
            const int field = line.name ? Style::FindLine(*line.name) : -1;
            if (field == Style::kKey) {
                if (!skipping) record.Finish();
                skipping = stylesOpen && IsOpen(line.value);
            }
            if (skipping) continue;
            if (field < 0) {
                platform().MsgBox("Error in file Layouts.lst", MsgButtons::OK, MsgIcon::None,
                                  "Kordane");
                record.Finish();
                return;
            }
            if (field == Style::kKey)
                record.Start(Add(line.value, line.value));
            else
                Item(Count()).SetValue(field, line.value);
            record.Met(field);
        }
        if (!skipping) record.Finish();
    } catch (const std::exception& e) {
        ReportError(e.what(), "An error occurred in procedure ReadLayoutList");
        bAbort = true;
    }
}

#include "css/CssBlock.h"

#include "core/Colors.h"
#include "core/KdError.h"
#include "core/SharedState.h"
#include "css/StyleSheet.h"
#include "styles/Layouts.h"

namespace {

// Red, green and blue from the last six characters of the colour's "#" form.
void SplitColor(const std::string& text, int& red, int& green, int& blue) {
    const std::string hex = ColorImportConvert(text);
    const std::string six = hex.size() > 6 ? hex.substr(hex.size() - 6) : hex;
    auto pair = [&six](size_t at) { return at < six.size() ? six.substr(at, 2) : std::string(); };
    red = HexPairToByte(pair(0));
    green = HexPairToByte(pair(2));
    blue = HexPairToByte(pair(4));
}

}  // namespace

CssBlock::CssBlock() : classDebugID_(NextClassID()) {}

void CssBlock::SetPathBackgroundImage(const std::string& path) {
    pathBackgroundImage_ = path;
    SetChanged(true);
}

void CssBlock::SetChanged(bool changed) {
    changed_ = changed;
    if (!changed) return;
    CssSheet* sheet = nullptr;
    if (classParent_ == StyleSheet::kOwnerTag)
        sheet = CssSheet::CurrentLayout().StyleSheet();
    else if (classParent_ == CrossStyle::kOwnerTag)
        sheet = CssSheet::CurrentLayout().CrossStyle();
    else if (classParent_ == Iframe::kOwnerTag)
        sheet = CssSheet::CurrentLayout().Iframe();
    else
        return;
    // A current layout without a sheet of this kind (one being read before
    // it is attached) has nothing to mark.
    if (sheet) sheet->SetChanged(true);
}

void CssBlock::SetUnknown(int slot, const std::string& declaration) {
    if (slot < 1 || slot > 3) throw KdError("Subscript out of range");
    unknown_[slot - 1] = declaration;
    SetChanged(true);
}

const std::string& CssBlock::Unknown(int slot) const {
    if (slot < 1 || slot > 3) throw KdError("Subscript out of range");
    return unknown_[slot - 1];
}

void CssBlock::SetProperty(CssProperty property, const std::string& value) {
    texts_[static_cast<size_t>(property)] = value;
    if (!value.empty()) {
        if (property == CssProperty::Color) SplitColor(value, colorRr_, colorRg_, colorRb_);
        if (property == CssProperty::BackgroundColor)
            SplitColor(value, bgColorRr_, bgColorRg_, bgColorRb_);
    }
    SetChanged(true);
}

const std::string& CssBlock::Property(CssProperty property) const {
    return texts_[static_cast<size_t>(property)];
}

void CssBlock::SetFontFamily(std::optional<FontList> fonts) {
    fontFamily_ = std::move(fonts);
    SetChanged(true);
}

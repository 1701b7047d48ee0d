#include "css/CssProperty.h"

#include "core/Collection.h"
#include "core/Text.h"

const std::array<CssPropertyInfo, kCssTextPropertyCount>& CssTextProperties() {
    static const std::array<CssPropertyInfo, kCssTextPropertyCount> table = {{
#define KD_CSS_INFO(member, name) {CssProperty::member, #member, name},
        KD_CSS_TEXT_PROPERTIES(KD_CSS_INFO)
#undef KD_CSS_INFO
    }};
    return table;
}

const CssPropertyInfo& CssPropertyInfoOf(CssProperty property) {
    return CssTextProperties()[static_cast<size_t>(property)];
}

std::optional<CssProperty> FindCssProperty(std::string_view cssName) {
    const std::string name(cssName);
    for (const CssPropertyInfo& info : CssTextProperties())
        if (SameText(info.cssName, name)) return info.property;
    return std::nullopt;
}

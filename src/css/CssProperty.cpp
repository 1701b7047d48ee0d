/*
 * Builds the table of text properties once from the KD_CSS_TEXT_PROPERTIES list and finds its
 * entries by enum value or by CSS name.
 */
#include "css/CssProperty.h"

#include "css/CssLexer.h"

#include <unordered_map>

const std::array<CssPropertyInfo, kCssTextPropertyCount>& CssTextProperties() {
    static const std::array<CssPropertyInfo, kCssTextPropertyCount> table = {{
#define KD_CSS_INFO(member, name) {CssProperty::member, #member, name},
        KD_CSS_TEXT_PROPERTIES(KD_CSS_INFO)
#undef KD_CSS_INFO
    }};
    return table;
}

const CssPropertyInfo& CssPropertyInfoOf(CssProperty property) {
    // The enum value is the index, so the enumerators must count from 0 in table order.
    return CssTextProperties()[static_cast<size_t>(property)];
}

std::optional<CssProperty> FindCssProperty(std::string_view cssName) {
    static const std::unordered_map<std::string, CssProperty> byName = [] {
        std::unordered_map<std::string, CssProperty> names;
        for (const CssPropertyInfo& info : CssTextProperties()) names.emplace(info.cssName, info.property);
        return names;
    }();
    // Only the argument is lowered, so a table name must be in lower case to be found.
    const auto found = byName.find(csslex::AsciiLower(cssName));
    if (found == byName.end()) return std::nullopt;
    return found->second;
}

/*
 * Refuses a new selector name that contains a space, could break the written CSS, or is already in
 * use; the first failing test supplies the message.
 */
#include "styleeditor/rules/SelectorName.h"

#include "styleeditor/rules/SelectorTree.h"

namespace {

bool BreaksCss(const std::string& name) {
    if (name.find("/*") != std::string::npos) return true;
    // Unsigned, so that bytes of 0x80 and above, as in UTF-8 letters, are not negative and
    // mistaken for control characters.
    for (unsigned char c : name)
        if (c == '{' || c == '}' || c == ';' || c < 0x20 || c == 0x7f) return true;
    return false;
}

}  // namespace

std::optional<SelectorNameRefusal> CheckSelectorName(const std::string& name,
                                                     const std::vector<std::string>& existingKeys) {
    // An empty name is not refused here; AskSelectorName handles it beforehand.
    if (name.find(' ') != std::string::npos)
        return SelectorNameRefusal{"Space not allowed in selector name", "Space Not Allowed"};
    if (BreaksCss(name))
        return SelectorNameRefusal{
            "The characters { } ; /* and control characters are not allowed in selector name",
            "Character Not Allowed"};
    if (ContainsSelector(existingKeys, name))
        return SelectorNameRefusal{"There's already a selector with the name " + name, "Name In Use"};
    return std::nullopt;
}

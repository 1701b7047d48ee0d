#include "core/Fonts.h"

#include "platform/Platform.h"

#include <algorithm>
#include <cctype>
#include <unordered_set>

void LoadFontNames(std::vector<std::string>& list) {
    list.clear();
    // The list offers families: a family reported more than once is listed once.
    std::unordered_set<std::string> seen;
    for (std::string& name : platform().FontFamilies())
        if (seen.insert(name).second) list.push_back(std::move(name));
    // Alphabetical as a sorted list box shows it: letter case does not count first.
    std::stable_sort(list.begin(), list.end(), [](const std::string& a, const std::string& b) {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
        });
    });
}

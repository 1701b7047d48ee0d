// Relative links between paths and the small conversions beside them. The
// input is two paths separated by a line feed.
#include "FuzzPlatform.h"

#include "core/Urls.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    UseFuzzPlatform();
    const std::string text = FuzzText(data, size);
    const size_t split = text.find('\n');
    const std::string from = text.substr(0, split);
    const std::string to = split == std::string::npos ? std::string() : text.substr(split + 1);

    const std::string relative = ReturnRelUrl(from, to);
    FUZZ_CHECK(relative.size() <= 3 * from.size() + to.size() + 3);
    MakeUrl(from, to);
    const std::string unit = GetCssUnit(text);
    FUZZ_CHECK(unit.size() <= text.size());
    FUZZ_CHECK(OnOffToInt(text) == (text.size() == 2 ? 1 : 0));
    return 0;
}

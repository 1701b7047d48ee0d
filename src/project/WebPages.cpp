#include "project/WebPages.h"

#include <cstdlib>

WebPage& WebPages::Add(const std::string& Key, const std::string& sKey) {
    WebPage& page = Collection<WebPage>::Add(std::make_unique<WebPage>(), sKey);
    page.SetKey(Key);
    return page;
}

std::string WebPages::NextKey() const {
    int number = 0;
    if (Count() > 0) {
        const std::string& last = Item(Count()).Key();
        size_t blank = last.rfind(' ');
        number = std::atoi(last.c_str() + (blank == std::string::npos ? 0 : blank + 1));
    }
    return "WebPage " + std::to_string(number + 1);
}

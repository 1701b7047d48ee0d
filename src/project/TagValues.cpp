#include "project/TagValues.h"

#include "core/KdError.h"

#include <limits>

void TagValues::push_back(std::string_view value) {
    if (value.size() > std::numeric_limits<uint32_t>::max() - text_.size())
        throw KdError("The tag values of the pgn file pass 4 GB");
    text_.append(value);
    ends_.push_back(static_cast<uint32_t>(text_.size()));
}

void TagValues::resize(size_t n) {
    if (n < ends_.size()) text_.resize(n == 0 ? 0 : ends_[n - 1]);
    ends_.resize(n, static_cast<uint32_t>(text_.size()));
}

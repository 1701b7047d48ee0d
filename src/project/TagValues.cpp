#include "project/TagValues.h"

#include "core/KdError.h"

void TagValues::TooLarge() { throw KdError("The tag values of the pgn file pass 4 GB"); }

void TagValues::resize(size_t n) {
    if (n < ends_.size()) text_.resize(n == 0 ? 0 : ends_[n - 1]);
    ends_.resize(n, static_cast<uint32_t>(text_.size()));
}

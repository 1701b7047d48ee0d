#pragma once

#include "common/EditedBytes.h"

#include <cstddef>
#include <vector>

// Where a text has changed since it was last taken as it stands: the text
// area reports each change (where, how many characters went, how many came)
// and this joins them into stretches that lie apart, so that a save knows
// which parts of the text are as they were. Plain C++, for the fuzz target.
class TextChanges {
public:
    // A stretch of the text now that replaced was characters of the text as
    // it stood; between two stretches the text is as it stood.
    struct Change {
        size_t at;    // in the text now
        size_t was;   // length in the text as it stood
        size_t now;   // length in the text now
    };

    // The text of length characters, as it stands, has no changes.
    void Clear(size_t length);
    // removed characters from at were replaced by others, after which the
    // text is lengthNow long. A report that reaches past the text is cut
    // at its end.
    void Record(size_t at, size_t removed, size_t lengthNow);

    size_t Length() const { return length_; }
    const std::vector<Change>& Changes() const { return changes_; }

    // Each change as a stretch of the text as it stood and what stands there
    // now, which textNow(at, length) gives.
    template <class TextNow>
    std::vector<EditedBytes::Change> Edits(TextNow textNow) const {
        std::vector<EditedBytes::Change> edits;
        size_t grown = 0, shrunk = 0;   // by the changes before
        for (const Change& c : changes_) {
            const size_t from = c.at + shrunk - grown;
            edits.push_back({from, from + c.was, textNow(c.at, c.now)});
            grown += c.now;
            shrunk += c.was;
        }
        return edits;
    }

private:
    size_t length_ = 0;
    std::vector<Change> changes_;   // in order, apart
};

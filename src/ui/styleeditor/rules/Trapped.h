#pragma once

#include "core/KdError.h"

#include <exception>

// Runs body; a failure shows the error box with the sentence and ends the
// body there. What was done before the failure stays done.
template <class Body>
void Trapped(const char* sentence, Body body) {
    try {
        body();
    } catch (const std::exception& e) {
        ReportError(e.what(), sentence);
    }
}

#pragma once

#include <string>

// What File > Path to Vantrel makes of the chosen file.
struct VantrelPathOutcome {
    bool takePath = false;          // the answer becomes sPathVantrel
    int enableNewWebPage = -1;      // 1 enable, 0 disable, -1 leave as it is
    std::string boxText, boxTitle;  // empty: no box (the box has the critical icon)
};

// answer: the chosen path, "" when cancelled; current: sPathVantrel before.
// The converter is an executable file; any other file is refused.
VantrelPathOutcome JudgeVantrelPath(const std::string& answer, const std::string& current,
                                    bool fileExists, bool executable);

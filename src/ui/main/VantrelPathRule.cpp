/*
 * Judges a chosen Vantrel path from the facts passed in, touching neither files nor shared state,
 * and leaves acting on the outcome to the caller.
 */
#include "main/VantrelPathRule.h"

VantrelPathOutcome JudgeVantrelPath(const std::string& answer, const std::string& current, bool fileExists,
                                    bool executable) {
    VantrelPathOutcome out;
    bool none = answer.empty() || !fileExists;
    if (none) {
        // A path already known softens a miss: a cancel then changes nothing, and a missing file
        // shows no box and keeps new pages enabled.
        if (current.empty()) {
            out.enableNewWebPage = 0;
            out.boxText = "Kordane must know the path to Vantrel.";
            out.boxTitle = "Mandatory";
        } else if (!answer.empty()) {
            out.enableNewWebPage = 1;
        }
        return out;
    }
    if (executable) {
        out.takePath = true;
        out.enableNewWebPage = 1;
        return out;
    }
    if (current.empty()) {
        out.enableNewWebPage = 0;
        out.boxText = answer + " is not the Vantrel executable program. Kordane must know the path to Vantrel.";
        out.boxTitle = "Please Retry";
    } else {
        out.boxText = answer + " is not the Vantrel executable program.";
        out.boxTitle = "Not A Program";
    }
    return out;
}

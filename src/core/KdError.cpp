/*
 * Joins the two texts and shows them in the platform's message box.
 */
#include "core/KdError.h"

#include "platform/Platform.h"

void ReportError(const std::string& description, const std::string& sentence) {
    platform().MsgBox(description + "\r\n" + sentence, MsgButtons::OK, MsgIcon::Critical, "Error");
}

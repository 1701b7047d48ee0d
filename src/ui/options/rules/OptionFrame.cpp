/*
 * Resolves the shared indexes lal, lActivePage and lActivePgn to the objects the option dialogs
 * work on, and reads their number boxes. The indexes are looked up afresh on every call. A living
 * PartnerPageStep therefore redirects these lookups to the other page of a magazine pair.
 */
#include "options/rules/OptionFrame.h"

#include "core/KdError.h"
#include "core/SharedState.h"
#include "core/Text.h"
#include "project/PgnFiles.h"
#include "project/WebPages.h"
#include "styles/Layouts.h"

#include <climits>

Layout& OptionLayout() {
    if (!cLayouts) throw KdError("Object variable or With block variable not set");
    return cLayouts->Item(lal);
}

WebPage& OptionProject() {
    if (!cWebPages) throw KdError("Object variable or With block variable not set");
    return cWebPages->Item(lActivePage);
}

Pgn& OptionPgnSource() {
    WebPage* page = &OptionProject();
    if (SameText(OptionLayout().Ini2().HtmlType(), "magviewer")) page = &cWebPages->Item(lActivePage - 1);
    if (!page->PgnFiles()) throw KdError("The project has no pgn files");
    return page->PgnFiles()->Item(lActivePgn);
}

std::string DigitsOnly(std::string_view text) {
    std::string digits;
    for (char c : text)
        if (c >= '0' && c <= '9') digits += c;
    return digits;
}

int NumberBoxValue(std::string_view text) {
    long long value = 0;
    for (char c : text) {
        // Reading stops at the first other character: "12a3" gives 12 here, but 123 after
        // DigitsOnly.
        if (c < '0' || c > '9') break;
        value = value * 10 + (c - '0');
        // Testing after each digit keeps value well within long long, however long the text is.
        if (value > INT_MAX) return INT_MAX;
    }
    return int(value);
}

PartnerPageStep::PartnerPageStep(int step) : layout_(lal), page_(lActivePage) {
    if (!cLayouts || !cWebPages) throw KdError("Object variable or With block variable not set");
    const int layout = lal + step, page = lActivePage + step;
    // Both indexes are checked before either global changes, because a constructor that throws
    // gets no destructor call to restore them.
    if (layout < 1 || layout > cLayouts->Count() || page < 1 || page > cWebPages->Count())
        throw KdError("Subscript out of range");
    lal = layout;
    lActivePage = page;
}

PartnerPageStep::~PartnerPageStep() {
    lal = layout_;
    lActivePage = page_;
}

/*
 * Adds and removes the rules of a stylesheet and fills it while a file is read. Both filling steps
 * go through Add, which gives a rule its selector, key and owner tag; the default selectors come
 * first, then those of the file that are still lacking. An exception in either step is reported
 * and sets bAbortCss_, which stops the reading.
 */
#include "css/CssSheet.h"

#include "core/KdError.h"
#include "core/SharedState.h"
#include "css/CssLexer.h"
#include "css/SheetOwner.h"
#include "core/Text.h"

#include <exception>
#include <memory>

CssBlock& CssSheet::Add(const std::string& Key, const std::string& sKey) {
    if (sKey.empty()) throw KdError("A rule cannot be added without a selector.");
    auto rule = std::make_unique<CssBlock>();
    rule->SetKey(Key);
    CssBlock& added = Collection<CssBlock, SelectorKeys>::Add(std::move(rule), sKey);
    added.SetClassParent(ownerTag_);
    return added;
}

void CssSheet::Remove(int index) {
    // Taken before the removal, since afterwards this index no longer leads to the rule.
    const std::string key = SelectorKey(Item(index).Key());
    Collection<CssBlock, SelectorKeys>::Remove(index);
    std::erase_if(repeatsKeptApart_, [&key](const std::pair<size_t, std::string>& repeat) {
        const std::string_view text = repeat.second;
        // A repeat is stored as selector, space and definition: "p {top:0}" is cut at its brace
        // and trimmed to "p".
        return SelectorKey(csslex::Trim(text.substr(0, csslex::FindOutside(text, '{')))) == key;
    });
    // Otherwise a later rule with this selector would inherit the old place.
    openPlaces_.erase(key);
}

void CssSheet::Remove(const std::string& key) {
    const int position = IndexOf(key);
    if (position == 0) throw KdError("Invalid procedure call or argument");
    Remove(position);
}

void CssSheet::SetChanged(bool changed) {
    changed_ = changed;
    if (changed) CurrentSheetOwner().MarkCurrentStyleChanged();
}

void CssSheet::AddDefaultClasses() {
    try {
        if (!defaultSelectors_) throw KdError("The stylesheet has no default selectors.");
        for (const std::string& selector : *defaultSelectors_) Add(selector, selector);
    } catch (const std::exception& e) {
        ReportError(e.what(), "Unexpected error in procedure AddDefaultClasses.");
        // Rules added before the failure stay in the sheet.
        defaultSelectors_.reset();
        bAbortCss_ = true;
    }
}

void CssSheet::AddMissingSelectors() {
    try {
        for (const std::string& selector : selectors_)
            if (!Contains(selector)) Add(selector, selector);
    } catch (const std::exception& e) {
        ReportError(e.what(),
                    "Error adding Css selectors that are not Vantrel "
                    "default selectors. Procedure AddMissingSelectors");
        bAbortCss_ = true;
    }
}

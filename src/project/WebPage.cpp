/*
 * Carries the parts of a project that need the full style, magazine and PGN types. The output
 * folders live twice, in the project and in its style: reading prefers the style, writing updates
 * both.
 */
#include "project/WebPage.h"

#include "core/SharedState.h"
#include "platform/Platform.h"
#include "project/PgnFiles.h"
#include "project/ProjectDialogs.h"
#include "styles/Layout.h"
#include "styles/Magazine.h"

#include <filesystem>

WebPage::WebPage() : magazine_(std::make_unique<::Magazine>()), classDebugID_(NextClassID()) {}

WebPage::~WebPage() {
    // The backup copy of a magazine's template goes with the project; a copy
    // already gone is no fault.
    try {
        // Read the backup's path before magazine_ is reset below, as the magazine holds it.
        if (magazine_ && !magazine_->OrigBackup().empty()) {
            std::error_code ec;
            std::filesystem::remove(magazine_->OrigBackup(), ec);
        }
    } catch (...) {
    }
    try {
        magazine_.reset();
    } catch (...) {
    }
}

// Both flags may be false, as at the start, but these two setters never leave both true.
void WebPage::SetChanged(bool changed) {
    changed_ = changed;
    if (changed) saved_ = false;
}

void WebPage::SetSaved(bool saved) {
    saved_ = saved;
    if (saved) changed_ = false;
}

void WebPage::SetCrossLinkTable(bool v) {
    crossLinkTable_ = v;
    projectDialogs().UpdateMenu();
}

std::string WebPage::PathWebCss() const { return layout_ ? layout_->PathWebCss() : pathWebCss_; }

// The project's own copy is what the getter returns whenever no style is set.
void WebPage::SetPathWebCss(const std::string& v) {
    pathWebCss_ = v;
    if (layout_ && layout_->PathWebCss() != v) layout_->SetPathWebCss(v);
}

std::string WebPage::PathHtml() const { return layout_ ? layout_->PathHtml() : pathHtml_; }

void WebPage::SetPathHtml(const std::string& v) {
    pathHtml_ = v;
    if (layout_ && layout_->PathHtml() != v) layout_->SetPathHtml(v);
}

void WebPage::SetPgnFiles(std::unique_ptr<::PgnFiles> v) { pgnFiles_ = std::move(v); }

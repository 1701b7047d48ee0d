#include "styles/Layout.h"

#include "core/SharedState.h"
#include "css/StyleSheet.h"
#include "project/WebPages.h"

Layout::Layout() = default;
Layout::~Layout() = default;

void Layout::SetStyleSheet(std::unique_ptr<::StyleSheet> sheet) { styleSheet_ = std::move(sheet); }
void Layout::SetCrossStyle(std::unique_ptr<::CrossStyle> sheet) { crossStyle_ = std::move(sheet); }
void Layout::SetIframe(std::unique_ptr<::Iframe> sheet) { iframe_ = std::move(sheet); }

void Layout::SetChanged(bool changed) {
    changed_ = changed;
    if (changed && cWebPages) cWebPages->Item(lActivePage).SetChanged(true);
}

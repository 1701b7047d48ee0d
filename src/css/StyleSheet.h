#pragma once

#include "css/CssSheet.h"

// The page stylesheet of a style. Its default rules follow the page kind of
// the current layout when it is read.
class StyleSheet : public CssSheet {
public:
    static constexpr const char* kOwnerTag = "stylesheet";
    StyleSheet() : CssSheet(kOwnerTag) {}

    void CreateDefaultSelectorsCol() override;
    // The number of default selectors less 10; 0 until the sheet is read.
    int DefaultSelNumber() const { return defaultSelNumber_; }

private:
    int defaultSelNumber_ = 0;
};

// The stylesheet of a crosstable page.
class CrossStyle : public CssSheet {
public:
    static constexpr const char* kOwnerTag = "crossstyle";
    CrossStyle() : CssSheet(kOwnerTag) {}
    void CreateDefaultSelectorsCol() override;
};

// The stylesheet of the page that a page shows in its I-frame.
class Iframe : public CssSheet {
public:
    static constexpr const char* kOwnerTag = "iframe";
    Iframe() : CssSheet(kOwnerTag) {}
    void CreateDefaultSelectorsCol() override;
};

#pragma once

#include "core/Collection.h"

#include <string>

// One record of the style catalogue.
class Style {
public:
    const std::string& Key() const { return key_; }
    void SetKey(const std::string& key) { key_ = key; }

private:
    std::string key_;
};

// The style catalogue, read from Resource/layouts.lst.
class Styles : public Collection<Style> {
public:
    void InitStyles();
};

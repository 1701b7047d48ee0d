#pragma once

// Placeholder until the stylesheet model lands.
class StyleSheet {
public:
    virtual ~StyleSheet() = default;
};
class CrossStyle : public StyleSheet {};
class Iframe : public StyleSheet {};

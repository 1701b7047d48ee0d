#pragma once

#include "styles/Ini2.h"

#include <memory>
#include <string>

class StyleSheet;
class CrossStyle;
class Iframe;

// An open style: the settings and stylesheets of one web page project.
class Layout {
public:
    Layout();
    ~Layout();

    const std::string& Key() const { return key_; }
    void SetKey(const std::string& key) { key_ = key; }
    const std::string& CaptionName() const { return captionName_; }
    void SetCaptionName(const std::string& caption) { captionName_ = caption; }
    const std::string& PathHtml() const { return pathHtml_; }
    void SetPathHtml(const std::string& path) { pathHtml_ = path; }

    ::StyleSheet* StyleSheet() const { return styleSheet_.get(); }
    ::CrossStyle* CrossStyle() const { return crossStyle_.get(); }
    ::Iframe* Iframe() const { return iframe_.get(); }
    void SetStyleSheet(std::unique_ptr<::StyleSheet> sheet);
    void SetCrossStyle(std::unique_ptr<::CrossStyle> sheet);
    void SetIframe(std::unique_ptr<::Iframe> sheet);

    ::Ini2& Ini2() { return ini2_; }

    bool Changed() const { return changed_; }
    // True also marks the current web page project changed.
    void SetChanged(bool changed);

private:
    std::string key_;
    std::string captionName_;
    std::string pathHtml_;
    std::unique_ptr<::StyleSheet> styleSheet_;
    std::unique_ptr<::CrossStyle> crossStyle_;
    std::unique_ptr<::Iframe> iframe_;
    ::Ini2 ini2_;
    bool changed_ = false;
};

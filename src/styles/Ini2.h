#pragma once

#include <string>

// The converter's keyword settings of one style.
class Ini2 {
public:
    const std::string& HtmlType() const { return htmlType_; }
    void SetHtmlType(const std::string& value) { htmlType_ = value; }

private:
    std::string htmlType_;
};

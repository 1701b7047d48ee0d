#pragma once

#include <string>

// What the menu rules may change on the main window: menu items by object
// name, toolbar buttons by their 1-based position.
class MenuTarget {
public:
    virtual ~MenuTarget() = default;
    virtual void SetItemVisible(const std::string& name, bool visible) = 0;
    virtual void SetItemEnabled(const std::string& name, bool enabled) = 0;
    virtual void SetItemChecked(const std::string& name, bool checked) = 0;
    virtual bool ItemChecked(const std::string& name) const = 0;
    virtual void SetButtonVisible(int position, bool visible) = 0;
    virtual void SetButtonTooltip(int position, const std::string& tooltip) = 0;
};

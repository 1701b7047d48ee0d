#pragma once

#include <string>

// An open web page project.
class WebPage {
public:
    bool Changed() const { return changed_; }
    // True also clears Saved.
    void SetChanged(bool changed) {
        changed_ = changed;
        if (changed) saved_ = false;
    }
    bool Saved() const { return saved_; }
    void SetSaved(bool saved) { saved_ = saved; }

private:
    bool changed_ = false;
    bool saved_ = false;
};

#pragma once

#include <string>

// The text area that the input dialog's search mode searches, as the dialog
// sees it. Positions count characters of the plain text from 0.
class SearchedEditor {
public:
    virtual ~SearchedEditor() = default;
    virtual int TextLength() const = 0;
    virtual int SelStart() const = 0;
    // Searches from position from, without regard to case; selects the hit
    // and returns its position, or -1.
    virtual int FindText(const std::string& what, int from) = 0;
    virtual void Select(int start, int length) = 0;
    // Keeps the selection shown while the dialog has the focus.
    virtual void ShowSelectionAlways() = 0;
    virtual void TakeFocus() = 0;
};

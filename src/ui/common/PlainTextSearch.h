#pragma once

#include "common/TextSearch.h"

class PlainTextArea;

// An editor's text area as the input dialog's search mode searches it.
class PlainTextSearch : public SearchedEditor {
public:
    explicit PlainTextSearch(PlainTextArea& area) : area_(area) {}
    int TextLength() const override;
    int SelStart() const override;
    int FindText(const std::string& what, int from) override;
    void Select(int start, int length) override;
    void ShowSelectionAlways() override;
    void TakeFocus() override;

private:
    PlainTextArea& area_;
};

#include "common/PlainTextSearch.h"

#include "common/PlainTextArea.h"
#include "platform/QtPlatform.h"

int PlainTextSearch::TextLength() const { return int(area_.PlainText().size()); }
int PlainTextSearch::SelStart() const { return area_.SelStart(); }
int PlainTextSearch::FindText(const std::string& what, int from) { return area_.FindText(ToQt(what), from); }
void PlainTextSearch::Select(int start, int length) { area_.Select(start, length); }

// A plain text area keeps its selection drawn without the focus already.
void PlainTextSearch::ShowSelectionAlways() {}

void PlainTextSearch::TakeFocus() {
    area_.activateWindow();
    area_.setFocus();
}

/*
 * Ties one template editor window to its magazine project and passes the template text between the
 * two. Every call looks the project up again through the window's tag, so no pointer or position
 * is kept between calls. Load and Restore copy the magazine's OrigText to the caller and then
 * empty it. The changed mark set by TextChanged is what makes QuerySave ask.
 */
#include "template/rules/TemplateEditorRules.h"

#include "core/DialogChannels.h"
#include "core/KdError.h"
#include "core/SharedState.h"
#include "platform/Platform.h"
#include "project/WebPages.h"
#include "styles/Magazine.h"

namespace {

// Positions count from 1, which leaves 0 free to mean that there is no project list or no such
// key.
int PageOfKey(const std::string& key) {
    if (!cWebPages) return 0;
    for (int i = 1; i <= cWebPages->Count(); ++i)
        if (cWebPages->Item(i).Key() == key) return i;
    return 0;
}

}  // namespace

WebPage& TemplateEditorRules::Page() const {
    if (!cWebPages) throw KdError("Object variable or With block variable not set");
    const int own = PageOfKey(tag_);
    return cWebPages->Item(own > 0 ? own : lActivePage);
}

Magazine& TemplateEditorRules::OwnMagazine() const { return Page().Magazine(); }

std::string TemplateEditorRules::Load(std::string& bytes) {
    Magazine& magazine = OwnMagazine();
    bytes = magazine.OrigText();
    magazine.SetOrigText(std::string());
    return magazine.HtmlTemplateName();
}

bool TemplateEditorRules::Activate() {
    const int own = PageOfKey(tag_);
    // Page() would fall back to the active project here and hide that the window's own project is
    // gone.
    if (own == 0) return false;
    lActivePage = own;
    lal = own;
    return true;
}

void TemplateEditorRules::TextChanged() { OwnMagazine().SetHtmChanged(true); }

void TemplateEditorRules::Saved(bool written) {
    if (written) OwnMagazine().SetHtmSaved(true);
}

bool TemplateEditorRules::Restore(std::string& bytes) {
    Magazine& magazine = OwnMagazine();
    if (!magazine.RestoreOriginal()) return false;
    bytes = magazine.OrigText();
    magazine.SetOrigText(std::string());
    return true;
}

bool TemplateEditorRules::QuerySave(const std::function<bool()>& save) {
    Magazine& magazine = OwnMagazine();
    if (!magazine.HtmChanged()) return true;
    MsgResult answer = platform().MsgBox("Save changes to " + magazine.HtmlTemplateName() + "?",
                                         MsgButtons::YesNoCancel, MsgIcon::Question, "Kordane");
    if (answer == MsgResult::Cancel) return false;
    if (answer == MsgResult::Yes) return save();
    // The dropped text no longer counts as a change, so a second query does not ask again.
    magazine.SetHtmChanged(false);
    return true;
}

void TemplateEditorRules::FindBegin() {
    SetDialogChannels({.mode = "Find", .result = "html", .text = "Find", .prompt = "Find what:", .defaultText = search_});
}

void TemplateEditorRules::FindEnd() {
    // A cancelled dialog keeps the earlier search text, which FindBegin offers again.
    if (sInputText != "Cancel") search_ = sInputText;
    ClearDialogChannels();
}

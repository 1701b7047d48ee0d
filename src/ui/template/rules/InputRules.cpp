/*
 * Runs the input dialog in its four modes, with shared strings as the way in and out. Open must
 * come first: it reads the mode from sDialogMode and the texts from the sInput strings, and fixes
 * mode_ and editor_ for the calls that follow. Ok and Cancel then write their answers into the
 * same strings, so the request is overwritten by the reply. In the search mode Ok moves from hit
 * to hit and the dialog stays open until Cancel ends the search.
 */
#include "template/rules/InputRules.h"

#include "core/KdError.h"
#include "core/SharedState.h"
#include "common/NumberAnswers.h"
#include "platform/Platform.h"
#include "project/Countries.h"
#include "project/Titles.h"

namespace {

const char kNoEditor[] = "Object variable or With block variable not set";

// The match is exact, and any other text, the empty one included, means the plain mode.
InputMode ModeOf(const std::string& mode) {
    if (mode == "Find") return InputMode::Find;
    if (mode == "anno") return InputMode::Annotator;
    if (mode == "startply") return InputMode::StartPly;
    return InputMode::Plain;
}

}  // namespace

std::optional<int> InputRules::lastHit_;

std::string& InputRules::RememberedSearch() {
    static std::string text;
    return text;
}

void InputRules::ResetSearch() {
    RememberedSearch().clear();
    lastHit_.reset();
}

std::vector<std::string> InputRules::AnnotatorTitles() {
    const auto& titles = PlayerTitles();
    // Needs at least AnnotatorTitleCount titles in the list; the ones behind them are not offered.
    return {titles.begin(), titles.begin() + AnnotatorTitleCount};
}

InputForm InputRules::Open(SearchedEditor* editor) {
    InputForm form;
    mode_ = ModeOf(sDialogMode);
    form.mode = mode_;
    // The editor is kept for a search alone, so a pointer from an earlier opening does not survive
    // into another mode.
    editor_ = mode_ == InputMode::Find ? editor : nullptr;
    if (mode_ == InputMode::Find) {
        form.compact = true;
        form.okCaption = "Find &Next";
    }
    form.caption = sInputText;
    form.prompt = sInputPrompt;
    form.boxText = mode_ == InputMode::Find ? RememberedSearch() : sInputDefault;
    if (mode_ == InputMode::StartPly) {
        form.showFlip = true;
        // Replaces the caption taken from sInputText above, so it has to come after it.
        form.caption = "Preset Diagram Position";
    }
    form.showAnnotator = mode_ == InputMode::Annotator;
    return form;
}

bool InputRules::Ok(const InputValues& values) {
    switch (mode_) {
    case InputMode::Plain:
        sInputText = values.text;
        return true;
    case InputMode::Annotator:
        // Checked before the first string is written, so a refused rating leaves the request
        // untouched.
        if (!values.elo.empty() && !IsNumericText(values.elo)) {
            platform().MsgBox("Elo rating must be a number", MsgButtons::OK, MsgIcon::None, "Kordane");
            return false;
        }
        sInputText = values.text;
        // An empty country, title or rating leaves its string as it was before OK, so the caller
        // may find its own request text there.
        if (!values.country.empty()) sInputPrompt = values.country;
        if (!values.title.empty()) sInputDefault = values.title;
        if (!values.elo.empty()) sDialogResult = values.elo;
        return true;
    case InputMode::StartPly: {
        auto ply = WholeNumber(values.text);
        if (!ply) {
            platform().MsgBox("Startply must be a number", MsgButtons::OK, MsgIcon::None, "Not a number");
            // Unlike a bad rating, a bad ply closes the dialog and answers as Cancel does.
            sInputText = "Cancel";
            return true;
        }
        sInputText = std::to_string(*ply);
        sInputPrompt = values.flip ? "flip 1" : "flip 0";
        return true;
    }
    case InputMode::Find:
        try {
            FindNext(values.text);
        } catch (const std::exception& e) {
            // With the editor dropped, a further search for non-empty text throws until Open
            // supplies one again.
            editor_ = nullptr;
            ReportError(e.what(), "Procedure cmdOK_Click, frmInput");
        }
        return false;
    }
    return false;
}

// Searches on from just behind the last hit (or the caret) and, when
// nothing follows, once more from the very start of the text.
void InputRules::FindNext(const std::string& what) {
    if (what.empty()) return;
    RememberedSearch() = what;
    if (!editor_) throw KdError(kNoEditor);
    editor_->ShowSelectionAlways();
    // A hit at 10 makes the next search start at 11, so overlapping matches are found. If the text
    // has since become too short for the old hit, the caret takes its place.
    const int start =
        lastHit_ && *lastHit_ < editor_->TextLength() ? *lastHit_ + 1 : editor_->SelStart() + 1;
    int hit = editor_->FindText(what, start);
    if (hit < 0) hit = editor_->FindText(what, 0);
    // A failed search forgets the hit, and the next one starts from the caret.
    lastHit_ = hit >= 0 ? std::optional<int>(hit) : std::nullopt;
}

bool InputRules::Cancel(const InputValues& values) {
    sInputText = "Cancel";
    if (mode_ != InputMode::Find) return true;
    try {
        EndSearch(values);
        return true;
    } catch (const std::exception& e) {
        sDialogMode.clear();
        // With the mode back to Plain the next Cancel closes the dialog without needing an editor.
        mode_ = InputMode::Plain;
        ReportError(e.what(), "Procedure cmdCancel_Click, frmInput");
        return false;
    }
}

void InputRules::EndSearch(const InputValues& values) {
    if (!editor_) throw KdError(kNoEditor);
    // The hit is selected before it is forgotten, and the editor pointer is given up last because
    // the steps between still use it.
    if (lastHit_) editor_->Select(*lastHit_, values.textLength);
    lastHit_.reset();
    editor_->TakeFocus();
    sDialogMode.clear();
    editor_ = nullptr;
}

std::vector<std::string> InputRules::CountryNames() {
    std::vector<std::string> names;
    for (const Country& country : CountryList()) names.push_back(country.name);
    return names;
}

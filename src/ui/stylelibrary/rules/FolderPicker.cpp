/*
 * Holds the rules behind a folder dialog whose purpose is set by a mode text. The constructor
 * turns the text into a mode, StartFolder picks the opening folder for it, and Accept stores the
 * result. In the piece mode the result goes into the active style, with a question when sizes
 * clash; in the other modes it goes into the shared sChosenPath.
 */
#include "stylelibrary/rules/FolderPicker.h"

#include "core/Files.h"
#include "core/KdError.h"
#include "core/SharedState.h"
#include "core/Text.h"
#include "platform/Platform.h"
#include "project/ProjectRoad.h"
#include "styles/Layout.h"
#include "stylelibrary/rules/PickerFolder.h"

namespace {

struct ModeName {
    const char* text;
    FolderPicker::Mode mode;
};

const ModeName kModes[] = {
    {"Select Pieces", FolderPicker::Mode::Pieces},
    {"Local HTML Directory", FolderPicker::Mode::Html},
    {"Local Css Directory", FolderPicker::Mode::Css},
    {"Local Directory With Flags", FolderPicker::Mode::Flags},
    {"Select Symbols Directory", FolderPicker::Mode::Symbols},
    {"Path To Vantrel Manual", FolderPicker::Mode::Manual},
};

std::string VantrelFolder() { return ReturnDir(sPathVantrel); }

// Checked before ActiveStyle is used for the start folder, as there may be no style open.
bool HasLayout() { return cLayouts && lal >= 1; }

// The file name suffix of the pieces that fit a board square of this size.
const char* SizeSuffix(int boardSize) {
    // Size 29 has the plain names, so its king is wk.gif, while size 24 uses wk24.gif. Other sizes
    // accept whatever follows the piece name.
    switch (boardSize) {
    case 19: return "19.gif";
    case 24: return "24.gif";
    case 29: return ".gif";
    case 35: return "35.gif";
    default: return "*.gif";
    }
}

}  // namespace

const char* const FolderPicker::kPieceNames[6] = {"wk", "wq", "wr", "wb", "wn", "wp"};

// A text that matches no entry leaves the mode at Other.
FolderPicker::FolderPicker(const std::string& modeText) : modeText_(modeText), mode_(Mode::Other) {
    for (const ModeName& m : kModes)
        if (SameText(modeText, m.text)) mode_ = m.mode;
}

std::string FolderPicker::StartFolder() const {
    // The manual's folder does not depend on a style, so this mode is settled before the check for
    // one.
    if (mode_ == Mode::Manual)
        return !bManualOnline && !sPathVanManual.empty() && DirExists(sPathVanManual) ? sPathVanManual
                                                                                      : VantrelFolder();
    if (!HasLayout()) return std::string();
    const Layout& layout = ActiveStyle();
    switch (mode_) {
    case Mode::Pieces: return layout.Pathpieces();
    case Mode::Css: return layout.PathWebCss();
    case Mode::Flags: return DirExists(layout.PathFlags()) ? layout.PathFlags() : VantrelFolder();
    case Mode::Symbols: return layout.PathSymbols();
    default: return layout.PathHtml();
    }
}

FolderPicker::PieceSet FolderPicker::Pieces(const std::string& folder, int boardSize) {
    PieceSet set;
    if (FirstMatch(folder, "wk*.gif").empty()) return set;
    set.found = true;
    std::string suffix = SizeSuffix(boardSize);
    if (!FirstMatch(folder, std::string("wk") + suffix).empty()) {
        set.fitText = "These pieces fit the selected board.";
    } else {
        // Widens the search so that a folder with only wk35.gif still gives a preview for a size
        // 24 board.
        suffix = "*.gif";
        set.fitText = "The pieces in this folder do not fit the currently selected boardsize.";
    }
    for (int i = 0; i < 6; ++i) {
        std::string name = FirstMatch(folder, kPieceNames[i] + suffix);
        // A piece without a file keeps its empty entry; the others are still filled in.
        if (!name.empty()) set.files[i] = JoinPath(folder, name);
    }
    return set;
}

bool FolderPicker::Accept(const std::string& folder, int kingHeight) {
    const std::string shown = WithoutTrailingSlash(folder);
    if (mode_ != Mode::Pieces) {
        sChosenPath = shown;
        return true;
    }
    try {
        // Without a king height there is no size to store, so the dialog closes and the style
        // keeps its pieces.
        if (kingHeight <= 0) return true;
        Layout& layout = ActiveStyle();
        Ini1& ini1 = layout.Ini1();
        // Asks only when the king matches neither stored size. With pieces at 24 and a board at
        // 29, a king of 35 brings the question, while one of 29 is taken at once and becomes the
        // new piece size.
        if (kingHeight != ini1.PcSize() && kingHeight != ini1.BoardSize()) {
            MsgResult answer = platform().MsgBox(
                std::string("These pieces don't fit the selected board. You can ") +
                    "either cancel and pick some other size, or you can go on and pick " + "a suitable board.",
                MsgButtons::OKCancel, MsgIcon::None, "Size Mismatch");
            if (answer != MsgResult::OK) return false;
        }
        if (kingHeight != ini1.PcSize()) ini1.SetPcSize(kingHeight);
        if (layout.Pathpieces() != shown) layout.SetPathpieces(shown);
    } catch (const std::exception& e) {
        ReportError(e.what(), "Error in procedure cmdOK_Click, frmDirSearch.");
    }
    // Also reached after a reported error, so the dialog closes and keeps whatever was written
    // before it.
    return true;
}

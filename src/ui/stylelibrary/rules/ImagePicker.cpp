/*
 * Holds the rules behind an image dialog whose purpose is set by a mode text. As the user browses,
 * Previewed records the shown picture in current_ and, for boards, its square size in squareSize_;
 * PreviewFailed and FolderChanged clear both. Select works only from that recorded state, so a
 * picture has to be previewed before it can be chosen. Depending on the mode it writes to the
 * active style or leaves the path in sChosenPath.
 */
#include "stylelibrary/rules/ImagePicker.h"

#include "core/Files.h"
#include "core/KdError.h"
#include "core/SharedState.h"
#include "core/Text.h"
#include "css/StyleSheet.h"
#include "platform/Platform.h"
#include "project/ProjectRoad.h"
#include "styles/Layout.h"
#include "stylelibrary/rules/PickerFolder.h"

#include <cmath>
#include <sstream>

namespace {

struct ModeName {
    const char* text;
    ImagePicker::Mode mode;
};

// Two texts share the Background mode; modeText_ keeps the original wording for the error message.
const ModeName kModes[] = {
    {"Select Board", ImagePicker::Mode::Board},
    {"Select Control Panel", ImagePicker::Mode::ControlPanel},
    {"Select FEN Image", ImagePicker::Mode::Fen},
    {"Select Mailto Image", ImagePicker::Mode::Mailto},
    {"Select Viewer Help Image", ImagePicker::Mode::HelpImage},
    {"Select Page Background Image", ImagePicker::Mode::Background},
    {"Select Element Background Image", ImagePicker::Mode::Background},
};

const char kFenName[] = "fenimg.gif";

// A half pixel count as the label writes it: 24 or 24.5.
std::string Half(int pixels) {
    // Integer division drops the half, so it is added back as text: 49 pixels give "24.5" and 48
    // give "24".
    return pixels % 2 == 0 ? std::to_string(pixels / 2) : std::to_string(pixels / 2) + ".5";
}

// Without a slash, find_last_of returns npos, and adding 1 wraps to 0, so the whole text is the
// name.
std::string FileName(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

std::string Folder(const std::string& path) {
    size_t slash = path.find_last_of('/');
    // For a file directly in the root, such as /a.gif, the part before the slash would be empty,
    // so the slash itself is returned.
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

ImagePicker::ImagePicker(const std::string& modeText) : modeText_(modeText), mode_(Mode::Other) {
    for (const ModeName& m : kModes)
        if (SameText(modeText, m.text)) mode_ = m.mode;
}

std::vector<std::string> ImagePicker::Patterns() const {
    // The FEN image has to end up as fenimg.gif, and SelectFen copies files without converting
    // them, so other formats are not offered.
    if (mode_ == Mode::Fen) return {"*.gif"};
    return {"*.gif", "*.jpg", "*.jpeg", "*.png"};
}

std::string ImagePicker::StartPath() const {
    // Leaves before ActiveStyle is called when there is no style to ask.
    if (mode_ == Mode::Other || !cLayouts || lal < 1) return std::string();
    const Layout& layout = ActiveStyle();
    std::string start;
    switch (mode_) {
    // Board and control panel paths are returned as stored, even when empty; the modes below fall
    // back to the HTML folder.
    case Mode::Board: return layout.PathBoardImage();
    case Mode::ControlPanel: return layout.PathConpanel();
    case Mode::Fen: start = layout.PathFenImg(); break;
    case Mode::Mailto: start = layout.PathMailtoImg(); break;
    case Mode::HelpImage: start = layout.PathHelpImg(); break;
    case Mode::Background:
        // lAS counts from 1, so 0 or a number beyond the sheet's count means no element, and the
        // fallback is used.
        if (layout.StyleSheet() && lAS >= 1 && lAS <= layout.StyleSheet()->Count())
            start = layout.StyleSheet()->Item(lAS).PathBackgroundImage();
        break;
    case Mode::Other: break;
    }
    return start.empty() ? layout.PathHtml() : start;
}

// The width is halved to get the square size, so the preview is taken as two squares across.
// Widths 47, 48 and 49 all give 24, since 23.5 and 24.5 both round to it; 57 gives 28 and 59 gives
// 30, so only 58 counts as 29. The result 0 means the picture is not accepted as a board.
int ImagePicker::BoardSquareSize(int width, int height) {
    if (width != height || width <= 0) return 0;
    const int square = int(std::nearbyint(width / 2.0));   // halves go to the even neighbour
    for (int accepted : {19, 24, 29, 35})
        if (square == accepted) return square;
    return 0;
}

ImagePicker::Preview ImagePicker::Previewed(const std::string& path, int width, int height) {
    Preview preview;
    if (mode_ == Mode::Board) {
        squareSize_ = BoardSquareSize(width, height);
        if (squareSize_ == 0) {
            // Forgets the picture previewed before, so that Select cannot take it while the label
            // reports a refusal.
            current_.clear();
            preview.label = "Not a chess board image";
            return preview;
        }
        preview.mosaic = true;
        preview.label = "Square size " + Half(height) + " x " + Half(width) + " pixels";
    }
    preview.selectEnabled = true;
    current_ = path;
    return preview;
}

// With current_ empty, Select returns false and the dialog stays open.
void ImagePicker::PreviewFailed() {
    current_.clear();
    squareSize_ = 0;
}

void ImagePicker::FolderChanged() { PreviewFailed(); }

bool ImagePicker::Select() {
    if (current_.empty()) return false;
    try {
        // Runs before any path is stored, so cancelling the size question leaves the style
        // untouched.
        if (mode_ == Mode::Board && !SelectBoard()) return false;
        const std::string folder = Folder(current_), name = FileName(current_);
        const std::string path = JoinPath(folder, name);
        switch (mode_) {
        case Mode::Board:
            if (ActiveStyle().PathBoardImage() != path) ActiveStyle().SetPathBoardImage(path);
            break;
        case Mode::ControlPanel:
            if (ActiveStyle().PathConpanel() != path) ActiveStyle().SetPathConpanel(path);
            // The style keeps the control panel both as a full path and as a bare file name, and
            // the two have to change together.
            if (ActiveStyle().Ini3().ControlPanelName() != name) ActiveStyle().Ini3().SetControlPanelName(name);
            break;
        // SelectFen stores the path itself, because the name may change to fenimg.gif on the way.
        case Mode::Fen: return SelectFen(folder, name);
        case Mode::Mailto:
            if (ActiveStyle().PathMailtoImg() != path) ActiveStyle().SetPathMailtoImg(path);
            break;
        case Mode::HelpImage:
            if (ActiveStyle().PathHelpImg() != path) ActiveStyle().SetPathHelpImg(path);
            break;
        case Mode::Background:
        // These modes leave the style alone; the path is handed over in sChosenPath for the caller
        // to use.
        case Mode::Other: sChosenPath = path; break;
        }
    } catch (const std::exception& e) {
        ReportError(e.what(), "Error in " + modeText_ + " procedure.");
    }
    // Errors end here too: after the message the dialog closes as it does on success.
    return true;
}

// The board must fit the pieces; the style takes its square size.
bool ImagePicker::SelectBoard() {
    Ini1& ini1 = ActiveStyle().Ini1();
    const int s = squareSize_;
    // Compared with the piece size, not the old board size: with pieces at 24, a board of 29
    // brings the question even if the style already had a 29 board.
    if (s != ini1.PcSize()) {
        MsgResult answer = platform().MsgBox(
            std::string("This board doesn't fit the currently selected pieces. ") +
                "You can either cancel and pick another or go on and remember to select " + "suitable pieces.",
            MsgButtons::OKCancel, MsgIcon::None, "Size mismatch");
        if (answer != MsgResult::OK) return false;
    }
    if (ini1.BoardSize() != s) ini1.SetBoardSize(s);
    // A magazine page has its own diagram size, which must follow the board's.
    if (SameText(ActiveStyle().Ini2().HtmlType(), "magazine") && ini1.MagDiagramSize() != s)
        ini1.SetMagDiagramSize(s);
    return true;
}

// The pages ask for the FEN image by the name fenimg.gif; another picture is
// copied to that name in its own folder.
bool ImagePicker::SelectFen(const std::string& folder, const std::string& name) {
    // The comparison is exact, so FENIMG.GIF counts as another name and leads to the copy
    // question.
    if (name != kFenName) {
        MsgResult copy = platform().MsgBox(
            "The image must be named \"fenimg.gif\".Do you want Kordane to make a copy named \"fenimg.gif\"?",
            MsgButtons::OKCancel, MsgIcon::None, "Copy " + name + "?");
        if (copy != MsgResult::OK) return false;
        const std::string target = JoinPath(folder, kFenName);
        if (FileCheck(target) &&
            platform().MsgBox("Replace existing fenimg.gif?", MsgButtons::YesNo, MsgIcon::Question,
                              "Replace old file?") != MsgResult::Yes) {
            // Keeping the old file ends the selection without copying and without changing the
            // style's path, yet still closes the dialog.
            sDialogMode.clear();
            return true;
        }
        // The exception is caught in Select, which shows the message; the style's path is not
        // reached and stays as it was.
        if (CopyFile(current_, target) != SaveResult::Written) throw KdError("Could not copy " + current_ + ".");
    }
    ActiveStyle().SetPathFenImg(JoinPath(folder, kFenName));
    return true;
}

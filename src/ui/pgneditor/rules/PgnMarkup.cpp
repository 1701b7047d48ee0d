/*
 * Produces the PGN text for the editor's markup menus, in two forms: header tag lines, whose
 * values are escaped, and commands in move-text comments, where unsuitable characters are refused
 * instead. A command that needs input fills the shared dialog channels, shows its dialog, takes
 * the answer out of the channels and only then clears them. Run wraps these commands so that an
 * error becomes a message and an empty text, which inserts nothing.
 */
#include "pgneditor/rules/PgnMarkup.h"

#include "core/DialogChannels.h"
#include "core/Files.h"
#include "core/KdError.h"
#include "core/SharedState.h"
#include "platform/Platform.h"

namespace {

// Ends each header tag line, so that the next tag or text starts on its own line.
const char* const kLf = "\n";

const char* const kSinglePrompt =
        "Cursor must be inside a {comment...}. The name will be formatted as defined in the css class .panno";
const char* const kCaptionPrompt =
        "Write the text that you want as diagram caption, e.g. \"Petroff Defence\". "
        "The caption will appear below the diagram.";
const char* const kGameCaptionPrompt =
        "The text you write below will appear as a caption below the chess board, "
        "when the page opens. This is useful for e.g. problems - for instance \"White to move<BR>Mate in 2\""
        "Notice the <BR> that will be read as an Html tag and perform a linebreak."
        "\r\n"
        "The Caption "
        "tag is not pgn standard and must be one of the game's header tags.";
const char* const kPlyPrompt =
        "Insert positions's ply number. Ply is a half move; "
        "for instance the ply number of white's second move is 3.";
const char* const kMissingImage =
        "A captioned diagram is shown on the board when an image, "
        "fenimg.gif, in the pgn move text is clicked. This image "
        "must be in the same folder as the chess pieces."
        "\r\n\r\n"
        "Remember "
        "to copy the image to the folder, or it cannot be displayed. You can use any gif image "
        "you like, but if you don't use a small one the move text will look strange :-)";

// The input dialog signals cancelling with the text "Cancel", so that exact word cannot be told
// from an answer. An empty answer counts as none.
bool Answered(const std::string& answer) { return answer != "Cancel" && !answer.empty(); }

// A name or caption inside a comment command cannot hold what would end the
// command or its quoted text early; the converter reads no escapes there.
bool CommentTextAllowed(const std::string& text, const std::string& what) {
    // An empty text passes, which the captioned static diagram relies on.
    if (text.find_first_of("}]\"") == std::string::npos) return true;
    platform().MsgBox("The characters } ] \" are not allowed in " + what, MsgButtons::OK,
                      MsgIcon::Exclamation, "Character Not Allowed");
    return false;
}

}  // namespace

// Works byte by byte and puts a backslash before each of the two special characters: a"b\c becomes
// a\"b\\c. Other bytes, line breaks included, pass unchanged.
std::string EscapeTagValue(const std::string& value) {
    std::string escaped;
    escaped.reserve(value.size());
    for (char c : value) {
        if (c == '\\' || c == '"') escaped += '\\';
        escaped += c;
    }
    return escaped;
}

// Only the value is escaped; the name goes in as given and must already be a valid tag name. The
// value The "Bird" under Caption gives [Caption "The \"Bird\""].
std::string TagLine(const std::string& name, const std::string& value) {
    return "[" + name + " \"" + EscapeTagValue(value) + "\"]";
}

// The sentence names the command in the error report.
std::string PgnMarkupCommands::Run(const char* sentence, const std::function<std::string()>& command) {
    try {
        return command();
    } catch (const std::exception& e) {
        ReportError(e.what(), sentence);
        return std::string();
    }
}

std::string PgnMarkupCommands::AnnotatorTag() {
    return Run("Procedure mnuAnnoInsertTag_Click, frmPgnEdit", [this] {
        SetDialogChannels({.mode = "anno", .text = "Annotator Info"});
        dialogs_.showInput();
        // This dialog answers through four channels at once: name, country, title and Elo, in the
        // order read below. Each filled one gives its own line, so a name and an Elo of 2500 give
        // an Annotator line and an AnnoElo line. All must be read before the channels are cleared.
        std::string text;
        if (Answered(sInputText)) text += TagLine("Annotator", sInputText) + kLf;
        if (!sInputPrompt.empty()) text += TagLine("AnnoCountry", sInputPrompt) + kLf;
        if (!sInputDefault.empty()) text += TagLine("AnnoTitle", sInputDefault) + kLf;
        if (!sDialogResult.empty()) text += TagLine("AnnoElo", sDialogResult) + kLf;
        ClearDialogChannels();
        return text;
    });
}

std::string PgnMarkupCommands::SingleCommentAnnotator() {
    return Run("Procedure mnuAnnoSingle_Click, frmPgnEdit", [this] {
        SetDialogChannels({.text = "Annotator", .prompt = kSinglePrompt});
        dialogs_.showInput();
        const std::string answer = sInputText;
        ClearDialogChannels();
        if (!Answered(answer) || !CommentTextAllowed(answer, "annotator name")) return std::string();
        // Has no braces of its own because it goes inside an existing comment.
        return "[%anno \"" + answer + "\"]";
    });
}

// Brings its own braces, so it belongs in the move text outside a comment: brace comments in PGN
// do not nest.
std::string PgnMarkupCommands::ColumnBreak() { return "{[%vantrel colbreak]}"; }

std::string PgnMarkupCommands::StaticDiagram() { return "{#}"; }

std::string PgnMarkupCommands::CaptionedStaticDiagram() {
    return Run("Procedure mnuDiagramsStatic_Click, frmPgnEdit", [this] {
        SetDialogChannels({.text = "Diagram Caption", .prompt = kCaptionPrompt});
        dialogs_.showInput();
        const std::string answer = sInputText;
        ClearDialogChannels();
        // Tests for "Cancel" alone and not with Answered, because an empty caption is accepted
        // here and gives {#[]}.
        if (answer == "Cancel" || !CommentTextAllowed(answer, "caption")) return std::string();
        return "{#[" + answer + "]}";
    });
}

std::string PgnMarkupCommands::CaptionedDiagram(const std::string& piecesFolder) {
    return Run("Procedure mnuDiagramsSetup_Click, frmPgnEdit", [&] {
        // A missing image only brings up a reminder; the diagram editor opens all the same.
        if (!FileCheck(piecesFolder + "/fenimg.gif"))
            platform().MsgBox(kMissingImage, MsgButtons::OK, MsgIcon::Information, "Missing Image");
        SetDialogChannels({.mode = "capdia"});
        dialogs_.showDiagram();
        const std::string answer = sDialogResult;
        ClearDialogChannels();
        return answer;
    });
}

std::string PgnMarkupCommands::GameCaption() {
    return Run("Procedure mnuGameCaption_Click, frmPgnEdit", [this] {
        SetDialogChannels({.mode = "gamecaption", .text = "Game Caption", .prompt = kGameCaptionPrompt});
        dialogs_.showInput();
        const std::string answer = sInputText;
        ClearDialogChannels();
        // Quotes need no refusal here, unlike in the comment commands, since TagLine escapes them.
        // An Html tag such as <BR> is kept as typed.
        return Answered(answer) ? TagLine("Caption", answer) + kLf : std::string();
    });
}

std::string PgnMarkupCommands::PresetPosition() {
    return Run("Procedure mnuStartPosPreset_Click, frmPgnEdit", [this] {
        SetDialogChannels({.mode = "startply", .prompt = kPlyPrompt});
        dialogs_.showInput();
        std::string text;
        // Two channels make up one value: "3" and "x" give [JsCom "startply 3:x"].
        if (sInputText != "Cancel")
            text = TagLine("JsCom", "startply " + sInputText + ":" + sInputPrompt) + kLf;
        ClearDialogChannels();
        return text;
    });
}

std::string PgnMarkupCommands::StartPosition() {
    return Run("Procedure mnuStartPosSetup_Click, frmPgnEdit", [this] {
        SetDialogChannels({.mode = "fen"});
        dialogs_.showDiagram();
        // The dialog's result is the finished text and gets no further formatting.
        // CaptionedDiagram uses the same dialog with another mode.
        const std::string answer = sDialogResult;
        ClearDialogChannels();
        return answer;
    });
}

#pragma once

#include <functional>
#include <string>

// The PGN text pieces that the PGN editor writes: header tag lines and the
// converter's commands inside move-text comments.

// value with "\" and the double quote escaped as PGN strings escape them.
std::string EscapeTagValue(const std::string& value);
// "[name \"value\"]", the value escaped; no line end.
std::string TagLine(const std::string& name, const std::string& value);

// The dialogs that the markup commands open. Each is shown modally and
// answers through the dialog channels.
struct MarkupDialogs {
    std::function<void()> showInput;     // the input dialog
    std::function<void()> showDiagram;   // the position set-up editor
};

// The markup commands of the PGN editor's menus. Each asks its dialog and
// gives back the text to put in place of the selection; an empty text means
// nothing is inserted (cancelled, refused or failed).
class PgnMarkupCommands {
public:
    explicit PgnMarkupCommands(MarkupDialogs dialogs) : dialogs_(std::move(dialogs)) {}

    std::string AnnotatorTag();
    std::string SingleCommentAnnotator();
    std::string ColumnBreak();
    std::string StaticDiagram();
    std::string CaptionedStaticDiagram();
    // piecesFolder: the chess pieces folder of the editor's project's style.
    std::string CaptionedDiagram(const std::string& piecesFolder);
    std::string GameCaption();
    std::string PresetPosition();
    std::string StartPosition();

private:
    std::string Run(const char* sentence, const std::function<std::string()>& command);

    MarkupDialogs dialogs_;
};

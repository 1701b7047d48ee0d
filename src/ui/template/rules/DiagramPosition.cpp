/*
 * Builds the text of a chess position, wraps it for its three uses and checks what the user typed
 * around it. DiagramPosition keeps three views of one position in step: the 64 board entries, the
 * eight rank texts and the joined placement. A click changes one entry, then MakeFen re-encodes
 * that rank and joins the ranks again. The free functions take the placement as plain text and
 * hold no state. CheckStartFields belongs before SetupTags, which writes its fields as they come.
 */
#include "template/rules/DiagramPosition.h"

#include "core/Files.h"

#include <cctype>

namespace {

// Fifteen letters at indexes 0 to 14; index 15 is the terminating zero, so both converters stop at
// 14.
const char kLetters[] = "KQRBNPkqrbnpXOV";
const char kInitial[] = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR";

bool Digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string ConvertNbToPiece(long lNumber) {
    if (lNumber < 0 || lNumber > 14) return std::string();
    return std::string(1, kLetters[lNumber]);
}

int ConvertPieceToNb(const std::string& sPiece) {
    // 100 lies outside the palette, so ConvertNbToPiece turns it back into an empty string. The 0
    // for an unknown letter is also the index of K, and a caller cannot tell the two apart.
    if (sPiece.empty()) return 100;
    for (int i = 0; i < 15; ++i)
        if (sPiece == std::string(1, kLetters[i])) return i;
    return 0;
}

DiagramPosition::DiagramPosition() {
    ranks_.fill("8");
    placement_ = "8/8/8/8/8/8/8/8";
}

void DiagramPosition::Click(int v, const std::string& letter) {
    // From here on the board entry counts, not the picture: on a flipped board picture 0 is entry
    // 63, so the rank to re-encode is the last one.
    const int e = EntryOf(v);
    board_[size_t(e)] = letter;
    MakeFen(e);
}

// Runs of empty squares become digits. With R on file 0 and K on file 4 the loop writes R, then 3
// and K, then the closing 3, which gives R3K3. A rank without pieces gives 8.
void DiagramPosition::MakeFen(int lSquare) {
    const int r = lSquare / 8;
    std::string text;
    int empty = 0;
    for (int f = 0; f < 8; ++f) {
        const std::string& entry = board_[size_t(8 * r + f)];
        if (entry.empty()) {
            ++empty;
            // A run that reaches the last file has no piece behind it to write its count.
            if (f == 7) text += std::to_string(empty);
            continue;
        }
        if (empty > 0) text += std::to_string(empty);
        empty = 0;
        text += entry;
    }
    ranks_[size_t(r)] = text;
    placement_ = ranks_[0];
    for (size_t i = 1; i < 8; ++i) placement_ += "/" + ranks_[i];
    // Ranks left by Clear end in "/" already.
    for (size_t at; (at = placement_.find("//")) != std::string::npos;) placement_.replace(at, 2, "/");
}

void DiagramPosition::Clear() {
    board_.fill(std::string());
    // These ranks carry their own slash because the loop below joins the texts without one;
    // MakeFen adds a second slash and then collapses the pair. The viewing side stays as it was,
    // whereas Initial resets it.
    for (size_t i = 0; i < 7; ++i) ranks_[i] = "8/";
    ranks_[7] = "8";
    placement_.clear();
    for (const std::string& r : ranks_) placement_ += r;
}

void DiagramPosition::Initial() {
    placement_ = kInitial;
    const std::string back = "rnbqkbnr", front = "RNBQKBNR";
    // The rank texts must agree with the board and the placement, because the next Click
    // re-encodes a single rank and takes the other seven from here.
    ranks_ = {"rnbqkbnr", "pppppppp", "8", "8", "8", "8", "PPPPPPPP", "RNBQKBNR"};
    board_.fill(std::string());
    for (int f = 0; f < 8; ++f) {
        board_[size_t(f)] = back.substr(size_t(f), 1);
        board_[size_t(8 + f)] = "p";
        board_[size_t(48 + f)] = "P";
        board_[size_t(56 + f)] = front.substr(size_t(f), 1);
    }
    flipped_ = false;
}

std::string DiagramCommand(int squareSize, int layoutSize, bool flipped, const std::string& placement,
                           const std::string& caption) {
    std::string text = "<!-- vantrel diagram ";
    // The size is written when it differs from the layout's: 35 against 29 gives size=35, equal
    // values give nothing.
    if (squareSize != layoutSize) text += "size=" + std::to_string(squareSize) + " ";
    if (flipped) text += "flip ";
    text += placement;
    if (!caption.empty()) text += ":" + caption;
    return text + " -->";
}

std::string CaptionedDiagram(const std::string& placement, const std::string& caption) {
    return "{[%cap " + placement + ",\"" + caption + "\"]}";
}

std::string SetupTags(const std::string& placement, const StartFields& fields) {
    std::string castling;
    const char letters[] = "KQkq";
    for (size_t i = 0; i < 4; ++i)
        if (fields.castling[i]) castling += letters[i];
    if (castling.empty()) castling = "-";
    const std::string ep = fields.enPassant.empty() ? "-" : fields.enPassant;
    // FEN's half-move clock is fixed at 0. White to move at move 12, without castling rights or an
    // en passant square, gives w - - 0 12 behind the placement.
    return "[SetUp \"1\"]\n[FEN \"" + placement + " " + (fields.whiteToMove ? "w" : "b") + " " + castling + " " + ep +
           " 0 " + fields.moveNumber + "\"]\n";
}

std::optional<Refusal> CheckStartFields(const StartFields& fields) {
    if (fields.moveNumber.empty())
        return Refusal{"You must insert the right move number", "Missing Move Number", MsgIcon::Information};
    // Nine digits at most fit a 32-bit long, and whole is tested first below so that stol is not
    // called on text that would make it throw. A move number of 0 is refused.
    bool whole = fields.moveNumber.size() <= 9;
    for (char c : fields.moveNumber) whole = whole && Digit(c);
    if (!whole || std::stol(fields.moveNumber) < 1)
        return Refusal{"Move number must be a number", "Bad Move Number", MsgIcon::Information};
    const std::string& ep = fields.enPassant;
    const bool square = ep.size() == 2 && ep[0] >= 'a' && ep[0] <= 'h' && (ep[1] == '3' || ep[1] == '6');
    if (!ep.empty() && ep != "-" && !square)
        return Refusal{"En passant must be empty or a square such as e3", "Bad En Passant Square",
                       MsgIcon::Information};
    return std::nullopt;
}

std::optional<Refusal> CheckDiagramImages(const std::string& boardImage, const std::string& piecesFolder, int n) {
    if (boardImage.empty()) return std::nullopt;
    const std::string folder = ReturnDir(boardImage);
    const size_t slash = boardImage.rfind('/');
    const std::string name = FileCheck(boardImage) ? boardImage.substr(slash == std::string::npos ? 0 : slash + 1)
                                                   : std::string();
    if (name.empty() || folder.empty()) return std::nullopt;
    const size_t dot = name.find('.');
    std::string stem = name.substr(0, dot);
    const std::string extension = dot == std::string::npos ? std::string() : name.substr(dot + 1);
    // Up to two trailing digits count as the size in the name: board29.gif with n = 35 becomes
    // board35.gif.
    for (int i = 0; i < 2 && !stem.empty() && Digit(stem.back()); ++i) stem.pop_back();
    const std::string board = stem + std::to_string(n) + "." + extension;
    // Size 29 has piece files without a number, while 35 looks for wk35.gif. This one file stands
    // for the whole set.
    const std::string pieces = n == 29 ? "wk.gif" : "wk" + std::to_string(n) + ".gif";
    const bool boardMissing = !PathExists(folder + "/" + board);
    const bool piecesMissing = !PathExists(piecesFolder + "/" + pieces);
    const std::string boardText = "There doesn't seem to be a board image of the right size in " + folder +
                                  ".\r\n\r\nVantrel needs a board named " + board;
    const std::string expected = ".\r\n\r\nVantrel expects pieces named e.g. " + pieces;
    std::string text;
    if (boardMissing && piecesMissing)
        text = boardText + "\r\n\r\nThere doesn't seem to be pieces of the right size either in " + piecesFolder + expected;
    else if (boardMissing)
        text = boardText;
    else if (piecesMissing)
        text = "There doesn't seem to be pieces of the right size in " + piecesFolder + expected;
    else
        return std::nullopt;
    return Refusal{text, "Beware...", MsgIcon::Exclamation};
}

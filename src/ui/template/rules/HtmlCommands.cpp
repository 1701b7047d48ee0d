/*
 * Finds or builds the pair of texts a menu command puts around the selection, and applies it. A
 * command name leads through FindHtmlWrap to a fixed table entry, an anchor gets its pair from
 * AnchorWrap, and Wrap turns either into the replacement text and the new selection. The functions
 * don't touch the editor; the caller replaces the text and sets the selection.
 */
#include "template/rules/HtmlCommands.h"

#include <vector>

namespace {

// Entries with an empty back text insert an element in front of the selection. The static table
// lives until the program ends, so the pointers FindHtmlWrap returns stay valid.
const std::vector<HtmlWrap>& Wraps() {
    static const std::vector<HtmlWrap> wraps = {
        {"mnuFormatBold", "Procedure mnuFormatBold_Click", "<B>", "</B>"},
        {"mnuFormatItalics", "Procedure mnuFormatItalics_Click", "<I>", "</I>"},
        {"mnuFormatUnderline", "Procedure mnuFormatUnderline_Click", "<U>", "</U>"},
        {"mnuFormatFontPlus", "Procedure mnuFormatFontPlus_Click", "<FONT SIZE=\"+1\">", "</FONT>"},
        {"mnuFormatFontMinus", "Procedure mnuFormatFontMinus_Click", "<FONT SIZE=\"-1\">", "</FONT>"},
        {"mnuFormatHeader(1)", "Procedure mnuFormatHeader1_Click", "<H1>", "</H1>"},
        {"mnuFormatHeader(2)", "Procedure mnuFormatHeader1_Click", "<H2>", "</H2>"},
        {"mnuFormatHeader(3)", "Procedure mnuFormatHeader1_Click", "<H3>", "</H3>"},
        {"mnuFormatHeader(4)", "Procedure mnuFormatHeader1_Click", "<H4>", "</H4>"},
        {"mnuFormatHeader(5)", "Procedure mnuFormatHeader1_Click", "<H5>", "</H5>"},
        {"mnuFormatHeader(6)", "Procedure mnuFormatHeader1_Click", "<H6>", "</H6>"},
        {"mnuFormatTypewriter", "Procedure mnuFormatTypewriter_Click", "<TT>", "</TT>"},
        {"mnuFormatPreformat", "Procedure mnuFormatPreformat_Click", "<PRE>", "</PRE>"},
        {"mnuFormatAlign(1)", "Procedure mnuFormatAlign_Click", "<DIV STYLE=\"text-align:center\">", "</DIV>"},
        {"mnuFormatAlign(2)", "Procedure mnuFormatAlign_Click", "<DIV STYLE=\"text-align:right\">", "</DIV>"},
        {"mnuFormatAlign(3)", "Procedure mnuFormatAlign_Click", "<DIV STYLE=\"text-align:justify\">", "</DIV>"},
        {"mnuInsertParagraph", "Procedure mnuInsertParagraph_Click", "<P>", "</P>"},
        {"mnuInsertDiv(1)", "Procedure mnuInsertDiv_Click", "<BR>", ""},
        {"mnuInsertDiv(2)", "Procedure mnuInsertDiv_Click", "<HR>", ""},
        {"mnuInsertDiv(3)", "Procedure mnuInsertDiv_Click", "&nbsp;", ""},
    };
    return wraps;
}

}  // namespace

// The name must match exactly, index included, as in mnuFormatHeader(2). The anchor command is not
// in the table and gives nullptr.
const HtmlWrap* FindHtmlWrap(const std::string& command) {
    for (const HtmlWrap& w : Wraps())
        if (command == w.command) return &w;
    return nullptr;
}

HtmlWrap AnchorWrap(const std::string& name) {
    return {"mnuInsertAnchor", "Procedure mnuInsertAnchor_Click", "<A NAME=\"" + name + "\">", "</A>"};
}

WrapResult Wrap(const HtmlWrap& wrap, const std::string& selection, int selStart, int length) {
    // Offsets count the text area's characters; the tags are ASCII, so
    // their byte length is their character length, but a name may not be.
    int frontLength = 0;
    // Continuation bytes (10xxxxxx) add nothing. A lead byte from 0xF0 starts a four-byte
    // character, which counts as 2 because it takes two UTF-16 units. A two-byte letter in an
    // anchor name therefore counts as 1.
    for (unsigned char c : wrap.front)
        if ((c & 0xC0) != 0x80) frontLength += c >= 0xF0 ? 2 : 1;
    // The bold tag is three characters long, so a selection starting at 10 starts at 13
    // afterwards, with its length unchanged.
    return {wrap.front + selection + wrap.back, selStart + frontLength, length};
}

/*
 * Holds the fixed entries of the selector trees and hands them out as lists of nodes. A node names
 * its parent by selector, and each parent stands before its children, so a tree can be built in
 * one pass from the front; keep that order when adding entries. The viewer's list is put together
 * from several tables because two settings alter it, while the others are returned as they stand.
 * Each function returns a copy, so a caller may change its list without touching the tables.
 */
#include "styleeditor/rules/SelectorTables.h"

#include <cctype>

namespace {

// Kept apart from kViewerBody so that the optional info box can go between them. "DIV.pgi P" must
// be in this part, since the info box and the first entries of kViewerBody hang under it.
const std::vector<SelectorNode> kViewerHead = {
    {"BODY", "BODY", ""},
    {".pgob", "Outer table holding chess board", "BODY"},
    {".pgb", "Inner table holding chess board", "BODY"},
    {".pgbb", "Chess board table border", "BODY"},
    {".pt", "Move text below board", "BODY"},
    {"DIV.pgi P", "Game info", "BODY"},
};

// Optional in the viewer only; the magazine table has its own ".pgib" entry, which is always
// there.
const SelectorNode kInfoBox = {".pgib", "Info box", "DIV.pgi P"};

// ".pc" has to stay in this table: the variation links appended after it name it as their parent.
const std::vector<SelectorNode> kViewerBody = {
    {".popen", "Opening name", "DIV.pgi P"},
    {".peco", "ECO code", "DIV.pgi P"},
    {".ptitle", "Player and annotator title", "DIV.pgi P"},
    {".pplay", "Player names", "DIV.pgi P"},
    {".pelo", "Player and annotator ELO", "DIV.pgi P"},
    {".pevent", "Event, site and round", "DIV.pgi P"},
    {"DIV.pgm P", "Paragraphs with pgn moves", "BODY"},
    {".pintro", "Introduction text", "DIV.pgm P"},
    {".pm", "The actual moves of the game", "DIV.pgm P"},
    {"DIV.pgm A:link", "Move links", "DIV.pgm P"},
    {"DIV.pgm A:visited", "Move links, visited", "DIV.pgm P"},
    {"DIV.pgm A:hover", "Move links, hover", "DIV.pgm P"},
    {"DIV.pgm A:active", "Move link, active", "DIV.pgm P"},
    {".pc", "Game comments", "DIV.pgm P"},
    {".pf", "Figurines in game comments", ".pc"},
    {".panno", "Annotator whole game", ".pc"},
    {".ianno", "Annotator name in comment", ".pc"},
    {".pclock", "Chess clock", ".pc"},
};

// Variation links: the text, then the selector after "DIV.pgm " with and
// without line breaks.
struct VariationLink {
    // What the user reads in the tree; it is the same with and without line breaks.
    const char* text;
    // Starts with a bare class name, because ViewerTreeNodes() supplies the dot, and "SPAN" where
    // needed, in its prefix.
    const char* selector;
};
// Both levels hang under ".pc", although the level 2 selectors use the class pc2.
const VariationLink kVariationLinks[] = {
    {"Move links variation level 1", "pc A:link"},
    {"Move links variation level 1, visited", "pc A:visited"},
    {"Move links variation level 1, hover", "pc A:hover"},
    {"Move link variation level 1, active", "pc A:active"},
    {"Move links variation level 2", "pc2 A:link"},
    {"Move links variation level 2, visited", "pc2 A:visited"},
    {"Move links variation level 2, hover", "pc2 A:hover"},
    {"Move link variation level 2, active", "pc2 A:active"},
};

// This tree has several roots and no BODY entry. Selectors shared with the viewer can sit
// elsewhere: ".pgbb" is a root here but hangs under BODY there, and ".pf" hangs under "DIV.pgm P"
// instead of ".pc". Visible texts are not unique, as "Game links" stands for both ".gm A:link" and
// "DIV.pgc A:link", so entries must be told apart by key.
const std::vector<SelectorNode> kMagazine = {
    {"UL.gm", "Game Links", ""},
    {".gm LI", "Game links list style", "UL.gm"},
    {".gm A:link", "Game links", "UL.gm"},
    {".gm A:visited", "Game links visited", "UL.gm"},
    {".gm A:hover", "Game links hover", "UL.gm"},
    {".gm A:active", "Game links active", "UL.gm"},
    {".pgxb", "Index HTML Table", ""},
    {"DIV.pgx H1", "Index headings (game or opening index)", ".pgxb"},
    {"DIV.pgx H2", "Index subheadings - used for A..Z", ".pgxb"},
    {"DIV.pgx P", "The actual entries in each index written as paragraphs", ".pgxb"},
    {"DIV.pgx A:link", "Index game links", ".pgxb"},
    {"DIV.pgx A:visited", "Index game links visited", ".pgxb"},
    {"DIV.pgx A:hover", "Index game links hover", ".pgxb"},
    {"DIV.pgx A:active", "Index game links active", ".pgxb"},
    {".pgcb", "Crosstable HTML Table", ""},
    {"DIV.pgc TD", "Crosstable Columns", ".pgcb"},
    {".crow", "Row with opponent numbers or rounds", ".pgcb"},
    {"DIV.pgc A:link", "Game links", ".pgcb"},
    {"DIV.pgc A:visited", "Game links, visited", ".pgcb"},
    {"DIV.pgc A:hover", "Game links, hover", ".pgcb"},
    {"DIV.pgc A:active", "Game links, active", ".pgcb"},
    {".pgbb", "Diagram Border", ""},
    {".pt", "Board caption", ".pgbb"},
    {".pgob", "Table for static games (not replayable)", ""},
    {"DIV.pgi P", "Game Information", ""},
    {".pgib", "Info box", "DIV.pgi P"},
    {".popen", "Opening, variation & subvariation", "DIV.pgi P"},
    {".peco", "ECO code", "DIV.pgi P"},
    {".pplay", "Player names", "DIV.pgi P"},
    {".ptitle", "Player title", "DIV.pgi P"},
    {".pelo", "Player ELO", "DIV.pgi P"},
    {".pevent", "Event, site, date and round", "DIV.pgi P"},
    {"DIV.pgm P", "Game Moves", ""},
    {".pintro", "Introduction text", "DIV.pgm P"},
    {".pm", "Actual game moves", "DIV.pgm P"},
    {".pc", "Comments incl. variation sequences", "DIV.pgm P"},
    {".pc2", "Comments level 2 incl. variation sequences", "DIV.pgm P"},
    {"DIV.pgm .pc EM", "Variations in static games", "DIV.pgm P"},
    {"DIV.pgm .pc2 EM", "Variations level 2 in static games", "DIV.pgm P"},
    {".pf", "Figurines in game comments", "DIV.pgm P"},
    {".panno", "Annotator whole game", "DIV.pgm P"},
    {".ianno", "Annotator name in comment", "DIV.pgm P"},
    {".pclock", "Chess clock time", "DIV.pgm P"},
};

// The BODY root is needed by cmdNewCross_Click, which hangs the user's own selectors under that
// key.
const std::vector<SelectorNode> kCross = {
    {"BODY", "BODY", ""},
    {".pgcb", "Crosstable Html table (border, background etc.)", "BODY"},
    {"DIV.pgc TD", "Crosstable Columns", ".pgcb"},
    {".crow", "Row with opponent numbers or rounds", ".pgcb"},
    {".pplay", "Player names", ".pgcb"},
    {".ptitle", "Player title", ".pgcb"},
    {".pelo", "Player elo", ".pgcb"},
    {"DIV.pgc A", "Game results/links", ".pgcb"},
    {"DIV.pgc A:link", "Game links", ".pgcb"},
    {"DIV.pgc A:visited", "Game links, visited", ".pgcb"},
    {"DIV.pgc A:hover", "Game links, hover", ".pgcb"},
    {"DIV.pgc A:active", "Game links, active", ".pgcb"},
};

}  // namespace

// Gives 32 nodes, or 33 with the info box: 6 from the head, 18 from the body and 8 variation
// links.
std::vector<SelectorNode> ViewerTreeNodes(bool infoBox, bool lineBreaksOff) {
    std::vector<SelectorNode> nodes = kViewerHead;
    if (infoBox) nodes.push_back(kInfoBox);
    nodes.insert(nodes.end(), kViewerBody.begin(), kViewerBody.end());
    // The first link becomes "DIV.pgm .pc A:link" with line breaks off and "DIV.pgm SPAN.pc
    // A:link" with them on. The keys therefore differ between the two settings, and a sheet's
    // rules match the tree only under the setting they were written for.
    const std::string prefix = lineBreaksOff ? "DIV.pgm ." : "DIV.pgm SPAN.";
    for (const VariationLink& link : kVariationLinks)
        nodes.push_back({prefix + link.selector, link.text, ".pc"});
    return nodes;
}

std::vector<SelectorNode> MagazineTreeNodes() { return kMagazine; }

std::vector<SelectorNode> CrossTreeNodes() { return kCross; }

// BODY is the only fixed entry, and the parent for selectors added to the iframe sheet.
std::vector<SelectorNode> IframeTreeNodes() { return {{"BODY", "BODY", ""}}; }

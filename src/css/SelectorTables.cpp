/*
 * Supplies the fixed selector lists that the sheet classes install as their defaults. A list is
 * built on the first call of its function and the same object is returned by reference afterwards,
 * so callers may keep the reference while the program runs but cannot change the list. StyleSheet
 * also derives a number from the length of the two page lists, so adding or removing a selector
 * there changes that number.
 */
#include "css/SelectorTables.h"

const std::vector<std::string>& ViewerPageSelectors() {
    // In a group of four link selectors :hover and :active come last: the four have equal
    // specificity, so the later rule wins and a visited link can still show its hover style.
    static const std::vector<std::string> list = {
        "BODY", ".pgob", ".pgb", ".pgbb", ".pt", "DIV.pgi P", ".pgib", ".popen", ".peco",
        ".ptitle", ".pplay", ".pelo", ".pevent", "DIV.pgm P", ".pintro", ".pm", ".pc", ".pc2",
        ".pf", ".panno", ".ianno", ".pclock",
        "DIV.pgm A:link", "DIV.pgm A:visited", "DIV.pgm A:hover", "DIV.pgm A:active",
        "DIV.pgm .pc A:link", "DIV.pgm .pc A:visited", "DIV.pgm .pc A:hover",
        "DIV.pgm .pc A:active",
        "DIV.pgm .pc2 A:link", "DIV.pgm .pc2 A:visited", "DIV.pgm .pc2 A:hover",
        "DIV.pgm .pc2 A:active",
        // The same variation links when the converter breaks lines in spans.
        "DIV.pgm SPAN.pc A:link", "DIV.pgm SPAN.pc A:visited", "DIV.pgm SPAN.pc A:hover",
        "DIV.pgm SPAN.pc A:active",
        "DIV.pgm SPAN.pc2 A:link", "DIV.pgm SPAN.pc2 A:visited", "DIV.pgm SPAN.pc2 A:hover",
        "DIV.pgm SPAN.pc2 A:active",
        "DIV.pgm .pc EM", "DIV.pgm .pc2 EM", "DIV.pgm IMG"};
    return list;
}

const std::vector<std::string>& MagazinePageSelectors() {
    static const std::vector<std::string> list = {
        "UL.gm", ".gm LI", ".gm A:link", ".gm A:visited", ".gm A:hover", ".gm A:active",
        ".pgxb", "DIV.pgx A:link", "DIV.pgx A:visited", "DIV.pgx A:hover", "DIV.pgx A:active",
        "DIV.pgx H1", "DIV.pgx H2", "DIV.pgx P",
        ".pgcb", "DIV.pgc TD", ".crow", "DIV.pgc A:link", "DIV.pgc A:visited",
        "DIV.pgc A:hover", "DIV.pgc A:active",
        ".pgbb", ".pt", ".pgob", "DIV.pgi P", ".pgib", ".pplay", ".ptitle", ".pelo", ".peco",
        ".pevent", ".popen", "DIV.pgm P", ".pintro", ".pm", "DIV.pgm .pc EM",
        "DIV.pgm .pc2 EM", ".pc", ".pc2", ".pf", ".panno", ".ianno", ".pclock",
        "DIV.pgm IMG"};
    return list;
}

// A link is either :visited or :link, so the order of those two decides nothing; :hover and
// :active can match along with either and have to follow both.
const std::vector<std::string>& CrossTableSelectors() {
    // The visited links come before the unvisited ones in the converter's order.
    static const std::vector<std::string> list = {
        "BODY", "DIV.pgc A", "DIV.pgc A:visited", "DIV.pgc A:link", "DIV.pgc A:hover",
        "DIV.pgc A:active", "DIV.pgc TD", ".crow", ".pplay", ".ptitle", ".pelo", ".pgcb"};
    return list;
}

const std::vector<std::string>& IframeSelectors() {
    static const std::vector<std::string> list = {"BODY"};
    return list;
}

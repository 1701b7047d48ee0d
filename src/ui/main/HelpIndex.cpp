/*
 * Turns the text of a help index into topics with page addresses, a tree of titles and search
 * hits. Read fills topics_ with one row per line and AddPost splits a line at its semicolons;
 * BuildTree and Search work on that table, so Read has to come first. A topic's row is its line
 * number less one, and a line that is too short or rejected leaves its row unfilled, which keeps
 * the later rows in step. Read and BuildTree catch errors and report them, keeping what was done
 * up to then.
 */
#include "main/HelpIndex.h"

#include "core/KdError.h"
#include "core/KeyIndex.h"
#include "platform/Platform.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace {

// The cast to unsigned char in the parameter matters: tolower is undefined for negative values,
// which bytes above 127 can be as plain char.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// The numeric value of the text's leading number, 0 when it has none.
int LevelValue(const std::string& text) {
    const char* begin = text.c_str();
    while (*begin == ' ') ++begin;
    char* end = nullptr;
    double value = std::strtod(begin, &end);
    // The limit keeps the rounded value well inside int. "2" and "2x" give 2, "2.5" rounds to 3,
    // and "x" gives 0.
    if (end == begin || !std::isfinite(value) || std::fabs(value) > 1e6) return 0;
    return int(std::lround(value));
}

}  // namespace

HelpIndex::HelpIndex(std::string base, std::string sep, bool baseEndsWithSep)
    : base_(std::move(base)), sep_(std::move(sep)), baseEndsWithSep_(baseEndsWithSep) {}

// Gives the number of the last line holding a semicolon, so trailing lines without one are left
// out: "1;a\n2;b\n\nend" gives 2. Text without a line feed gives 0, which Read refuses.
int HelpIndex::Countlines(const std::string& text) {
    if (text.find('\n') == std::string::npos) return 0;
    int line = 1, lastWithSemicolon = 0;
    for (char c : text) {
        if (c == '\n')
            ++line;
        else if (c == ';')
            lastWithSemicolon = line;
    }
    return lastWithSemicolon;
}

void HelpIndex::Read(const std::string& text) {
    topics_.clear();
    int count = Countlines(text);
    if (count < 2) {
        platform().MsgBox("Help index file is corrupt.", MsgButtons::OK, MsgIcon::Critical, "Error");
        return;
    }
    // All rows exist before the first line is read, so AddPost can store by line number even when
    // lines are skipped.
    topics_.resize(count);
    try {
        size_t start = 0;
        for (int number = 1; number <= count && start <= text.size(); ++number) {
            size_t lf = text.find('\n', start);
            std::string_view line =
                std::string_view(text).substr(start, lf == std::string::npos ? std::string::npos : lf - start);
            // Only a carriage return before the line feed belongs to the line end.
            if (lf != std::string::npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
            // Lines of up to three characters, blank ones among them, are passed over without a
            // message, but their number is still used up.
            if (line.size() > 3) AddPost(line, number);
            // A line feed at the very end closes the last line and does not start another.
            if (lf == std::string::npos || lf + 1 == text.size()) break;
            start = lf + 1;
        }
    } catch (const std::exception& e) {
        ReportError(e.what(), "Error building help");
    }
}

void HelpIndex::AddPost(std::string_view line, int lineNumber) {
    size_t first = line.find(';');
    // This ends the whole reading, as Read's catch lies outside its loop; a line with too few
    // further delimiters loses just itself.
    if (first == std::string::npos) throw KdError("Invalid procedure call or argument");
    std::string levelText(line.substr(0, first));
    if (levelText.empty()) {
        platform().MsgBox("Missing rank number in help index line number " + std::to_string(lineNumber),
                          MsgButtons::OK, MsgIcon::Information, "Error In Help Index");
        levelText = "1";
    }
    int level = LevelValue(levelText);
    size_t second = line.find(';', first + 1);
    size_t third = second == std::string::npos ? second : line.find(';', second + 1);
    size_t fourth = third == std::string::npos ? third : line.find(';', third + 1);
    // Four semicolons are needed, the last one closing the subfolder: "1;Boards;b.htm;sub" is
    // refused, "1;Boards;b.htm;sub;" is taken. Text after the fourth is ignored.
    if (fourth == std::string::npos) {
        platform().MsgBox("Missing delimiter \";\" in help index.", MsgButtons::OK, MsgIcon::Critical, "Error");
        return;
    }
    if (lineNumber < 1 || lineNumber > int(topics_.size())) topics_.resize(std::max(lineNumber, 1));
    HelpTopic& topic = topics_[lineNumber - 1];
    topic.level = level;
    topic.title = line.substr(first + 1, second - first - 1);
    topic.file = line.substr(second + 1, third - second - 1);
    topic.subfolder = line.substr(third + 1, fourth - third - 1);
    topic.page = PageAddress(topic.file, topic.subfolder);
}

std::string HelpIndex::PageAddress(const std::string& file, const std::string& subfolder) const {
    // With base "/h", separator "/" and subfolder "sub", "b.htm" becomes "/h/sub/b.htm"; an empty
    // subfolder adds no second separator.
    std::string page = baseEndsWithSep_ ? base_ : base_ + sep_;
    if (!subfolder.empty()) page += subfolder + sep_;
    return page + file;
}

// Each row adds one node or ends the loop by throwing, so node i belongs to topic i and a parent's
// index is always lower than its child's.
std::vector<HelpNode> HelpIndex::BuildTree() const {
    std::vector<HelpNode> nodes;
    nodes.reserve(topics_.size());
    try {
        int current[4] = {-1, -1, -1, -1};   // the latest node of levels 1 to 3
        // The rows of the titles met, in one flat table: no copy of a title,
        // no allocation per topic.
        KeyIndex<ExactKeys> titles;
        titles.Reserve(topics_.size());
        const auto titleAt = [this](size_t row) -> const std::string& { return topics_[row].title; };
        for (size_t row = 0; row < topics_.size(); ++row) {
            const HelpTopic& topic = topics_[row];
            // The first row is a root whatever its rank, so that the rows after it can find a
            // parent.
            int level = row == 0 ? 1 : topic.level;
            int parent = -1;
            if (level == 2)
                parent = current[1];
            else if (level == 3)
                parent = current[2];
            else if (level != 1)
                parent = current[3];
            if (level != 1 && parent < 0) throw KdError("Element not found");
            // Empty titles are exempt, so several may occur; a repeated title stops the build and
            // the nodes made so far are returned.
            if (!topic.title.empty() && !titles.Add(topic.title, row, titleAt))
                throw KdError("Key is not unique in collection");
            nodes.push_back({topic.title, parent});
            if (level >= 1 && level <= 3) current[level] = int(nodes.size()) - 1;
        }
    } catch (const std::exception& e) {
        ReportError(e.what(), "Error building help index tree. Procedure BuildKDTree.");
    }
    return nodes;
}

// Matches any part of a title regardless of case and keeps the index order. An empty text finds
// every topic that has a title.
std::vector<HelpTopic> HelpIndex::Search(const std::string& text) const {
    std::vector<HelpTopic> hits;
    std::string wanted = Lower(text);
    for (const HelpTopic& t : topics_)
        if (!t.title.empty() && Lower(t.title).find(wanted) != std::string::npos) hits.push_back(t);
    return hits;
}

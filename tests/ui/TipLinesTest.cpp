#include "common/TipLines.h"
#include "common/WrappedTip.h"

#include <QFontMetrics>
#include <QTextBoundaryFinder>
#include <QToolTip>
#include <QWidget>

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// Letters of scripts whose characters take two or three bytes in UTF-8.
const std::vector<std::pair<char32_t, char32_t>> kScripts = {
    {0x00C0, 0x00FF},   // Latin with accents
    {0x0391, 0x03C9},   // Greek
    {0x0410, 0x044F},   // Cyrillic
    {0x05D0, 0x05EA},   // Hebrew
    {0x0627, 0x064A},   // Arabic
    {0x0905, 0x0939},   // Devanagari
    {0x0E01, 0x0E2E},   // Thai
    {0x4E00, 0x9FFF},   // Chinese
    {0xAC00, 0xD7A3},   // Korean
};

// A seeded text of one to three of those scripts mixed, with blanks, accents
// (combining marks) and zero-width non-joiners among the letters.
QString RandomText(std::mt19937& random) {
    std::uniform_int_distribution<size_t> script(0, kScripts.size() - 1);
    std::vector<size_t> scripts(std::uniform_int_distribution<size_t>(1, 3)(random));
    for (size_t& s : scripts) s = script(random);
    const int length = std::uniform_int_distribution<int>(20, 400)(random);
    std::uniform_int_distribution<int> kind(0, 99);
    std::u32string text;
    for (int i = 0; i < length; ++i) {
        const int k = kind(random);
        if (k < 8) {
            text += U' ';
        } else if (k < 14 && !text.empty()) {
            text += char32_t(std::uniform_int_distribution<int>(0x0300, 0x036F)(random));
        } else if (k < 18 && !text.empty()) {
            text += U'\u200C';
        } else {
            const auto [low, high] = kScripts[scripts[std::uniform_int_distribution<size_t>(0, scripts.size() - 1)(random)]];
            text += char32_t(std::uniform_int_distribution<uint32_t>(low, high)(random));
        }
    }
    return QString::fromStdU32String(text);
}

QString Repeated(const QString& piece, int times) {
    QString text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

// What keeps lines from being text wrapped at width: a line wider than width
// that is more than one character as the reader sees it, a line starting
// inside such a character (at an accent or a non-joiner), or lines that do
// not give the text back.
std::vector<std::string> Faults(const QString& text, const QStringList& lines, const QFontMetrics& metrics, int width) {
    std::vector<std::string> faults;
    if (lines.join(QString()) != text) faults.push_back("the lines do not give the text back");
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    for (const QString& line : lines) {
        const int advance = metrics.horizontalAdvance(line);
        clusters.setPosition(start);
        if (!clusters.isAtBoundary()) faults.push_back("a line starts inside a character at " + std::to_string(start));
        const bool oneCluster = clusters.toNextBoundary() == start + line.size();
        if (advance > width && !oneCluster)
            faults.push_back("a line of " + std::to_string(line.size()) + " is " + std::to_string(advance) + " px");
        if (line.isEmpty()) faults.push_back("an empty line");
        start += line.size();
    }
    return faults;
}

}  // namespace

// A tool tip's lines each fit the width they are given, measured whole as
// they are drawn, whatever the scripts mixed; they break only between
// characters as the reader sees them, so a letter keeps its accents and a
// non-joiner never starts a line; one character wider than the width stands
// alone; and the lines give the text back, nothing lost or doubled.
TEST(TipLines, EveryLineFitsItsWidthAndTheLinesGiveTheTextBack) {
    const QFontMetrics metrics(QToolTip::font());
    struct Row {
        std::string what;
        QString text;
    };
    std::vector<Row> rows = {
        {"a letter with 40 accents, again and again", Repeated("a" + Repeated(QString(QChar(0x0301)), 40) + " ", 30)},
        {"one letter with 400 accents", "b" + Repeated(QString(QChar(0x0308)), 400)},
        {"non-joiners in a word", Repeated(QString::fromUtf8("\u0645\u06CC\u200C\u062E\u0648\u0627\u0647\u0645"), 60)},
        {"a non-joiner after every letter", Repeated(QString::fromUtf8("\u0628\u200C"), 300)},
        {"a name without blanks", Repeated("club_tournament_", 40) + ".pgn"},
        {"words", Repeated("The games of the club ", 50)},
    };
    std::mt19937 random(70);
    for (int i = 0; i < 252; ++i) rows.push_back({"random text " + std::to_string(i), RandomText(random)});

    for (const int width : {772, 300, 40}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(row.what + " at " + std::to_string(width) + " px");
            const std::vector<std::string> faults = Faults(row.text, TipLines(row.text, metrics, width), metrics, width);
            EXPECT_TRUE(faults.empty()) << faults.front() << (faults.size() > 1 ? " and more" : "");
        }
    }
}

// A tip too wide for the screen breaks after blanks where it can, and
// where the text has a line feed; a tip that fits stays as it is.
TEST(TipLines, ATipBreaksAfterBlanksAndAtItsLineFeeds) {
    QWidget widget;
    const QString text = "first\n" + Repeated("second ", 400) + "\nthird";
    const QStringList lines = WrappedForTip(text, QPoint(10, 10), widget).split('\n');
    ASSERT_GT(lines.size(), 4);
    EXPECT_EQ(lines.front(), "first");
    EXPECT_EQ(lines.back(), "third");
    EXPECT_EQ(lines.mid(1, lines.size() - 2).join(QString()), Repeated("second ", 400));
    for (const QString& line : lines.mid(1, lines.size() - 3)) EXPECT_TRUE(line.endsWith("second ")) << line.toStdString();
    EXPECT_EQ(WrappedForTip("short\ntip", QPoint(10, 10), widget), "short\ntip");
}

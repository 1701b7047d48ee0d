#include "common/EditedTextFile.h"
#include "common/PlainTextArea.h"

#include "ScriptedPlatform.h"
#include "TestAppFolder.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QStringDecoder>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>
#include <vector>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

struct FileCase {
    const char* name;
    std::string bytes;
};

const FileCase kFiles[] = {
    {"CR LF", "<HTML>\r\n<BODY>\r\n</BODY>\r\n"},
    {"LF", "<HTML>\n<BODY>\n</BODY>"},
    {"UTF-8 with mark and hard space", "\xEF\xBB\xBFK\xC3\xB8" "benhavn\xC2\xA0" "2\r\n"},
    {"Windows-1252", "caf\xE9\xA0\x80 \x81 \x9F\r\n"},
    {"mixed line ends", "a\r\nb\nc\rd"},
    {"empty", ""},
};

// The answer to whether a Windows-1252 file may turn UTF-8.
bool SayYes() { return true; }

// An edit in the text area: removed characters from at (-1: the end) are
// replaced by typed.
struct Edit {
    int at;
    int removed;
    QString typed;
};

// The file as the editor shows it and hands it back after edits and a save.
std::string SavedThroughTheTextArea(EditedTextFile& file, const std::string& path,
                                    const std::vector<Edit>& edits) {
    PlainTextArea area;
    file.Show(area);
    for (const Edit& edit : edits) {
        if (edit.at >= 0)
            area.Select(edit.at, edit.removed);
        else
            area.moveCursor(QTextCursor::End);
        if (edit.removed > 0 || !edit.typed.isEmpty()) area.ReplaceSelection(edit.typed);
    }
    EXPECT_TRUE(file.Save(path, area, SayYes));
    return ReadBytes(path);
}

std::string SavedThroughTheTextArea(EditedTextFile& file, const std::string& path, const Edit& edit) {
    return SavedThroughTheTextArea(file, path, std::vector<Edit>{edit});
}

std::string SavedThroughTheTextArea(EditedTextFile& file, const std::string& path, const QString& typedAtEnd) {
    return SavedThroughTheTextArea(file, path, Edit{-1, 0, typedAtEnd});
}

bool OwnerMayWrite(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && (st.st_mode & S_IWUSR) != 0;
}

}  // namespace

TEST(EditedTextFile, AnUneditedSaveGivesBackTheBytes) {
    ScriptedPlatform p;
    TempDir dir;
    for (const FileCase& c : kFiles) {
        const std::string path = dir / "t.htm";
        WriteBytes(path, c.bytes);
        EditedTextFile file;
        ASSERT_TRUE(file.Load(path)) << c.name;
        EXPECT_EQ(SavedThroughTheTextArea(file, path, QString()), c.bytes) << c.name;
    }
}

// Only the changed part is written anew, in the file's encoding: the lines
// around it keep their own line ends, and new line breaks take the file's
// most frequent one.
TEST(EditedTextFile, AnEditedSaveKeepsTheBytesOutsideTheEdit) {
    ScriptedPlatform p;
    TempDir dir;
    struct Case {
        const char* name;
        std::string before;
        Edit edit;
        std::string after;
    } cases[] = {
        {"typed Windows-1252 characters", "caf\xE9\r\n", {-1, 0, "\u00E9\u20AC"}, "caf\xE9\r\n\xE9\x80"},
        {"typed line in UTF-8", "a\xC2\xA0" "b\n", {-1, 0, "x\ny"}, "a\xC2\xA0" "b\nx\ny"},
        {"byte order mark and hard space", "\xEF\xBB\xBF" "a\r\n", {-1, 0, "\u00A0"},
         "\xEF\xBB\xBF" "a\r\n\xC2\xA0"},
        // A character that Windows-1252 has no byte for turns the file into UTF-8.
        {"character Windows-1252 lacks", "caf\xE9\n", {-1, 0, "\u4E2D"}, "caf\xC3\xA9\n\xE4\xB8\xAD"},
        {"letter after mixed line ends", "a\r\nb\nc", {-1, 0, "x"}, "a\r\nb\ncx"},
        {"lone CR", "a\rb", {-1, 0, "x"}, "a\rbx"},
        {"new line among CR LF lines", "a\r\nb\r\nc\nd", {3, 0, "\n"}, "a\r\nb\r\n\r\nc\nd"},
        {"new lines in an LF file", "a\nb\nc\r\nd", {0, 0, "x\ny\n"}, "x\ny\na\nb\nc\r\nd"},
        {"new line in a CR file", "a\rb\rc\nd", {-1, 0, "\n"}, "a\rb\rc\nd\r"},
        {"deleted line between CR and LF", "a\rX\nb", {2, 1, ""}, "a\r\r\nb"},
        // Enter right after a lone CR: an LF there would join it into one CR LF.
        {"new line after a lone CR", "a\rb\nc\nd\n", {2, 0, "\n"}, "a\r\r\nb\nc\nd\n"},
        {"replaced text", "<P>\r\n<B>old</B>\n</P>\r", {7, 3, "new"}, "<P>\r\n<B>new</B>\n</P>\r"},
        {"replaced lines", "a\rb\nc\r\nd", {0, 5, "x\ny\nz"}, "x\ry\nz\r\nd"},
        {"Windows-1252", "caf\xE9\r\nb\nc\x81", {-1, 0, "\u00E9"}, "caf\xE9\r\nb\nc\x81\xE9"},
        {"Windows-1252 turned UTF-8", "caf\xE9\r\nb\nc", {-1, 0, "\u4E2D"},
         "caf\xC3\xA9\r\nb\nc\xE4\xB8\xAD"},
        {"paragraph separator", "a\xE2\x80\xA9" "b\r\nc", {-1, 0, "x"}, "a\xE2\x80\xA9" "b\r\ncx"},
        {"Shift+Enter's line separator", "caf\xE9\r\n", {-1, 0, "\u2028x"}, "caf\xE9\r\n\r\nx"},
        {"two byte order marks", "\xEF\xBB\xBF\xEF\xBB\xBF" "ab\r\n", {-1, 0, "x"},
         "\xEF\xBB\xBF\xEF\xBB\xBF" "ab\r\nx"},
    };
    for (const Case& c : cases) {
        const std::string path = dir / "t.htm";
        WriteBytes(path, c.before);
        EditedTextFile file;
        ASSERT_TRUE(file.Load(path));
        EXPECT_EQ(SavedThroughTheTextArea(file, path, c.edit), c.after) << c.name;
    }
}

// Edited in several places before one save, line breaks added and removed
// included, every byte outside the edits stays: the lines between keep
// their own line ends.
TEST(EditedTextFile, EditsInSeveralPlacesKeepEveryByteOutsideThem) {
    ScriptedPlatform p;
    TempDir dir;
    // Windows-1252, its line ends mixed (CR LF is the most frequent).
    const std::string file1252 = "[White \"M\xF8ller\"]\r\n[Black \"B\"]\n\r\n1. e4 {\x80}\r2. d4\r\n1-0\n";
    struct Case {
        const char* name;
        std::string before;
        std::vector<Edit> edits;
        std::string after;
    } cases[] = {
        {"letters in two places", "a\r\nb\nc\rd\n", {{0, 0, "x"}, {-1, 0, "y"}}, "xa\r\nb\nc\rd\ny"},
        {"a line added at the start and the end", file1252, {{0, 0, "[Event \"E\"]\n"}, {-1, 0, "\n"}},
         "[Event \"E\"]\r\n[White \"M\xF8ller\"]\r\n[Black \"B\"]\n\r\n1. e4 {\x80}\r2. d4\r\n1-0\n\r\n"},
        {"a line split and two joined", file1252, {{3, 0, "\n"}, {40, 1, ""}},
         "[Wh\r\nite \"M\xF8ller\"]\r\n[Black \"B\"]\n\r\n1. e4 {\x80}2. d4\r\n1-0\n"},
        {"lines removed in two places", file1252, {{16, 12, ""}, {24, 10, "x"}},
         "[White \"M\xF8ller\"]\n\r\n1. e4 x1-0\n"},
        {"Enter typed in two places", "a\nb\r\nc\rd\r\ne\n", {{1, 0, "\n"}, {8, 0, "\n"}},
         "a\r\n\nb\r\nc\rd\r\n\r\ne\n"},
        // The last edit joins the two before it and ends inside the later one.
        {"an edit over two earlier ones", "abcdefghij\r\nk\n", {{1, 0, "X"}, {6, 0, "YYYY"}, {0, 7, "Z"}},
         "ZYYYfghij\r\nk\n"},
        {"an edit over three earlier ones", file1252, {{1, 0, "1"}, {9, 0, "22"}, {20, 0, "333"}, {2, 20, ""}},
         "[13[Black \"B\"]\n\r\n1. e4 {\x80}\r2. d4\r\n1-0\n"},
        {"a UTF-8 line added in the middle", "\xEF\xBB\xBF" "a\nb\r\nc\rd\n", {{4, 0, "\u00E9\n"}, {0, 1, "A"}},
         "\xEF\xBB\xBF" "A\nb\r\n\xC3\xA9\nc\rd\n"},
    };
    for (const Case& c : cases) {
        const std::string path = dir / "t.pgn";
        WriteBytes(path, c.before);
        EditedTextFile file;
        ASSERT_TRUE(file.Load(path));
        EXPECT_EQ(SavedThroughTheTextArea(file, path, c.edits), c.after) << c.name;
    }
}

// A long session's edits in more places apart than the editor keeps apart
// (past that it joins neighbouring places), in any order: every byte outside
// them still stays, the lines between with their own line ends.
TEST(EditedTextFile, EditsInMorePlacesThanKeptApartKeepEveryByteOutsideThem) {
    ScriptedPlatform p;
    TempDir dir;
    // Lines of three characters, their line ends mixed; an edit types "x"
    // over the "a" that begins a line.
    constexpr int kLines = 1300;
    const char* const ends[] = {"\r\n", "\n", "\r\n", "\r"};
    std::string before;
    for (int line = 0; line < kLines; ++line) before += "a" + std::to_string(line % 10) + ends[line % 4];
    std::vector<int> forward(1200);
    for (int i = 0; i < 1200; ++i) forward[static_cast<size_t>(i)] = i;
    std::vector<int> backward(forward.rbegin(), forward.rend());
    std::vector<int> evenThenOdd;
    for (int start : {0, 1})
        for (int line = start; line < 1200; line += 2) evenThenOdd.push_back(line);
    const struct {
        const char* name;
        const std::vector<int>& lines;
    } orders[] = {{"first line to last", forward}, {"last line to first", backward},
                  {"every other line, then those between", evenThenOdd}};
    for (const auto& order : orders) {
        std::vector<Edit> edits;
        std::vector<bool> edited(kLines, false);
        for (int line : order.lines) {
            edits.push_back({3 * line, 1, "x"});
            edited[static_cast<size_t>(line)] = true;
        }
        std::string after;
        for (int line = 0; line < kLines; ++line)
            after += (edited[static_cast<size_t>(line)] ? "x" : "a") + std::to_string(line % 10) + ends[line % 4];
        const std::string path = dir / "t.pgn";
        WriteBytes(path, before);
        EditedTextFile file;
        ASSERT_TRUE(file.Load(path));
        EXPECT_EQ(SavedThroughTheTextArea(file, path, edits), after) << order.name;
    }
}

// A command that puts back the whole text (the player tags update) changed
// only some lines: the others keep their bytes.
TEST(EditedTextFile, AWholeTextPutBackKeepsTheLinesItDidNotChange) {
    ScriptedPlatform p;
    TempDir dir;
    const std::string path = dir / "t.pgn";
    WriteBytes(path, "[White \"A\"]\r\n[Result \"1-0\"]\n\r\n1. e4 1-0\r\r\n"
                     "[White \"A\"]\n[Result \"0-1\"]\r\n\n1. d4 0-1\n");
    EditedTextFile file;
    ASSERT_TRUE(file.Load(path));
    PlainTextArea area;
    file.Show(area);
    area.SetPlainTextQuietly(QStringLiteral("[White \"A\"]\n[Result \"1-0\"]\n[WhiteElo \"1\"]\n\n1. e4 1-0\n\n"
                                            "[White \"A\"]\n[Result \"0-1\"]\n[WhiteElo \"1\"]\n\n1. d4 0-1\n"));
    ASSERT_TRUE(file.Save(path, area, SayYes));
    EXPECT_EQ(ReadBytes(path), "[White \"A\"]\r\n[Result \"1-0\"]\n[WhiteElo \"1\"]\r\n\r\n1. e4 1-0\r\r\n"
                               "[White \"A\"]\n[Result \"0-1\"]\r\n[WhiteElo \"1\"]\r\n\n1. d4 0-1\n");
}

// Lines that many games hold alike, the line ends of the games differing: a
// line taken out of each game at once (the whole text replaced, as the undo
// of an edit in many places reports it), every line keeps its own line end.
TEST(EditedTextFile, LinesThatRepeatKeepTheirOwnLineEndsAroundAnEditInEachGame) {
    ScriptedPlatform p;
    TempDir dir;
    const struct {
        const char* name;
        std::string before;
        QString text;
        std::string after;
    } cases[] = {
        // Each game's tag line is in the file twice, once on either side of a line held once.
        {"a line taken out of each game", "[a]\r\n[T]\r\n[b]\n[T]\n[c]\r\n[T]\r\nU\n[a]\n[T]\n[b]\r\n[T]\r\n[c]\n[T]\n",
         "[a]\n[b]\n[c]\nU\n[a]\n[b]\n[c]\n", "[a]\r\n[b]\n[c]\r\nU\n[a]\n[b]\r\n[c]\n"},
        {"a line taken out of games all alike", "[R]\r\n[T]\r\n\r\n[R]\r\n[T]\r\n\r\n[R]\n[T]\n\n[R]\n[T]\n\n[R]\r\n[T]\r\n\r\n",
         "[R]\n\n[R]\n\n[R]\n\n[R]\n\n[R]\n\n", "[R]\r\n\r\n[R]\r\n\r\n[R]\n\n[R]\n\n[R]\r\n\r\n"},
    };
    for (const auto& c : cases) {
        const std::string path = dir / "t.pgn";
        WriteBytes(path, c.before);
        EditedTextFile file;
        ASSERT_TRUE(file.Load(path));
        PlainTextArea area;
        file.Show(area);
        area.Select(0, int(area.PlainText().size()));
        area.ReplaceSelection(c.text);
        ASSERT_TRUE(file.Save(path, area, SayYes));
        EXPECT_EQ(ReadBytes(path), c.after) << c.name;
    }
}

TEST(EditedTextFile, ASecondSaveKeepsWhatTheFirstWrote) {
    ScriptedPlatform p;
    TempDir dir;
    const std::string path = dir / "t.pgn";
    WriteBytes(path, "\xEF\xBB\xBF\xEF\xBB\xBF" "a\r\nb\nc\rd");
    EditedTextFile file;
    ASSERT_TRUE(file.Load(path));
    EXPECT_EQ(file.Text(), QStringLiteral("\uFEFFa\nb\nc\nd"));
    SavedThroughTheTextArea(file, path, QStringLiteral("x"));
    EXPECT_EQ(SavedThroughTheTextArea(file, path, Edit{1, 0, "y"}),
              "\xEF\xBB\xBF\xEF\xBB\xBF" "ya\r\nb\nc\rdx");

    // A Windows-1252 file that became UTF-8 stays UTF-8.
    WriteBytes(path, "caf\xE9\r\nb\n");
    ASSERT_TRUE(file.Load(path));
    SavedThroughTheTextArea(file, path, QStringLiteral("\u4E2D"));
    EXPECT_EQ(SavedThroughTheTextArea(file, path, QStringLiteral("\u00E9")),
              "caf\xC3\xA9\r\nb\n\xE4\xB8\xAD\xC3\xA9");
    EXPECT_EQ(file.TextEncoding(), EditedTextFile::Encoding::Utf8);
}

// A save counts anew only the bytes about those it rewrote; the file then
// stands as its saved bytes read whole: the same text, new line end and place
// of each character. A run of letters before the rewritten bytes moves them
// about a mark of the file's index (a few thousand bytes apart, each between
// two characters), and one after them makes places reached through its marks.
TEST(EditedBytes, ASaveIndexesAsTheSavedBytesReadWhole) {
    constexpr size_t kToTheEnd = std::string::npos;
    const struct {
        const char* name;
        std::string before;
        size_t from, removed;   // bytes
        std::string typed;
    } cases[] = {
        {"a CR before and an LF after the rewritten bytes join", "a\rX\nb", 2, 1, ""},
        {"a CR LF parted", "a\r\nb", 2, 0, "X"},
        {"an LF typed after a CR", "a\rb", 2, 0, "\n"},
        {"a CR typed before an LF", "a\nb", 1, 0, "\r"},
        {"CR LFs taken out", "a\r\n\r\nb", 1, 4, ""},
        {"UTF-8 sequences replaced", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80" "b", 2, 3,
         "\xF0\x9F\x98\x81\xC2\xA0"},
        {"Windows-1252", "caf\xE9\r\n\x81", 3, 1, "\xE8\xE8\n"},
        {"typed after a byte order mark", "\xEF\xBB\xBF" "a\r\n", 3, 0, "\r\n"},
        {"all but a byte order mark taken out", "\xEF\xBB\xBF" "ab", 3, kToTheEnd, ""},
        {"all taken out", "ab\r\n", 0, kToTheEnd, ""},
        {"nothing rewritten", "a\r\n", 1, 0, ""},
        {"a long stretch typed", "a\nb", 1, 0, std::string(10000, 'x') + "\r\n"},
        {"a long stretch taken out", "a\r\nb", 1, 6000, ""},
    };
    std::vector<size_t> lettersBefore{0};
    for (size_t n = 4093; n <= 4099; ++n) lettersBefore.push_back(n);
    for (const auto& c : cases) {
        for (const size_t letters : lettersBefore) {
            for (const size_t lettersAfter : {0, 9000}) {
                const std::string before = std::string(letters, 'a') + c.before + std::string(lettersAfter, 'a');
                const size_t from = letters + c.from, removed = std::min(c.removed, before.size() - from);
                const std::string after = before.substr(0, from) + c.typed + before.substr(from + removed);
                const std::string name = std::string(c.name) + ", letters " + std::to_string(letters) + " and " +
                                         std::to_string(lettersAfter);
                EditedBytes saved;
                saved.SetBytes(before);
                saved.Take({after, saved.TextEncoding(), false,
                            EditedBytes::Rewritten{from, from + removed, from + c.typed.size()}});
                EditedBytes read;
                read.SetBytes(after);
                ASSERT_EQ(saved.TextEncoding(), read.TextEncoding()) << name;
                ASSERT_EQ(saved.TextSize(), read.TextSize()) << name;
                EXPECT_EQ(saved.NewLineEnd(), read.NewLineEnd()) << name;
                EXPECT_EQ(saved.Text(), read.Text()) << name;
                // A wrong place takes the wrong bytes for every character up to the next mark.
                for (size_t unit = 0; unit <= read.TextSize(); unit += read.TextSize() - unit > 8 ? 509 : 1) {
                    const std::vector<EditedBytes::Change> typed{{unit, unit + 1, u"#"}};
                    ASSERT_EQ(saved.Encode(typed).bytes, read.Encode(typed).bytes) << name << ", unit " << unit;
                }
            }
        }
    }
}

// The byte keeping decodes UTF-8 on its own; it must take the same bytes for
// UTF-8 and read them as the same text as Qt does.
TEST(EditedTextFile, ReadsUtf8AsQtDoes) {
    std::vector<std::string> samples = {
        "K\xC3\xB8" "benhavn", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\xEF\xBF\xBE", "\xF4\x8F\xBF\xBF",
        "\xF4\x90\x80\x80", "\xED\xA0\x80", "\xC0\x80", "\xC1\xBF", "\xE0\x80\x80", "\xE0\x9F\xBF",
        "\xF0\x80\x80\x80", "\xF0\x8F\xBF\xBF", "\xF5\x80\x80\x80", "\xFF", "\x80", "\xC3", "\xE2\x82",
        "a\xC3(b", "\xEF\xB7\x90", "\xC2\xA0\xC2\x85"};
    std::mt19937 random(29);
    const unsigned char pieces[] = {'a', 0x80, 0x8F, 0x9F, 0xA0, 0xBF, 0xC2, 0xDF, 0xE0, 0xED,
                                    0xEF, 0xF0, 0xF4, 0xF5, 0xFF};
    for (int n = 0; n < 5000; ++n) {
        std::string bytes;
        for (int k = int(random() % 6); k > 0; --k) bytes += char(pieces[random() % std::size(pieces)]);
        samples.push_back(bytes);
    }
    for (const std::string& bytes : samples) {
        QStringDecoder qt(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        const QString qtText = qt.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
        ASSERT_EQ(EditedTextFile::IsUtf8(bytes), !qt.hasError()) << bytes;
        if (qt.hasError()) continue;
        EditedTextFile file;
        file.SetBytes(bytes);
        EXPECT_EQ(file.Text(), qtText) << bytes;
    }
}

// A file the user made read-only is not written over: the save says so and
// keeps the edit, which the next save writes once the file may be written. A
// save with nothing changed writes nothing and leaves the file read-only.
TEST(EditedTextFile, RefusesAReadOnlyFileAndKeepsTheEdit) {
    ScriptedPlatform p;
    TempDir dir;
    const std::string path = dir / "t.htm";
    WriteBytes(path, "old");
    const auto writeBits = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    fs::permissions(path, writeBits, fs::perm_options::remove);
    EditedTextFile file;
    ASSERT_TRUE(file.Load(path));
    PlainTextArea area;
    file.Show(area);
    EXPECT_TRUE(file.Save(path, area, SayYes));
    EXPECT_TRUE(p.boxes.empty());

    area.ReplaceSelection(QStringLiteral("new "));
    p.ExpectBox(MsgResult::OK, "Error");
    EXPECT_FALSE(file.Save(path, area, SayYes));
    ASSERT_EQ(p.boxes.size(), 1u);
    EXPECT_EQ(p.boxes.back().text,
              "Cannot write " + path + ": " + std::strerror(EACCES) + "\r\nUnexpected error in procedure SaveFile");
    EXPECT_EQ(ReadBytes(path), "old");
    EXPECT_FALSE(OwnerMayWrite(path));
    EXPECT_EQ(fs::directory_iterator(dir.Path())->path().filename(), "t.htm");

    fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_TRUE(file.Save(path, area, SayYes));
    EXPECT_EQ(ReadBytes(path), "new old");
}

TEST(EditedTextFile, AFailedReadOrWriteIsReportedAndKeepsTheText) {
    ScriptedPlatform p;
    TempDir dir;
    EditedTextFile file;
    file.SetBytes("kept");
    p.ExpectBox(MsgResult::OK, "Error");
    EXPECT_FALSE(file.Load(dir / "missing.htm"));
    EXPECT_EQ(file.Text(), QStringLiteral("kept"));
    p.ExpectBox(MsgResult::OK, "Error");
    PlainTextArea area;
    file.Show(area);
    area.ReplaceSelection(QStringLiteral("new "));
    EXPECT_FALSE(file.Save(dir / "no/such/folder.htm", area, SayYes));
    // The failed save keeps the edit counted: the next save writes it.
    const std::string path = dir / "t.htm";
    EXPECT_TRUE(file.Save(path, area, SayYes));
    EXPECT_EQ(ReadBytes(path), "new kept");
    EXPECT_NE(p.boxes.back().text.find("Unexpected error in procedure SaveFile"), std::string::npos);
}

TEST(PlainTextArea, TheClipboardKeepsHardSpacesAndTakesPlainTextOnly) {
    PlainTextArea area;
    area.SetPlainTextQuietly(QStringLiteral("a\u00A0b\nc"));
    area.Select(0, 5);
    area.CopyToClipboard();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("a\u00A0b\nc"));
    area.copy();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("a\u00A0b\nc"));
    auto* rich = new QMimeData;
    rich->setHtml(QStringLiteral("<b>bold</b>"));
    rich->setText(QStringLiteral("bold"));
    QApplication::clipboard()->setMimeData(rich);
    area.Select(1, 1);
    area.paste();
    EXPECT_EQ(area.PlainText(), QStringLiteral("aboldb\nc"));
}

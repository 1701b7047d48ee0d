#include "common/EditedTextFile.h"
#include "common/PlainTextArea.h"

#include "ScriptedPlatform.h"
#include "TestAppFolder.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <gtest/gtest.h>

#include <filesystem>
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

// The file as the editor shows it and hands it back after a save.
std::string SavedThroughTheTextArea(EditedTextFile& file, const std::string& path, const QString& edit) {
    PlainTextArea area;
    area.SetPlainTextQuietly(file.Text());
    if (!edit.isEmpty()) {
        area.moveCursor(QTextCursor::End);
        area.ReplaceSelection(edit);
    }
    EXPECT_TRUE(file.Save(path, area.PlainText()));
    return ReadBytes(path);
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

TEST(EditedTextFile, AnEditedSaveKeepsEncodingLineEndsAndHardSpaces) {
    ScriptedPlatform p;
    TempDir dir;
    struct Case {
        std::string before;
        QString typed;
        std::string after;
    } cases[] = {
        {"caf\xE9\r\n", QStringLiteral("\u00E9\u20AC"), "caf\xE9\r\n\xE9\x80"},
        {"a\xC2\xA0" "b\n", QStringLiteral("x\ny"), "a\xC2\xA0" "b\nx\ny"},
        {"\xEF\xBB\xBF" "a\r\n", QStringLiteral("\u00A0"), "\xEF\xBB\xBF" "a\r\n\xC2\xA0"},
        // A character that Windows-1252 has no byte for turns the file into UTF-8.
        {"caf\xE9\n", QStringLiteral("\u4E2D"), "caf\xC3\xA9\n\xE4\xB8\xAD"},
    };
    for (const Case& c : cases) {
        const std::string path = dir / "t.htm";
        WriteBytes(path, c.before);
        EditedTextFile file;
        ASSERT_TRUE(file.Load(path));
        EXPECT_EQ(SavedThroughTheTextArea(file, path, c.typed), c.after) << c.before;
    }
}

TEST(EditedTextFile, SavesOverAReadOnlyFileAndLeavesItWritable) {
    ScriptedPlatform p;
    TempDir dir;
    const std::string path = dir / "t.htm";
    WriteBytes(path, "old");
    fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    EditedTextFile file;
    ASSERT_TRUE(file.Load(path));
    EXPECT_TRUE(file.Save(path, QStringLiteral("new")));
    EXPECT_EQ(ReadBytes(path), "new");
    EXPECT_TRUE(OwnerMayWrite(path));
    EXPECT_EQ(fs::directory_iterator(dir.Path())->path().filename(), "t.htm");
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
    EXPECT_FALSE(file.Save(dir / "no/such/folder.htm", QStringLiteral("new")));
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

#include "PgnEditorFixture.h"

#include "KeyboardInput.h"
#include "NotPlainFiles.h"
#include "common/PlainTextArea.h"
#include "platform/QtPlatform.h"
#include "main/ViewCommands.h"
#include "pgneditor/frmPgnEdit.h"
#include "project/Pgn.h"

#include <QAction>
#include <QMdiSubWindow>

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

class PgnEditorNotPlainFileTest : public PgnEditorTest, public ::testing::WithParamInterface<NotPlainFile> {
protected:
    void SetUp() override {
        PgnEditorTest::SetUp();
        RegisterPgnEditor();
    }
};

// A project's PGN file that became a fifo, a socket, a link to a zero device
// or a device node after the project opened: View > Pgn Editor tells it in
// one box that names the file, opens no editor (an empty one whose typing
// could never be saved), takes no backup and leaves the PGN folder as it
// was; the command stays offered, and once the file is back the editor opens
// on it. Should the file become such a file again while the editor is open,
// Ctrl+S tells it in one box and keeps the typed text, unsaved.
TEST_P(PgnEditorNotPlainFileTest, ViewPgnEditorTellsItAndOpensNoEditor) {
    const NotPlainFile& file = GetParam();
    if (const std::string why = WhyNotMadeByThisUser(file); !why.empty()) GTEST_SKIP() << why;
    WebPage& page = AddProject("frames", {{"club.pgn", "[Event \"A\"]\n\n*\n"}});
    const std::string path = SourceOf(page, 1).FilePath();
    TempDir aside;
    fs::rename(path, aside / "club.pgn");
    ASSERT_EQ(file.make(path), "");
    const auto pgnBefore = EntriesAndKinds(fs::path(path).parent_path().string());
    const auto backupBefore = EntriesAndKinds(app.Path() + "/Backup");
    window.UpdateMenu();

    p.ExpectBox(MsgResult::OK);
    {
        const Deadline deadline("View > Pgn Editor on " + std::string(file.what), 30);
        window.Item("mnuViewPgnEditor")->trigger();
        Settle();
    }
    ASSERT_EQ(p.boxes.size(), 1u);
    EXPECT_NE(p.boxes.back().text.find(path + " is " + file.kind + ", not a plain file"), std::string::npos)
        << p.boxes.back().text;
    EXPECT_TRUE(window.MdiArea()->subWindowList().empty());
    const QWidgetList widgets = QApplication::allWidgets();
    EXPECT_TRUE(std::none_of(widgets.begin(), widgets.end(), [](QWidget* w) { return w->inherits("frmPgnEdit"); }));
    EXPECT_FALSE(page.PgnEditorOpen() || bPgnEditActive);
    EXPECT_EQ(EntriesAndKinds(fs::path(path).parent_path().string()), pgnBefore);
    EXPECT_EQ(EntriesAndKinds(app.Path() + "/Backup"), backupBefore);
    window.UpdateMenu();
    EXPECT_TRUE(window.Item("mnuViewPgnEditor")->isEnabled());

    fs::remove(path);
    fs::remove_all(fs::path(path).parent_path() / "devices");
    fs::rename(aside / "club.pgn", path);
    window.Item("mnuViewPgnEditor")->trigger();
    Settle();
    auto* editor = qobject_cast<frmPgnEdit*>(window.ActiveChild());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->windowTitle(), "club.pgn");
    EXPECT_TRUE(page.PgnEditorOpen());
    EXPECT_EQ(p.boxes.size(), 1u);

    fs::rename(path, aside / "club.pgn");
    ASSERT_EQ(file.make(path), "");
    const auto pgnOpen = EntriesAndKinds(fs::path(path).parent_path().string());
    QWidget* focus = QApplication::focusWidget();
    ASSERT_EQ(focus, editor->rtbText);
    PressKey(focus, Qt::Key_End, Qt::ControlModifier);
    TypeKeys(focus, "z");
    p.ExpectBox(MsgResult::OK, "Not A Plain File");
    {
        const Deadline deadline("Ctrl+S on " + std::string(file.what), 30);
        PressKey(focus, Qt::Key_S, Qt::ControlModifier);
        Settle();
    }
    ASSERT_EQ(p.boxes.size(), 2u);
    EXPECT_NE(p.boxes.back().text.find(std::string(file.kind) + ", not a plain file"), std::string::npos)
        << p.boxes.back().text;
    EXPECT_NE(p.boxes.back().text.find(path), std::string::npos) << p.boxes.back().text;
    EXPECT_TRUE(editor->Modified());
    EXPECT_EQ(FromQt(editor->rtbText->PlainText()), "[Event \"A\"]\n\n*\nz");
    EXPECT_EQ(EntriesAndKinds(fs::path(path).parent_path().string()), pgnOpen);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PgnEditorNotPlainFileTest, ::testing::ValuesIn(NotPlainFiles()),
                         [](const auto& info) { return TestNameOf(info.param); });

}  // namespace

#include "EndToEndRoad.h"

#include "core/SharedState.h"
#include "main/frmMain.h"
#include "styleeditor/frmCssFloat.h"
#include "styleeditor/frmPgnText.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTreeWidget>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// A second crosstable style, "club", beside the shipped one, and a crosstable
// stylesheet of the user's with one rule more than the program's own.
void AddClubCrosstableStyle(const fs::path& app) {
    std::string list = ReadBytes((app / "Resource/layouts.lst").string());
    const size_t from = list.find("LayoutName=crosstable\r\n");
    ASSERT_NE(std::string::npos, from);
    std::string record = list.substr(from, list.find('%', from) - from);
    record.replace(0, std::string("LayoutName=crosstable").size(), "LayoutName=club");
    WriteBytes((app / "Resource/layouts.lst").string(), list + "%\r\n" + record);
    for (const char* ext : {".ini", ".css"}) fs::copy_file(app / ("Resource/crosstable" + std::string(ext)),
                                                          app / ("Resource/club" + std::string(ext)));
    WriteBytes((app / "CrossCss/mine.css").string(), ReadBytes((app / "CrossCss/classic.css").string()) + ".mine {\r\n\tcolor : red;\r\n}\r\n");
}

std::function<void(QWidget&)> Folders(const std::string& html) {
    fs::create_directories(html + "/css");
    return [html](QWidget& d) {
        ControlOf<QLineEdit>(d, "txtPathHtml").setText(QString::fromStdString(html));
        ControlOf<QLineEdit>(d, "txtPathCss").setText(QString::fromStdString(html + "/css"));
        Click(d, "cmdOK");
    };
}

frmPgnText& ActiveWindow(frmMain& main) {
    return *qobject_cast<frmPgnText*>(main.MdiArea()->activeSubWindow()->widget());
}

QTreeWidgetItem* Node(QTreeWidget* tree, const QString& text) {
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->text(0) == text) return *it;
    return nullptr;
}

}  // namespace

// Two crosstable projects, a rule selected in each one's crosstable tree, the
// second's past the end of the first's sheet: going back to the first through
// the Window menu shows the first's selected rule in the CSS text window, with
// no error.
TEST_F(EndToEndRoad, WindowMenuShowsTheShownProjectsCrosstableRule) {
    AddClubCrosstableStyle(app.Path());
    ASSERT_FALSE(HasFailure());
    EndToEndProgram& program = FirstRun();
    ASSERT_FALSE(HasFailure());
    frmMain& main = program.Window();
    NewPageOfWholeFile(program, {"crosstable", "classic.css"}, MsgResult::No, Folders(work / "a"));
    ASSERT_FALSE(HasFailure());
    QMdiSubWindow* first = main.MdiArea()->activeSubWindow();
    frmPgnText& a = ActiveWindow(main);
    a.tvwCross->setCurrentItem(Node(a.tvwCross, "Player elo"));
    const std::string shown = CssFloat().CssText();
    ASSERT_NE(std::string::npos, shown.find(".pelo")) << shown;

    NewPageOfWholeFile(program, {"club", "mine.css"}, MsgResult::No, Folders(work / "b"));
    ASSERT_FALSE(HasFailure());
    frmPgnText& b = ActiveWindow(main);
    ASSERT_NE(&a, &b);
    b.tvwCross->setCurrentItem(Node(b.tvwCross, ".mine"));
    ASSERT_NE(std::string::npos, CssFloat().CssText().find(".mine")) << CssFloat().CssText();

    const size_t boxes = platform_->boxes.size();
    program.PressOnDisplay("alt+w 1");
    ASSERT_TRUE(PumpUntil([&] { return main.MdiArea()->activeSubWindow() == first && lal == 1; }, 60));
    Pump(300);
    EXPECT_EQ(shown, CssFloat().CssText());
    EXPECT_EQ(boxes, platform_->boxes.size()) << BoxesShownSince(platform_->boxes, boxes);
    platform_->GiveUp();
}

#include "EndToEndRoad.h"

#include "browser/BrowserView.h"
#include "core/SharedState.h"
#include "main/frmHtmPreview.h"
#include "project/WebPages.h"

#include <QComboBox>
#include <QUrl>

#include <filesystem>

namespace fs = std::filesystem;

// The PGN file copied into the HTML folder, where the converter writes its
// pages over the published ones: a preview whose run wrote no page says so as
// with separate folders, and the preview window, shown or hidden, then shows
// an empty page under an empty address box; the published page stays as it was.
TEST_F(EndToEndRoad, RunThatWroteNoPageInTheHtmlFolderShowsNoEarlierPage) {
    EndToEndProgram& program = FirstRun();
    ASSERT_FALSE(HasFailure());
    NewPageOfWholeFile(program, {"normal"}, MsgResult::Yes);
    ASSERT_TRUE(cWebPages && cWebPages->Count() == 1) << "no project was made";
    const std::string page = htmlDir + "/club.htm";
    ASSERT_TRUE(fs::exists(htmlDir + "/club.pgn")) << "the PGN file was not copied";
    ASSERT_FALSE(HasFailure());

    program.Press(QKeySequence(Qt::Key_F2));
    const std::string title = PreviewTitle(page);
    ASSERT_TRUE(!title.empty() && title[0] != '(') << title;
    frmHtmPreview* preview = frmHtmPreview::PreviewLoaded();
    ASSERT_NE(nullptr, preview);
    // The address box shows the page, and the window has seen its load end.
    const QString address = QUrl::fromLocalFile(QString::fromStdString(page)).toString();
    EXPECT_TRUE(PumpUntil([&] { return preview->cboAddress()->currentText() == address && !preview->Busy(); }, 60));
    EXPECT_FALSE(preview->Busy());
    EXPECT_EQ(address.toStdString(), preview->cboAddress()->currentText().toStdString());
    const std::string published = ReadBytes(page);
    ASSERT_FALSE(HasFailure());

    struct Case {
        const char* control;
        bool hidden;
        std::vector<std::string> titles;
    } cases[] = {
        {"exit 0", false, {"File Not Found"}},
        {"signal 11", true, {"Conversion Error"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        if (c.hidden) preview->close();
        WriteBytes(work / "bin/standin.ctl", std::string(c.control) + "\n");
        const size_t boxesBefore = platform_->boxes.size();
        for (const std::string& title : c.titles) platform_->ExpectBox(title);

        program.Press(QKeySequence(Qt::Key_F2));

        EXPECT_EQ("", platform_->Pending());
        ASSERT_EQ(boxesBefore + c.titles.size(), platform_->boxes.size());
        if (c.titles.front() == "File Not Found") {
            EXPECT_EQ("Expected html file " + page + " not found in pgn source folder.", platform_->boxes.back().text);
        }
        EXPECT_TRUE(PumpUntil([&] { return !preview->Busy() && preview->windowTitle() == "Layout Preview"; }, 60));
        EXPECT_EQ(QUrl("about:blank"), preview->brwPreview()->Url());
        EXPECT_EQ("", preview->cboAddress()->currentText().toStdString());
        EXPECT_EQ(!c.hidden, preview->isVisible());
        EXPECT_EQ(published, ReadBytes(page));
    }
    fs::remove(work / "bin/standin.ctl");
    EXPECT_TRUE(EndProgram());
}

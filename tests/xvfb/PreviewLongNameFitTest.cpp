#include "AppFontScale.h"
#include "DisplayUser.h"
#include "EndToEndRoad.h"
#include "LongNames.h"
#include "ShownWindow.h"

#include "core/SharedState.h"
#include "main/HelpAddress.h"
#include "main/frmHtmPreview.h"

#include <QApplication>
#include <QLayout>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <regex>

namespace fs = std::filesystem;

namespace {

std::string Lines(const std::vector<std::string>& faults) {
    std::string text;
    for (const std::string& fault : faults) text += "\n  " + fault;
    return text;
}

// What keeps the preview from fitting the screen's width as the user sees
// it: its frame (the window manager's included) reaching past either side of
// the screen's free area, or a least width, frame included, wider than that area.
std::vector<std::string> FitFaults(frmHtmPreview& preview) {
    const std::optional<ShownWindow> shown = SettledWindow(preview.winId(), 30);
    if (!shown) return {"the preview was not framed"};
    std::vector<std::string> faults;
    const QRect room = FreeAreaOnScreen(preview);
    if (shown->frame.left() < room.left() || shown->frame.right() > room.right())
        faults.push_back("its frame " + Describe(shown->frame) + " reaches past the sides of the screen's " +
                         Describe(room));
    const int least = std::max(preview.minimumWidth(), preview.layout()->totalMinimumSize().width());
    const int leastFrame = int(std::lround(least * preview.devicePixelRatioF())) +
                           shown->frame.width() - shown->inside.width();
    if (leastFrame > room.width())
        faults.push_back("it cannot be made narrower than " + std::to_string(leastFrame) + " pixels");
    return faults;
}

}  // namespace

class PreviewLongNamesFit : public EndToEndRoad, public ::testing::WithParamInterface<double> {
protected:
    // File > New Webpage of the PGN file and F2: the preview once it shows the page.
    frmHtmPreview* PreviewNewPage(EndToEndProgram& program) {
        NewPageOfWholeFile(program, {"normal"});
        program.PressOnDisplay("F2");
        const std::string page = htmlDir + "/" + fs::path(pgn).stem().string() + ".htm";
        const std::string title = PreviewTitle(page);
        if (title.empty() || title[0] == '(') {
            ADD_FAILURE() << "the preview did not show " << page << ": " << title;
            return nullptr;
        }
        return frmHtmPreview::PreviewLoaded();
    }

    // The next page: a copy of the club's games named name, published into
    // folders of its own, so that no earlier page's stylesheet is in the way.
    void NextPage(const std::string& name) {
        const std::string next = pgnDir + "/" + name;
        fs::copy_file(pgn, next);
        pgn = next;
        htmlDir = work / ("html-" + std::to_string(++pages_));
        cssDir = htmlDir + "/css";
        fs::create_directories(cssDir);
    }

private:
    int pages_ = 0;
};

// A PGN file with a name of 240 letters, previewed: the preview comes up
// whole on the screen and can be made narrower than it, however long the
// page's title and address. Closed by the user, and the program started
// again, a page with a short name opens in a preview that fits; so does one
// after a start with a kept width wider than any screen.
TEST_P(PreviewLongNamesFit, ThePreviewOfALongNameAndTheNextFitTheScreen) {
    EnsureApplication();
    if (GetParam() != 1.0 && qApp->devicePixelRatio() > 1.0)
        GTEST_SKIP() << "the display scales every window up already";
    AppFontScale font(GetParam());
    NextPage(LongName(240, ".pgn"));

    EndToEndProgram& program = FirstRun();
    ASSERT_FALSE(HasFailure());
    frmHtmPreview* preview = PreviewNewPage(program);
    ASSERT_TRUE(preview);
    std::vector<std::string> faults = FitFaults(*preview);
    EXPECT_TRUE(faults.empty()) << "the preview of the long name:" << Lines(faults);
    const std::optional<ShownWindow> shown = SettledWindow(preview->winId(), 30);
    ASSERT_TRUE(shown);
    DisplayUser::ClickCloseBox(*shown);
    ASSERT_TRUE(PumpUntil([&] { return !preview->isVisible(); }, 10)) << "the close box did not close the preview";
    EXPECT_TRUE(EndProgram());
    const std::string cfgPath = app / "Resource/kordane.cfg";

    struct Start {
        const char* what;
        std::string pgnName;
        int keptTwips;   // written into the configuration before the start; 0 leaves it
    };
    const Start starts[] = {
        {"the next start", "short.pgn", 0},
        {"a start with a kept width wider than the screen", "shorter.pgn", 24915},
    };
    for (const Start& start : starts) {
        SCOPED_TRACE(start.what);
        if (start.keptTwips) {
            const std::string cfg = ReadBytes(cfgPath);
            WriteBytes(cfgPath, std::regex_replace(cfg, std::regex("iHtmPreviewWidth=\\d+"),
                                                   "iHtmPreviewWidth=" + std::to_string(start.keptTwips)));
        }
        NextPage(start.pgnName);
        ResetSharedState();
        EndToEndProgram& again = StartProgram();
        ASSERT_TRUE(again.Start());
        frmHtmPreview* next = PreviewNewPage(again);
        ASSERT_TRUE(next);
        faults = FitFaults(*next);
        EXPECT_TRUE(faults.empty()) << Lines(faults);
        EXPECT_TRUE(EndProgram());
    }
}

// The help viewer is the same browser window: a page with a title of 240
// letters comes up in a viewer that fits the screen's width.
TEST_P(PreviewLongNamesFit, TheHelpViewerOfAPageWithALongTitleFitsTheScreen) {
    EnsureApplication();
    if (GetParam() != 1.0 && qApp->devicePixelRatio() > 1.0)
        GTEST_SKIP() << "the display scales every window up already";
    AppFontScale font(GetParam());
    const std::string title = LongName(240);
    const std::string page = app / "help/long-title.htm";
    WriteBytes(page, "<html><head><title>" + title + "</title></head><body><p>Help</p></body></html>");
    FirstRun();
    ASSERT_FALSE(HasFailure());
    // The viewer runs modally: it is measured from inside its run, once it shows the page's title.
    QTimer watch;
    bool seen = false;
    std::vector<std::string> faults;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* viewer = qobject_cast<frmHtmPreview*>(QApplication::activeModalWidget());
        if (seen || !viewer || !viewer->isVisible() || viewer->windowTitle().toStdString() != title) return;
        seen = true;
        faults = FitFaults(*viewer);
        viewer->close();
    });
    watch.start(20);
    ShowHelpSubject(page);
    ASSERT_TRUE(seen) << "no help viewer showed the page";
    EXPECT_TRUE(faults.empty()) << Lines(faults);
    EXPECT_TRUE(EndProgram());
}

INSTANTIATE_TEST_SUITE_P(FontScales, PreviewLongNamesFit, ::testing::Values(1.0, 1.5));

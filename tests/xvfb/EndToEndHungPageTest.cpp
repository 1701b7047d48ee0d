#include "BuiltProgram.h"
#include "DisplayUser.h"
#include "EndToEndRoad.h"
#include "Standin.h"

#include "browser/BrowserView.h"
#include "main/frmHtmPreview.h"
#include "main/frmMain.h"

#include <QAction>
#include <QToolBar>

#include <ostream>
#include <string>

namespace {

// The stand-in's page of the club's games, titled by its file name.
const char* const kTitle = "club.htm";
// A player of the club's first game, listed after the never-ending script.
const char* const kPlayer = "Ansel, Mira";

void ClickButton(frmHtmPreview& preview, const char* key) {
    QAction* action = preview.findChild<QAction*>(QString("tbToolBar") + key);
    ASSERT_NE(nullptr, action) << key;
    QWidget* button = preview.findChild<QToolBar*>("tbToolBar")->widgetForAction(action);
    ASSERT_NE(nullptr, button) << key;
    ClickOnDisplay(*button, button->rect().center());
}

// The preview has stopped waiting for the page.
bool DoneWorking(frmHtmPreview& preview) {
    return PumpUntil([&] { return !preview.Busy() && preview.windowTitle() != "Working..."; }, 60);
}

// What the user does while the page hangs, before F2 with a page that ends.
struct HangRoad {
    const char* name;
    void (*act)(frmMain& main, frmHtmPreview& preview);
};

const HangRoad kRoads[] = {
    {"PreviewOpen", [](frmMain&, frmHtmPreview&) {}},
    // Minimizing the main window hides the preview; the main window is shown again.
    {"PreviewHidden",
     [](frmMain& main, frmHtmPreview& preview) {
         const std::string id = std::to_string(main.winId());
         CommandOutput("xdotool windowminimize " + id);
         ASSERT_TRUE(PumpUntil([&] { return !preview.isVisible(); }, 60)) << "the preview stays shown";
         CommandOutput("xdotool windowactivate " + id + " 2>&1");
         ASSERT_TRUE(PumpUntil([&] { return main.isActiveWindow() && !main.isMinimized(); }, 60));
     }},
    {"PreviewClosed",
     [](frmMain&, frmHtmPreview& preview) {
         const std::optional<ShownWindow> shown = SettledWindow(preview.winId(), 60);
         ASSERT_TRUE(shown.has_value()) << "the preview was never framed";
         DisplayUser::ClickCloseBox(*shown);
         ASSERT_TRUE(PumpUntil([&] { return !preview.isVisible(); }, 60)) << "the close box left it shown";
     }},
    // Stop ends the loading.
    {"Stop",
     [](frmMain&, frmHtmPreview& preview) {
         ClickButton(preview, "Stop");
         EXPECT_TRUE(DoneWorking(preview)) << preview.windowTitle().toStdString();
     }},
    // Back leaves the page: for the empty page shown while the converter ran,
    // when that came before it in the history (the engine may have replaced
    // it with the page before it was ever shown).
    {"Back",
     [](frmMain&, frmHtmPreview& preview) {
         ClickButton(preview, "Back");
         EXPECT_TRUE(DoneWorking(preview)) << preview.windowTitle().toStdString();
     }},
};

void PrintTo(const HangRoad& road, std::ostream* out) { *out << road.name; }

class HungPage : public EndToEndRoad, public ::testing::WithParamInterface<HangRoad> {};

}  // namespace

// The first preview's page has a script that never ends. Whatever the user
// then does in the preview (nothing, hide it, close it, Stop, Back), the next
// F2 shows the page the converter made then, whole, under its title.
TEST_P(HungPage, NextPreviewShowsTheNewPage) {
    EndToEndProgram& program = FirstRun();
    ASSERT_FALSE(HasFailure());
    NewPageOfWholeFile(program, {"normal"});
    ASSERT_FALSE(HasFailure());
    const size_t runs = StandinCalls(work / "bin").size();
    WriteBytes(work / "bin/standin.ctl", std::to_string(runs + 1) + " hang\n");
    const std::string page = htmlDir + "/club.htm";

    program.PressOnDisplay("F2");
    auto shown = [] { return frmHtmPreview::PreviewLoaded() && frmHtmPreview::PreviewLoaded()->isVisible(); };
    ASSERT_TRUE(PumpUntil(shown, 60)) << "no preview";
    frmHtmPreview& preview = *frmHtmPreview::PreviewLoaded();
    // The page's title comes before its script, which then never ends. The
    // engine may give the title (a file's name) before the page's address
    // has come in: the wait is for both.
    const QUrl url = QUrl::fromLocalFile(QString::fromStdString(page));
    ASSERT_TRUE(PumpUntil([&] { return preview.brwPreview()->Url() == url && preview.brwPreview()->Title() == kTitle; }, 60))
        << preview.brwPreview()->Url().toString().toStdString() << " titled "
        << preview.brwPreview()->Title().toStdString();

    GetParam().act(program.Window(), preview);
    ASSERT_FALSE(HasFailure());

    program.PressOnDisplay("F2");
    ASSERT_TRUE(PumpUntil([&] { return StandinCalls(work / "bin").size() == runs + 2; }, 60)) << "no second run";
    const std::string text = PreviewAnswer(page, "document.body.innerText");
    EXPECT_NE(std::string::npos, text.find(kPlayer)) << text;
    EXPECT_TRUE(PumpUntil([&] { return preview.isVisible() && preview.windowTitle() == kTitle; }, 60))
        << preview.windowTitle().toStdString() << (preview.isVisible() ? "" : ", hidden");
}

INSTANTIATE_TEST_SUITE_P(Roads, HungPage, ::testing::ValuesIn(kRoads),
                         [](const auto& info) { return std::string(info.param.name); });

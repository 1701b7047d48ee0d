#include "BuiltProgram.h"
#include "DisplayUser.h"
#include "EndToEndRoad.h"
#include "ShownWindow.h"
#include "Standin.h"

#include "browser/BrowserView.h"
#include "core/SharedState.h"
#include "main/frmHtmPreview.h"
#include "main/frmMain.h"
#include "project/WebPages.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QToolBar>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

namespace {

// The stand-in titles the normal project's page by its file name; the
// crosstable's page carries the title typed for it.
const char* const kTitle = "club.htm";
const char* const kCrosstableTitle = "Club Crosstable";

// What a road works with.
struct Road {
    EndToEndProgram& program;
    frmHtmPreview& preview;
};

void ClickButton(frmHtmPreview& preview, const char* key) {
    QAction* action = preview.findChild<QAction*>(QString("tbToolBar") + key);
    ASSERT_NE(nullptr, action) << key;
    QWidget* button = preview.findChild<QToolBar*>("tbToolBar")->widgetForAction(action);
    ASSERT_NE(nullptr, button) << key;
    // The user clicks once the window is on the screen.
    ASSERT_TRUE(PumpUntil([&] { return preview.isVisible() && preview.testAttribute(Qt::WA_Mapped); }, 60));
    // In the X server's pixels, which Qt scales at the larger font size.
    DisplayUser::Click(NativeAt(button, button->rect().center()));
}

// What the preview window shows now.
std::string Describe() {
    frmHtmPreview* shown = frmHtmPreview::PreviewLoaded();
    if (!shown) return "no preview window";
    frmHtmPreview& preview = *shown;
    return preview.brwPreview()->Url().toString().toStdString() + " under \"" + preview.windowTitle().toStdString() +
           "\", the address box \"" + preview.cboAddress()->currentText().toStdString() + "\"" +
           (preview.Busy() ? ", loading" : "") + (preview.isVisible() ? "" : ", hidden");
}

// The preview window is shown, has loaded url and shows it in its address
// box, under title. The window the road began with may have gone.
bool Shows(const QUrl& url, const QString& title) {
    frmHtmPreview* shown = frmHtmPreview::PreviewLoaded();
    if (!shown) return false;
    frmHtmPreview& preview = *shown;
    return preview.isVisible() && !preview.Busy() && preview.brwPreview()->Url() == url &&
           preview.windowTitle() == title && preview.cboAddress()->currentText() == url.toString();
}

// Picks the project window captioned caption from the Window menu, with
// the keys, and waits until it is the active one.
void ActivateProject(EndToEndProgram& program, const QString& caption) {
    const QList<QMdiSubWindow*> windows = program.Window().MdiArea()->subWindowList();
    QMdiSubWindow* found = nullptr;
    int number = 0;
    for (int i = 0; i < windows.size() && !found; ++i) {
        if (windows[i]->windowTitle() != caption) continue;
        found = windows[i];
        number = i + 1;
    }
    ASSERT_NE(nullptr, found) << caption.toStdString();
    ASSERT_LT(number, 10);
    program.PressOnDisplay("alt+w " + std::to_string(number));
    ASSERT_TRUE(PumpUntil([&] { return program.Window().MdiArea()->activeSubWindow() == found; }, 60))
        << caption.toStdString() << " never became active";
}

void CloseByCloseBox(frmHtmPreview& preview) {
    const std::optional<ShownWindow> shown = SettledWindow(preview.winId(), 60);
    ASSERT_TRUE(shown.has_value()) << "the preview was never framed";
    DisplayUser::ClickCloseBox(*shown);
    const QPointer<frmHtmPreview> window(&preview);
    ASSERT_TRUE(PumpUntil([&] { return !window || !window->isVisible(); }, 60)) << "the close box left it shown";
}

void CloseByAltF4(frmHtmPreview& preview) {
    ASSERT_TRUE(SettledWindow(preview.winId(), 60).has_value()) << "the preview was never framed";
    CommandOutput("xdotool windowactivate --sync " + std::to_string(preview.winId()) + " key alt+F4");
    const QPointer<frmHtmPreview> window(&preview);
    ASSERT_TRUE(PumpUntil([&] { return !window || !window->isVisible(); }, 60)) << "Alt+F4 left it shown";
}

// Minimizing the main window hides the preview; the main window is shown again.
void HideWithTheMainWindow(frmMain& main, frmHtmPreview& preview) {
    const std::string id = std::to_string(main.winId());
    CommandOutput("xdotool windowminimize " + id);
    const QPointer<frmHtmPreview> window(&preview);
    ASSERT_TRUE(PumpUntil([&] { return !window || !window->isVisible(); }, 60)) << "the preview stays shown";
    CommandOutput("xdotool windowactivate " + id + " 2>&1");
    ASSERT_TRUE(PumpUntil([&] { return main.isActiveWindow() && !main.isMinimized(); }, 60));
}

// A road the user takes with the normal project's page shown in the preview.
struct RunRoad {
    const char* name;
    void (*act)(Road& road);
    // The road ends on the crosstable's page instead of the normal project's.
    bool crosstable = false;
};

const RunRoad kRoads[] = {
    {"Refresh", [](Road& r) { ClickButton(r.preview, "Refresh"); }},
    {"F2PreviewOpen", [](Road& r) { r.program.PressOnDisplay("F2"); }},
    {"F2PreviewHidden",
     [](Road& r) {
         HideWithTheMainWindow(r.program.Window(), r.preview);
         ASSERT_FALSE(::testing::Test::HasFailure());
         r.program.PressOnDisplay("F2");
     }},
    {"F2AfterCloseBox",
     [](Road& r) {
         CloseByCloseBox(r.preview);
         ASSERT_FALSE(::testing::Test::HasFailure());
         r.program.PressOnDisplay("F2");
     }},
    {"F2AfterAltF4",
     [](Road& r) {
         CloseByAltF4(r.preview);
         ASSERT_FALSE(::testing::Test::HasFailure());
         r.program.PressOnDisplay("F2");
     }},
    {"SecondProjectF2",
     [](Road& r) {
         ActivateProject(r.program, "crosstable (WebPage 1)");
         ASSERT_FALSE(::testing::Test::HasFailure());
         r.program.PressOnDisplay("F2");
     },
     true},
    {"SecondProjectF2AfterCloseBox",
     [](Road& r) {
         CloseByCloseBox(r.preview);
         ASSERT_FALSE(::testing::Test::HasFailure());
         ActivateProject(r.program, "crosstable (WebPage 1)");
         ASSERT_FALSE(::testing::Test::HasFailure());
         r.program.PressOnDisplay("F2");
     },
     true},
};

void PrintTo(const RunRoad& road, std::ostream* out) { *out << road.name; }

// Answers the project paths dialog with an HTML folder of the project's own
// (and its css folder), so that no project's run asks to replace another's files.
std::function<void(QWidget&)> OwnFolders(const std::string& html) {
    std::filesystem::create_directories(html + "/css");
    return [html](QWidget& d) {
        ControlOf<QLineEdit>(d, "txtPathHtml").setText(QString::fromStdString(html));
        ControlOf<QLineEdit>(d, "txtPathCss").setText(QString::fromStdString(html + "/css"));
        Click(d, "cmdOK");
    };
}

class PreviewRunRoads : public EndToEndRoad, public ::testing::WithParamInterface<RunRoad> {};

}  // namespace

// With a crosstable, a magazine pair and a normal project open, the normal
// project's page shown in the preview: each road that runs the converter
// again from the preview or the main window ends on the page the run made,
// under the page's title, its address in the address box, the page read
// whole. Back and Forward then lead back to it.
TEST_P(PreviewRunRoads, EndOnThePageTheRunMade) {
    EndToEndProgram& program = FirstRun();
    ASSERT_FALSE(HasFailure());
    const std::string page = htmlDir + "/club.htm";
    // Earlier in the session a project was previewed and closed: the preview
    // went with it, and came back with the next project.
    const std::string earlier = work / "earlier";
    NewPageOfWholeFile(program, {"normal"}, MsgResult::No, OwnFolders(earlier));
    ASSERT_FALSE(HasFailure());
    program.PressOnDisplay("F2");
    ASSERT_EQ(kTitle, PreviewTitle(earlier + "/club.htm"));
    platform_->ExpectBox("Save Style?", MsgResult::No);
    program.Command("mnuFileClose").trigger();
    ASSERT_TRUE(PumpUntil([] { return cWebPages->Count() == 0 && !frmHtmPreview::PreviewLoaded(); }, 60))
        << "the project or its preview stays";
    ASSERT_EQ("", platform_->Pending());

    const std::string crossPage = work / "cross/club.htm";
    NewPageOfWholeFile(program, {"crosstable", "classic.css"}, MsgResult::No, OwnFolders(work / "cross"));
    ASSERT_FALSE(HasFailure());
    SetPageTitle(program, kCrosstableTitle);
    const std::string article = pgnDir + "/article.htm";
    WriteBytes(article, "<html><head><title>Club news</title></head><body>\r\n<h1>Club news</h1>\r\n</body></html>\r\n");
    NewMagazinePair(program, article);
    ASSERT_FALSE(HasFailure());
    NewPageOfWholeFile(program, {"normal"});
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(cWebPages && cWebPages->Count() == 4) << "the projects were not made";
    program.PressOnDisplay("F2");
    ASSERT_EQ(kTitle, PreviewTitle(page));
    frmHtmPreview& preview = *frmHtmPreview::PreviewLoaded();
    ASSERT_TRUE(PumpUntil([&] { return Shows(QUrl::fromLocalFile(QString::fromStdString(page)), kTitle); }, 60))
        << Describe();

    // A run takes a while, as the converter's does: the empty page shown
    // while it runs has loaded before it ends.
    WriteBytes(work / "bin/standin.ctl", "delay 1500\n");
    const size_t runs = StandinCalls(work / "bin").size();
    Road road{program, preview};
    GetParam().act(road);
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(PumpUntil([&] { return StandinCalls(work / "bin").size() > runs; }, 60)) << "no run";
    const QString title = GetParam().crosstable ? kCrosstableTitle : kTitle;
    const std::string made = GetParam().crosstable ? crossPage : page;
    const QUrl url = QUrl::fromLocalFile(QString::fromStdString(made));
    EXPECT_TRUE(PumpUntil([&] { return Shows(url, title); }, 60)) << Describe();
    const std::string text = PreviewAnswer(made, "document.body.innerText");
    EXPECT_NE(std::string::npos, text.find("Ansel, Mira")) << text;
    ASSERT_FALSE(HasFailure());

    // Back leaves the page (for the empty page of the run, or the page
    // before it), and the address box shows the address of the page shown:
    // none under the empty page. Forward comes back to it.
    frmHtmPreview& now = *frmHtmPreview::PreviewLoaded();
    ClickButton(now, "Back");
    EXPECT_TRUE(PumpUntil([&] { return !now.Busy() && now.brwPreview()->Url() != url; }, 60)) << Describe();
    const QUrl back = now.brwPreview()->Url();
    EXPECT_EQ(back == QUrl("about:blank") ? std::string() : back.toString().toStdString(),
              now.cboAddress()->currentText().toStdString())
        << Describe();
    ClickButton(now, "Forward");
    EXPECT_TRUE(PumpUntil([&] { return Shows(url, title); }, 60)) << Describe();
    platform_->GiveUp();
}

INSTANTIATE_TEST_SUITE_P(Roads, PreviewRunRoads, ::testing::ValuesIn(kRoads),
                         [](const auto& info) { return std::string(info.param.name); });

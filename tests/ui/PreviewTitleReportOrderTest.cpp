#include "browser/BrowserLoader.h"
#include "main/frmHtmPreview.h"

#include <QLibrary>
#include <QTimer>
#include <QtCore/qtestsupport_core.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const char* const kPage = "file:///tmp/kordane-preview/club.htm";

}  // namespace

// A preview shows the empty page while the converter runs, then the run's
// page. Whatever order the engine reports their loads, addresses and titles
// in, also with the preview's wait ended in between, the caption ends as the
// page's title.
TEST(PreviewTitle, FollowsThePageInEveryOrderOfTheEnginesReports) {
    SetBrowserLibraryFile(KD_SCRIPTED_BROWSER_PATH);
    struct Reset {
        ~Reset() { SetBrowserLibraryFile(""); }
    } reset;
    QLibrary scripted(KD_SCRIPTED_BROWSER_PATH);
    auto report = reinterpret_cast<bool (*)(const char*)>(scripted.resolve("KordaneScriptedReport"));
    ASSERT_NE(report, nullptr) << scripted.errorString().toStdString();

    const std::string address = std::string("address ") + kPage;
    // "idle": the preview's wait ends before the next report comes.
    const std::vector<std::vector<std::string>> orders = {
        // The page's own load, its title before its end.
        {"started", address, "title club.htm", "finished"},
        // The page's title only after its end, once the wait is over.
        {"started", address, "finished", "idle", "title club.htm"},
        // The empty page's whole load reported after the page was asked for,
        // then the page's address and title with no load of their own.
        {"started", "address about:blank", "title about:blank", "finished", "idle", address, "title club.htm"},
    };
    for (const auto& order : orders) {
        SCOPED_TRACE(::testing::PrintToString(order));
        NavigatePreview("");
        NavigatePreview(kPage);
        frmHtmPreview& preview = frmHtmPreview::Preview();
        for (const std::string& step : order) {
            if (step == "idle")
                ASSERT_TRUE(QTest::qWaitFor([&] { return !preview.timTimer()->isActive(); }));
            else
                ASSERT_TRUE(report(step.c_str()));
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return preview.windowTitle() == "club.htm"; }, 2000))
            << preview.windowTitle().toStdString();
        delete &preview;
    }
}

#include "browser/BrowserLoader.h"
#include "core/SharedState.h"
#include "main/frmHtmPreview.h"

#include <QApplication>
#include <QLibrary>
#include <QPointer>
#include <QTimer>
#include <QtCore/qtestsupport_core.h>
#include <gtest/gtest.h>

#include <string>

namespace {

const char* const kPage = "file:///tmp/kordane-preview/club.htm";

// The preview on the scripted browser library, whose engine reports what the
// test tells it.
class PreviewWindowGuardTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSharedState();
        SetBrowserLibraryFile(KD_SCRIPTED_BROWSER_PATH);
        report = reinterpret_cast<bool (*)(const char*)>(scripted.resolve("KordaneScriptedReport"));
        ASSERT_NE(report, nullptr) << scripted.errorString().toStdString();
    }
    void TearDown() override {
        delete frmHtmPreview::PreviewLoaded();
        SetBrowserLibraryFile("");
        ResetSharedState();
    }
    // The preview showing the page, as a Preview leaves it.
    frmHtmPreview& Shown() {
        NavigatePreview(kPage);
        frmHtmPreview& preview = frmHtmPreview::Preview();
        preview.show();
        for (const char* step : {"started", "address file:///tmp/kordane-preview/club.htm", "title club.htm", "finished"})
            EXPECT_TRUE(report(step));
        EXPECT_TRUE(QTest::qWaitFor([&] { return preview.windowTitle() == "club.htm"; }, 5000));
        return preview;
    }

    QLibrary scripted{KD_SCRIPTED_BROWSER_PATH};
    bool (*report)(const char*) = nullptr;
};

}  // namespace

// Once the last project's close unloaded the preview, a preview loaded again
// for a later project only hides when the user closes it: the same window
// stays loaded, to be shown again by the next Preview.
TEST_F(PreviewWindowGuardTest, APreviewLoadedAgainAfterAnUnloadOnlyHidesWhenClosed) {
    QPointer<frmHtmPreview> first(&Shown());
    bHtmPreviewUnload = true;   // as the last project's close asks
    first->UnloadHtmPreview();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.isNull(); }, 5000)) << "the unloaded preview stays";

    frmHtmPreview& again = Shown();
    again.close();   // the close box
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    EXPECT_EQ(frmHtmPreview::PreviewLoaded(), &again) << "the preview was unloaded instead of hidden";
    EXPECT_FALSE(again.isVisible());
    EXPECT_TRUE(bHtmPreviewLoaded);
}

// A page's title of any length is the preview's caption and leaves the
// window the width the user gave it: the window manager shortens the title.
TEST_F(PreviewWindowGuardTest, ALongPageTitleLeavesThePreviewItsWidth) {
    frmHtmPreview& preview = Shown();
    preview.resize(520, 400);
    QApplication::processEvents();
    const int width = preview.width();
    const std::string title = "title " + std::string(300, 'W') + ".htm";
    ASSERT_TRUE(report(title.c_str()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return preview.windowTitle().size() > 300; }, 5000));
    QApplication::processEvents();
    EXPECT_EQ(preview.width(), width);
    EXPECT_LE(preview.minimumWidth(), width);
}

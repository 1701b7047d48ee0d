#include "BuiltProgram.h"
#include "EndToEndRoad.h"
#include "ShownWindow.h"

#include "core/SharedState.h"
#include "main/frmMain.h"
#include "project/WebPages.h"

#include <QAbstractButton>
#include <QWindow>

#include <optional>

namespace {

// A left click through the X server on the middle of the control, in the
// display's own pixels.
void ClickThroughServer(QWidget& control) {
    const double ratio = control.window()->windowHandle()->devicePixelRatio();
    const QPoint middle = control.mapToGlobal(control.rect().center()) * ratio;
    CommandOutput("xdotool mousemove --sync " + std::to_string(middle.x()) + " " + std::to_string(middle.y()) +
                  " click 1");
}

}  // namespace

// An option dialog steps aside while its help is shown and comes back where
// it was: its frame, as the window manager shows it, at the same place and,
// made larger by the user first, at the same size.
TEST_F(EndToEndRoad, OptionDialogsComeBackFromTheirHelpWhereTheyWere) {
    EndToEndProgram& program = FirstRun();
    ASSERT_FALSE(HasFailure());
    // The manual's pages are looked for in a folder of their own.
    sPathVanManual = work / "manual/";
    sManualSep = "/";
    const std::string article = pgnDir + "/article.htm";
    WriteBytes(article, "<html><head><title>Club news</title></head><body><p>News</p></body></html>\r\n");
    NewMagazinePair(program, article);
    ASSERT_TRUE(cWebPages && cWebPages->Count() == 2) << "the pair was not made";

    struct Case {
        const char* command;
        const char* dialog;
        bool helpButton;   // else F1 asks for the help
    };
    const Case cases[] = {
        {"mnuPageNs4Comp", "frmNS4Comp", true},
        {"mnuPageRedirect", "frmRedirect", true},
        {"mnuPageLive", "frmLiveBroadcast", true},
        {"mnuMagazineGamelinkInfo", "frmGamelinkInfo", true},
        {"mnuLayoutConPanelProperties", "frmControlPanelSettings", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        std::optional<ShownWindow> before, after;
        {
            EndToEndDialogs dialogs;
            dialogs.When(c.dialog, [&](QWidget& d) {
                // Each measure waits for the frame the window manager gave,
                // held still; a busy window manager may take seconds.
                const std::optional<ShownWindow> shown = SettledWindow(d.winId(), 60);
                if (!shown) return;
                CommandOutput("xdotool windowsize " + std::to_string(d.winId()) + " " +
                              std::to_string(shown->inside.width() + 40) + " " +
                              std::to_string(shown->inside.height() + 30));
                const QSize larger = shown->inside.size() + QSize(40, 30);
                PumpUntil([&] {
                    const std::optional<ShownWindow> now = MeasureShown(d.winId());
                    return now && now->inside.size() == larger;
                }, 60);
                before = SettledWindow(d.winId(), 60);
                if (c.helpButton)
                    ClickThroughServer(ControlOf<QAbstractButton>(d, "cmdHelp"));
                else
                    CommandOutput("xdotool key F1");
            });
            dialogs.When("frmHtmPreview", [](QWidget& viewer) { viewer.close(); });
            dialogs.When(c.dialog, [&](QWidget& d) {
                after = SettledWindow(d.winId(), 60);
                Click(d, "cmdCancel");
            });
            program.Command(c.command).trigger();
            EXPECT_TRUE(dialogs.Done()) << dialogs.Pending();
        }
        ASSERT_TRUE(before && after) << "the dialog was not shown and framed both times";
        EXPECT_EQ(Describe(before->frame), Describe(after->frame));
        EXPECT_EQ(Describe(before->inside), Describe(after->inside));
    }
    platform_->GiveUp();
}

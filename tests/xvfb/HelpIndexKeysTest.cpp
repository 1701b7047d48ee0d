#include "EndToEndRoad.h"

#include "main/HelpAddress.h"
#include "main/frmHelp.h"
#include "main/frmMain.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTreeWidget>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// Counts the key releases the program's widgets receive, so that a test
// knows its keys have been handled.
class KeyReleases : public QObject {
public:
    KeyReleases() { qApp->installEventFilter(this); }
    ~KeyReleases() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyRelease) last = static_cast<QKeyEvent*>(event)->key(), ++count;
        return false;
    }
    int count = 0;
    int last = 0;
};

QMdiSubWindow* HelpSub(frmMain& main) {
    for (QMdiSubWindow* sub : main.MdiArea()->subWindowList())
        if (qobject_cast<frmHelp*>(sub->widget())) return sub;
    return nullptr;
}

}  // namespace

// Help > Kordane Help opens the index with the keys in its topic tree and no
// topic chosen. Show, by the mouse or by Enter, shows a topic only once one
// is chosen, and says nothing when none is; Escape closes the index.
TEST_F(EndToEndRoad, HelpIndexShowsTheTopicChosenInItsTree) {
    EndToEndProgram& program = FirstRun();
    ASSERT_FALSE(HasFailure());
    std::vector<std::string> pages;
    SetHelpSubjectViewer([&pages](const std::string& page) { pages.push_back(page); });
    // The browser comes back however the test ends.
    const std::unique_ptr<void, void (*)(void*)> viewerBack(&pages, [](void*) { SetHelpSubjectViewer(nullptr); });
    frmMain& main = program.Window();
    main.activateWindow();
    ASSERT_TRUE(PumpUntil([&] { return main.isActiveWindow(); }, 60));

    struct Road {
        const char* steps;    // "click Show", or xdotool's key names
        int lastKey;          // the key whose release ends the steps
        const char* page;     // the help page shown, "" for none
        bool closes;
    };
    const Road roads[] = {
        {"click Show", 0, "", false},
        {"Return", Qt::Key_Return, "", false},
        {"Home Down Return", Qt::Key_Return, "help/mainwindow.htm", false},
        {"Escape", Qt::Key_Escape, "", true},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.steps);
        pages.clear();
        const size_t boxesBefore = platform_->boxes.size();
        program.Command("mnuHelpKordane").trigger();
        QMdiSubWindow* sub = HelpSub(main);
        ASSERT_TRUE(sub) << "no help index window";
        auto* help = qobject_cast<frmHelp*>(sub->widget());
        ASSERT_TRUE(PumpUntil([&] { return main.MdiArea()->activeSubWindow() == sub && sub->isVisible() &&
                                           help->isAncestorOf(QApplication::focusWidget()); }, 60));
        EXPECT_EQ(QApplication::focusWidget(), help->tvwHelp1());

        const std::string steps = road.steps;
        if (steps == "click Show") {
            auto* show = help->findChild<QAbstractButton*>("cmdOK");
            ASSERT_TRUE(show);
            int clicks = 0;
            QObject::connect(show, &QAbstractButton::clicked, [&clicks] { ++clicks; });
            const QPoint at = (QPointF(show->mapToGlobal(show->rect().center())) * show->devicePixelRatioF()).toPoint();
            ASSERT_EQ(0, std::system(("xdotool mousemove " + std::to_string(at.x()) + " " + std::to_string(at.y()) +
                                      " click 1").c_str()));
            ASSERT_TRUE(PumpUntil([&] { return clicks == 1; }, 30)) << "Show was not clicked";
        } else {
            KeyReleases released;
            ASSERT_EQ(0, std::system(("xdotool key --delay 30 " + steps).c_str()));
            ASSERT_TRUE(PumpUntil([&] { return released.last == road.lastKey; }, 30)) << "the keys did not arrive";
        }
        if (road.closes) {
            EXPECT_TRUE(PumpUntil([] { return !frmHelp::ProgramHelpOpen(); }, 30)) << "the index stayed open";
        } else if (*road.page) {
            ASSERT_TRUE(PumpUntil([&] { return !pages.empty(); }, 30)) << "no page was shown";
            EXPECT_EQ(pages, std::vector<std::string>{app / road.page});
        } else {
            // Show ran in the press's or the click's handler, before the release counted above.
            EXPECT_TRUE(pages.empty()) << pages.front();
            EXPECT_TRUE(frmHelp::ProgramHelpOpen());
        }
        // Any box fails the test by itself: none is expected.
        EXPECT_EQ(platform_->boxes.size(), boxesBefore);
        if (frmHelp::ProgramHelpOpen()) {
            if (QMdiSubWindow* open = HelpSub(main)) open->close();
            ASSERT_TRUE(PumpUntil([] { return !frmHelp::ProgramHelpOpen(); }, 30));
        }
    }
    platform_->GiveUp();
}

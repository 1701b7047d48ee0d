#include "AppFontScale.h"
#include "EndToEndRoad.h"
#include "ShownWindow.h"

#include "core/SharedState.h"
#include "main/frmMain.h"
#include "project/WebPages.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>


namespace {

// What keeps the document window from showing whole in the area: a frame
// that reaches outside it, contents squeezed below the room they need, or a
// button outside the part of the window that shows.
std::vector<std::string> FitFaults(QMdiArea& area, QMdiSubWindow& sub) {
    std::vector<std::string> faults;
    const std::string name = sub.windowTitle().toStdString();
    const QRect room = area.viewport()->rect();
    if (!room.contains(sub.geometry()))
        faults.push_back(name + " at " + Describe(sub.geometry()) + " lies outside the area " + Describe(room));
    QWidget* content = sub.widget();
    const QSize need = content->minimumSizeHint();
    if (content->width() < need.width() || content->height() < need.height())
        faults.push_back(name + " shows its contents at " + Describe(content->rect()) + ", they need " +
                         std::to_string(need.width()) + "x" + std::to_string(need.height()));
    for (QPushButton* button : content->findChildren<QPushButton*>()) {
        if (!button->isVisibleTo(content)) continue;
        // Inside a scrolled part a button shows once scrolled to.
        bool scrolled = false;
        for (QWidget* p = button->parentWidget(); p && p != content; p = p->parentWidget())
            scrolled = scrolled || qobject_cast<QScrollArea*>(p);
        if (scrolled) continue;
        const QRect onArea(button->mapTo(area.viewport(), QPoint(0, 0)), button->size());
        if (!room.contains(onArea) || !sub.geometry().contains(onArea))
            faults.push_back(name + ": button \"" + button->text().toStdString() + "\" at " + Describe(onArea) +
                             " is out of sight");
    }
    return faults;
}

}  // namespace

class DocumentWindowsFit : public EndToEndRoad, public ::testing::WithParamInterface<double> {};

// A magazine pair opens two stylesheet windows and the template editor; the
// help index comes from the Help menu. Under the window manager, in a main
// window smaller than their designed sizes, every one of them lies wholly
// inside the document area with its contents at the room they need.
TEST_P(DocumentWindowsFit, EveryDocumentWindowOpensInsideTheArea) {
    AppFontScale font(GetParam());
    EndToEndProgram& program = FirstRun();
    ASSERT_FALSE(HasFailure());
    // The user made the main window smaller than the windows' designed sizes.
    frmMain& main = program.Window();
    ASSERT_TRUE(PumpUntil([&] { return main.testAttribute(Qt::WA_Mapped); }, 60));
    main.resize(720, 540);
    ASSERT_TRUE(PumpUntil([&] { return main.size() == QSize(720, 540); }, 60));
    const std::string article = pgnDir + "/article.htm";
    WriteBytes(article, "<html><head><title>Club news</title></head><body>\r\n<p>News</p>\r\n</body></html>\r\n");
    NewMagazinePair(program, article);
    ASSERT_TRUE(cWebPages && cWebPages->Count() == 2) << "the pair was not made";
    program.Command("mnuHelpKordane").trigger();
    // The window manager's last word on the main window's size.
    ASSERT_TRUE(SettledWindow(main.winId(), 60)) << "the main window did not hold still";

    QMdiArea& area = *main.MdiArea();
    std::vector<std::string> titles;
    for (QMdiSubWindow* sub : area.subWindowList()) {
        titles.push_back(sub->windowTitle().toStdString());
        for (const std::string& fault : FitFaults(area, *sub)) ADD_FAILURE() << fault;
    }
    EXPECT_EQ(4u, titles.size()) << "two stylesheet windows, the template editor and the help index";

    // In a main window smaller than what the stylesheet windows need, the
    // area scrolls so that every part of every window can be reached.
    main.resize(400, 360);
    ASSERT_TRUE(PumpUntil([&] { return main.size() == QSize(400, 360); }, 60));
    Pump(100);
    QRect all;
    for (QMdiSubWindow* sub : area.subWindowList()) all |= sub->geometry();
    const QSize view = area.viewport()->size();
    const QSize reach(area.horizontalScrollBar()->maximum() - area.horizontalScrollBar()->minimum() + view.width(),
                      area.verticalScrollBar()->maximum() - area.verticalScrollBar()->minimum() + view.height());
    EXPECT_GE(reach.width(), all.width()) << "windows span " << Describe(all) << ", the area reaches " << reach.width();
    EXPECT_GE(reach.height(), all.height()) << "windows span " << Describe(all) << ", the area reaches " << reach.height();

    platform_->ExpectBox("Process and save club.htm?", MsgResult::No);
    platform_->ExpectBox("Save magazine style?", MsgResult::No);
    platform_->ExpectBox("Save viewer style?", MsgResult::No);
    EXPECT_TRUE(EndProgram());
}

INSTANTIATE_TEST_SUITE_P(FontScales, DocumentWindowsFit, ::testing::Values(1.0, 1.5));

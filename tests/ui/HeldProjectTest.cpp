#include "common/HeldProject.h"
#include "common/MdiActivation.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Two document windows in an MDI area, each following its activation as the
// program's windows do, writing "A+" and "A-" (or "B+", "B-") as they run.
class HeldProjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        area.show();
        a = Add("A");
        b = Add("B");
        area.setActiveSubWindow(a);
        QApplication::processEvents();
        ASSERT_EQ(area.activeSubWindow(), a);
        log.clear();
    }

    QMdiSubWindow* Add(const std::string& name) {
        auto* document = new QWidget;
        QMdiSubWindow* sub = area.addSubWindow(document);
        new MdiActivation(document, &area, [this, name] { log.push_back(name + "+"); },
                          [this, name] { log.push_back(name + "-"); });
        sub->show();
        return sub;
    }

    QMdiArea area;
    QMdiSubWindow* a = nullptr;
    QMdiSubWindow* b = nullptr;
    std::vector<std::string> log;
};

}  // namespace

// While a command holds its project, another window the area activates (as a
// box closes or the converter's wait ends) neither takes the activation nor
// makes the held window step down; the command ends on its own window, which
// never left.
TEST_F(HeldProjectTest, WindowsActivatedDuringAHoldRunNothing) {
    {
        HeldProject held(&area);
        area.setActiveSubWindow(b);
        QApplication::processEvents();
        ASSERT_EQ(area.activeSubWindow(), b);
        EXPECT_EQ(log, std::vector<std::string>()) << "ran while the command held its project";
    }
    QApplication::processEvents();
    EXPECT_EQ(area.activeSubWindow(), a);
    EXPECT_EQ(log, std::vector<std::string>());

    // Held no longer, the windows follow the area again.
    area.setActiveSubWindow(b);
    QApplication::processEvents();
    EXPECT_EQ(log, (std::vector<std::string>{"A-", "B+"}));
}

// A window the user activated just before a command took hold of its
// project has stepped down the other window at once, but its own activation
// waits for the events: it does not run while the hold lasts, and runs once
// the hold ends.
TEST_F(HeldProjectTest, AnActivationWaitingWhenAHoldStartsRunsAfterIt) {
    area.setActiveSubWindow(b);
    ASSERT_EQ(log, std::vector<std::string>{"A-"});
    {
        HeldProject held(&area);
        QApplication::processEvents();
        EXPECT_EQ(log, std::vector<std::string>{"A-"}) << "ran while the command held its project";
    }
    QApplication::processEvents();
    EXPECT_EQ(area.activeSubWindow(), b);
    EXPECT_EQ(log, (std::vector<std::string>{"A-", "B+"}));
}

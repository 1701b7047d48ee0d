#include "EndToEndProgram.h"
#include "ScriptedPlatform.h"
#include "ShownWindow.h"
#include "TestAppFolder.h"
#include "core/SharedState.h"
#include "css/StyleSheet.h"
#include "platform/QtPlatform.h"
#include "styles/Layouts.h"
#include "styles/Styles.h"
#include "stylelibrary/frmLayouts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QListWidget>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// A point of widget in the X server's pixels.
QPoint Native(const QWidget* widget, QPoint at) {
    return (QPointF(widget->mapToGlobal(at)) * widget->devicePixelRatioF()).toPoint();
}

void Xdotool(const std::string& args) { ASSERT_EQ(0, std::system(("xdotool " + args).c_str())) << args; }

std::string At(QPoint p) { return std::to_string(p.x()) + " " + std::to_string(p.y()); }

// Counts the mouse releases and key releases that reached a widget, so that
// a test knows its click or key has been handled.
class Releases : public QObject {
public:
    int mouse = 0;
    int keys = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease) ++mouse;
        if (event->type() == QEvent::KeyRelease) ++keys;
        return false;
    }
};

// The style list of one mode over a copy of the shipped style library, shown
// on the real display under the window manager; the mouse and the keys go
// through the X server.
class ShownStyleList {
public:
    explicit ShownStyleList(const std::string& mode) {
        p.appPath = app.Path();
        cStyles = std::make_shared<Styles>();
        cStyles->InitStyles();
        sDialogMode = mode;
    }
    ~ShownStyleList() {
        dialog.reset();
        Pump(50);
    }

    // Shows the dialog and waits until it is where the window manager put it.
    bool Show() {
        dialog = std::make_unique<frmLayouts>();
        if (!dialog->Load()) return false;
        list = dialog->findChild<QListWidget*>("lstLayouts");
        description = dialog->findChild<QPlainTextEdit*>("txtDescription");
        if (!list || !description) return false;
        list->viewport()->installEventFilter(&releases);
        dialog->show();
        dialog->activateWindow();
        if (!PumpUntil([this] { return dialog->isActiveWindow() && list->hasFocus(); }, 60)) return false;
        const std::optional<ShownWindow> shown = SettledWindow(dialog->winId(), 60);
        return shown && PumpUntil([&] { return Native(dialog.get(), QPoint(0, 0)) == shown->inside.topLeft(); }, 60);
    }

    QPoint EntryPoint(int row) const {
        return Native(list->viewport(), list->visualItemRect(list->item(row)).center());
    }
    // The empty part of the list, below its last name.
    QPoint BelowNames() const {
        const QRect last = list->visualItemRect(list->item(list->count() - 1));
        const QPoint below(last.center().x(), (last.bottom() + list->viewport()->height()) / 2);
        EXPECT_FALSE(list->indexAt(below).isValid());
        return Native(list->viewport(), below);
    }
    QPoint OkPoint() const {
        const QWidget* ok = dialog->findChild<QAbstractButton*>("cmdOK");
        return Native(ok, ok->rect().center());
    }

    // Runs an xdotool step and waits until its mouse release has reached the list.
    bool ClickList(const std::string& args) {
        const int before = releases.mouse;
        Xdotool(args);
        return PumpUntil([&] { return releases.mouse > before; }, 30);
    }

    std::vector<std::string> Selected() const {
        std::vector<std::string> names;
        for (const QListWidgetItem* item : list->selectedItems()) names.push_back(FromQt(item->text()));
        return names;
    }
    bool Closed() const { return !dialog->isVisible(); }

    TestAppFolder app;
    ScriptedPlatform p;
    std::unique_ptr<frmLayouts> dialog;
    QListWidget* list = nullptr;
    QPlainTextEdit* description = nullptr;
    Releases releases;
};

class StyleListChoice : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureApplication();
        ResetSharedState();
    }
    void TearDown() override { ResetSharedState(); }
};

}  // namespace

// Once a style is chosen, neither a click on the empty part of the list nor a
// Ctrl+click on the chosen style leaves the list without it: the style whose
// description shows is the one OK and Enter open or delete.
TEST_F(StyleListChoice, TheStyleShownIsTheStyleOkTakes) {
    struct Road {
        const char* mode;
        const char* disturb;   // "below" or "ctrl"
        const char* confirm;   // "ok" or "Return"
    };
    const Road roads[] = {
        {"Select Style", "below", "ok"},  {"Select Style", "below", "Return"},
        {"Select Style", "ctrl", "ok"},   {"Select Style", "ctrl", "Return"},
        {"Delete Styles", "below", "ok"}, {"Delete Styles", "below", "Return"},
        {"Delete Styles", "ctrl", "ok"},  {"Delete Styles", "ctrl", "Return"},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(std::string(road.mode) + ", " + road.disturb + ", " + road.confirm);
        ResetSharedState();
        ShownStyleList shown(road.mode);
        ASSERT_TRUE(shown.Show());
        ASSERT_GE(shown.list->count(), 3);
        // Not the first entry, which the list chooses by itself.
        const std::string chosen = FromQt(shown.list->item(1)->text());
        const std::string chosenDescription = cStyles->Item(chosen).Description();
        // Chosen by key: a click would make the Ctrl+click below a double click.
        Xdotool("key Down");
        ASSERT_TRUE(PumpUntil([&] { return shown.Selected() == std::vector<std::string>{chosen}; }, 30));

        if (road.disturb == std::string("below"))
            ASSERT_TRUE(shown.ClickList("mousemove " + At(shown.BelowNames()) + " click 1"));
        else
            ASSERT_TRUE(shown.ClickList("mousemove " + At(shown.EntryPoint(1)) +
                                        " keydown ctrl click 1 keyup ctrl"));
        EXPECT_EQ(shown.Selected(), std::vector<std::string>{chosen});
        EXPECT_EQ(FromQt(shown.description->toPlainText()), chosenDescription);

        const bool deleting = road.mode == std::string("Delete Styles");
        if (deleting) shown.p.ExpectBox(MsgResult::Yes, "Delete Style?");
        if (road.confirm == std::string("ok"))
            Xdotool("mousemove " + At(shown.OkPoint()) + " click 1");
        else
            Xdotool("key Return");
        if (!PumpUntil([&] { return shown.Closed(); }, 20)) {
            ADD_FAILURE() << "OK did not close the list";
            continue;
        }
        if (deleting) {
            EXPECT_FALSE(cStyles->Contains(chosen));
            EXPECT_FALSE(std::filesystem::exists(shown.app / ("Resource/" + chosen + ".ini")));
        } else {
            ASSERT_TRUE(cLayouts && lal >= 1 && lal <= cLayouts->Count());
            EXPECT_EQ(cLayouts->Item(lal).Key(), chosen);
            EXPECT_EQ(cLayouts->Item(lal).Description(), chosenDescription);
        }
        EXPECT_TRUE(shown.p.boxes.size() == (deleting ? 1u : 0u)) << shown.p.boxes.size() << " boxes";
    }
}

// A library stylesheet list opens with its first sheet chosen, so Enter or
// OK at once gives the active style that sheet.
TEST_F(StyleListChoice, StylesheetListTakesTheSheetItShowsChosen) {
    struct Road {
        const char* mode;
        const char* confirm;   // "ok" or "Return"
    };
    const Road roads[] = {
        {"Select Crosstable Stylesheet", "Return"},
        {"Select Crosstable Stylesheet", "ok"},
        {"Select Stylesheet For Iframe", "Return"},
        {"Select Stylesheet For Iframe", "ok"},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(std::string(road.mode) + ", " + road.confirm);
        ResetSharedState();
        ShownStyleList shown(road.mode);
        cLayouts = std::make_shared<Layouts>();
        Layout& layout = cLayouts->Add("crosstable");
        layout.SetCrossStyle(std::make_unique<CrossStyle>());
        lal = 1;
        const bool cross = road.mode == std::string("Select Crosstable Stylesheet");
        colCrossCss = std::make_shared<std::vector<std::string>>(std::vector<std::string>{"slate.css", "classic.css"});
        colIframeCss = std::make_shared<std::vector<std::string>>(std::vector<std::string>{"light.css", "dark.css"});
        const std::string first = cross ? "slate.css" : "light.css";
        ASSERT_TRUE(shown.Show());
        ASSERT_EQ(FromQt(shown.list->currentItem() ? shown.list->currentItem()->text() : QString()), first);
        EXPECT_EQ(shown.Selected(), std::vector<std::string>{first});

        if (road.confirm == std::string("ok"))
            Xdotool("mousemove " + At(shown.OkPoint()) + " click 1");
        else
            Xdotool("key Return");
        if (!PumpUntil([&] { return shown.Closed(); }, 20)) {
            ADD_FAILURE() << "the list did not take its sheet";
            continue;
        }
        if (cross) {
            EXPECT_EQ(layout.CrossStylesheetName(), first);
            EXPECT_EQ(layout.PathCrossSource(), shown.app / ("CrossCss/" + first));
            EXPECT_GT(layout.CrossStyle()->Count(), 0) << "the sheet was not read";
        } else {
            EXPECT_EQ(layout.IframeCssName(), first);
            EXPECT_EQ(layout.PathIframeCssSource(), shown.app / ("IframCss/" + first));
        }
        EXPECT_TRUE(sDialogMode.empty());
        EXPECT_TRUE(shown.p.boxes.empty()) << shown.p.boxes.front().title;
    }
}

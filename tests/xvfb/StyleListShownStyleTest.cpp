#include "EndToEndProgram.h"
#include "ScriptedPlatform.h"
#include "ShownWindow.h"
#include "TestAppFolder.h"
#include "core/SharedState.h"
#include "platform/QtPlatform.h"
#include "styles/Styles.h"
#include "stylelibrary/frmLayouts.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

namespace {

struct ShownStyle {
    const char* name;
    const char* htmlType;
    const char* description;
};

const ShownStyle kStyles[] = {
    {"normal", "normal", "One page of games."},
    {"magazine", "magazine", "Games beside an article."},
    {"crosstable", "crosstable", "A tournament table."},
    {"dark", "normal", "Dark squares, light text."},
};

// The style list of each mode, shown on the real display under the window
// manager; the mouse and the keys go through the X server.
class StyleListShownStyle : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        EnsureApplication();
        ResetSharedState();
        p.appPath = app.Path();
        cStyles = std::make_shared<Styles>();
        for (const ShownStyle& s : kStyles) {
            Style& style = cStyles->Add(s.name, s.name);
            style.SetHtmlType(s.htmlType);
            style.SetDescription(s.description);
        }
        sDialogMode = GetParam();
        dialog = std::make_unique<frmLayouts>();
        ASSERT_TRUE(dialog->Load());
        list = dialog->findChild<QListWidget*>("lstLayouts");
        description = dialog->findChild<QPlainTextEdit*>("txtDescription");
        htmlType = dialog->findChild<QLabel*>("Label1_2");
        ASSERT_TRUE(list && description && htmlType);
        dialog->show();
        dialog->activateWindow();
        ASSERT_TRUE(PumpUntil([this] { return dialog->isActiveWindow(); }, 60));
        // A click lands where the dialog is once the window manager has placed
        // it and Qt knows that place.
        const std::optional<ShownWindow> shown = SettledWindow(dialog->winId(), 60);
        ASSERT_TRUE(shown);
        ASSERT_TRUE(PumpUntil([&] { return Native(dialog.get(), QPoint(0, 0)) == shown->inside.topLeft(); }, 60))
                << Describe(shown->inside);
    }
    void TearDown() override {
        dialog.reset();
        Pump(50);
        ResetSharedState();
    }

    // A left click on the entry, in the X server's pixels.
    void Click(const std::string& entry) {
        const QList<QListWidgetItem*> items = list->findItems(ToQt(entry), Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << entry;
        list->scrollToItem(items.first());
        const QPoint at = Native(list->viewport(), list->visualItemRect(items.first()).center());
        ASSERT_EQ(0, std::system(("xdotool mousemove " + std::to_string(at.x()) + " " +
                                  std::to_string(at.y()) + " click 1").c_str()));
    }
    // A point of widget in the X server's pixels.
    static QPoint Native(const QWidget* widget, QPoint at) {
        return (QPointF(widget->mapToGlobal(at)) * widget->devicePixelRatioF()).toPoint();
    }
    static void Keys(const std::string& keys) {
        ASSERT_EQ(0, std::system(("xdotool key " + keys).c_str())) << keys;
    }

    std::string Current() const { return list->currentItem() ? FromQt(list->currentItem()->text()) : ""; }

    TestAppFolder app{true};
    ScriptedPlatform p;
    std::unique_ptr<frmLayouts> dialog;
    QListWidget* list = nullptr;
    QPlainTextEdit* description = nullptr;
    QLabel* htmlType = nullptr;
};

// Whichever way the user moves to a style (a click, the arrow keys, Home and
// End, its first letter), the description and page kind shown are its own.
TEST_P(StyleListShownStyle, TheDescriptionAndTypeShownAreThoseOfTheStyleMovedTo) {
    const struct Road {
        const char* step;   // "click <entry>", or xdotool's key names
        const char* reaches;
    } roads[] = {
        {"click magazine", "magazine"},   {"click dark", "dark"},     {"click crosstable", "crosstable"},
        {"click normal", "normal"},       {"Down", "magazine"},       {"Down", "crosstable"},
        {"Up", "magazine"},               {"End", "dark"},            {"Home", "normal"},
        {"m", "magazine"},                {"click dark", "dark"},     {"click crosstable", "crosstable"},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.step);
        const std::string step = road.step;
        if (step.rfind("click ", 0) == 0)
            Click(step.substr(6));
        else
            Keys(step);
        // The current entry moves with the press; what is shown follows at once.
        ASSERT_TRUE(PumpUntil([&] { return Current() == road.reaches; }, 30)) << "at " << Current();
        const ShownStyle* expected = nullptr;
        for (const ShownStyle& s : kStyles)
            if (road.reaches == std::string(s.name)) expected = &s;
        EXPECT_EQ(FromQt(description->toPlainText()), expected->description);
        EXPECT_EQ(FromQt(htmlType->text()), std::string("Htmltype: ") + expected->htmlType);
        EXPECT_EQ(QApplication::focusWidget(), list);
    }
}

INSTANTIATE_TEST_SUITE_P(SelectAndDelete, StyleListShownStyle, ::testing::Values("Select Style", "Delete Styles"),
                         [](const auto& info) { return std::string(info.param).substr(0, 6); });

}  // namespace

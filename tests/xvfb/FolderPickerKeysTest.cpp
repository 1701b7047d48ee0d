#include "DisplayUser.h"
#include "EndToEndProgram.h"
#include "ScriptedPlatform.h"
#include "ShownWindow.h"
#include "TestAppFolder.h"
#include "core/SharedState.h"
#include "platform/QtPlatform.h"
#include "styles/Layouts.h"
#include "stylelibrary/FolderList.h"
#include "stylelibrary/frmDirSearch.h"
#include "stylelibrary/rules/PickerFolder.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// The "Local HTML Directory" picker over a project whose HTML folder holds
// folders of mixed letter case, shown on the real display under the window
// manager; the keys go through the X server.
class FolderPickerKeys : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureApplication();
        ResetSharedState();
        SetCurrentPickerFolder("");
        p.appPath = app.Path();
        for (const char* name : {"alpha", "beta", "tango", "tmp", "Tools"})
            std::filesystem::create_directories(html + "/" + name);
        cLayouts = std::make_shared<Layouts>();
        Layout& layout = cLayouts->Collection<Layout>::Add(std::make_unique<Layout>(), "style1");
        layout.SetKey("style1");
        layout.SetPathHtml(html);
        lal = 1;
        sDialogMode = "Local HTML Directory";
    }
    void TearDown() override {
        dialog.reset();
        Pump(50);
        SetCurrentPickerFolder("");
        ResetSharedState();
    }

    // Shows the picker and waits until it is where the window manager put it
    // with the keys in its folder list.
    bool Show() {
        dialog = std::make_unique<frmDirSearch>();
        list = dialog->findChild<FolderList*>("lboDir");
        if (!list) return false;
        dialog->show();
        dialog->activateWindow();
        if (!PumpUntil([this] { return dialog->isActiveWindow(); }, 60)) return false;
        const std::optional<ShownWindow> shown = SettledWindow(dialog->winId(), 60);
        return shown && PumpUntil([&] { return QApplication::focusWidget() == list; }, 10);
    }

    std::string Current() const {
        return list->currentItem() ? FromQt(list->currentItem()->data(Qt::UserRole).toString()) : "";
    }
    // The first entry from the top whose name (after its indent) starts with
    // letter in either case.
    std::string FirstStartingWith(QChar letter) const {
        for (int row = 0; row < list->count(); ++row)
            if (list->item(row)->text().trimmed().startsWith(letter, Qt::CaseInsensitive))
                return FromQt(list->item(row)->data(Qt::UserRole).toString());
        return "";
    }

    TestAppFolder app;
    ScriptedPlatform p;
    const std::string html = app / "web/html";
    std::unique_ptr<frmDirSearch> dialog;
    FolderList* list = nullptr;
};

}  // namespace

// A letter typed into the folder list moves to the next folder whose name
// starts with it in either case, the same letter again to the one after,
// round to the top past the last; Enter opens the folder reached and the
// picker hands it back.
TEST_F(FolderPickerKeys, ALetterMovesToTheNextFolderStartingWithIt) {
    struct Road {
        std::vector<std::string> keys;
        std::vector<std::string> reaches;   // "" for the first entry from the top that starts with t
    } const roads[] = {
        {{"t", "t", "t", "t"}, {"Tools", "tango", "tmp", ""}},
        {{"shift+a"}, {"alpha"}},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.keys.front());
        sChosenPath.clear();
        ASSERT_TRUE(Show()) << "the picker did not come up with the keys in its folder list";
        ASSERT_EQ(html, Current());
        std::string reached;
        for (size_t i = 0; i < road.keys.size(); ++i) {
            SCOPED_TRACE(road.keys[i] + " typed " + std::to_string(i + 1) + " times");
            reached = road.reaches[i].empty() ? FirstStartingWith('t') : html + "/" + road.reaches[i];
            DisplayUser::Keys(road.keys[i]);
            ASSERT_TRUE(PumpUntil([&] { return Current() == reached; }, 30)) << "at " << Current();
        }
        DisplayUser::Keys("Return");
        ASSERT_TRUE(PumpUntil([&] { return !dialog->isVisible(); }, 30)) << "Enter did not take the folder";
        EXPECT_EQ(reached, sChosenPath);
    }
}

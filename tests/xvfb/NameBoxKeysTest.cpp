#include "DisplayUser.h"
#include "EndToEndProgram.h"
#include "ScriptedPlatform.h"
#include "ShownWindow.h"
#include "TestAppFolder.h"
#include "core/SharedState.h"
#include "platform/QtPlatform.h"
#include "stylelibrary/frmCssCopy.h"

#include <QApplication>
#include <QLineEdit>
#include <gtest/gtest.h>

#include <optional>

// The name box of "Copy Crosstable Stylesheet" on the real display under the
// window manager, typed into through the X server: a name full to its eight
// characters, selected with Ctrl+A, is typed over like any text.
TEST(NameBoxKeys, AFullNameSelectedIsTypedOver) {
    EnsureApplication();
    ResetSharedState();
    TestAppFolder app;
    ScriptedPlatform p;
    p.appPath = app.Path();
    sDialogMode = "Crosstable";
    {
        frmCssCopy dialog;
        auto* name = dialog.findChild<QLineEdit*>("txtFileName");
        ASSERT_NE(name, nullptr);
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(PumpUntil([&] { return dialog.isActiveWindow(); }, 60));
        ASSERT_TRUE(SettledWindow(dialog.winId(), 60));
        name->setFocus();
        ASSERT_TRUE(PumpUntil([&] { return QApplication::focusWidget() == name; }, 10));

        DisplayUser::Type("newcross9");
        ASSERT_TRUE(PumpUntil([&] { return name->text() == "newcross"; }, 30)) << FromQt(name->text());
        DisplayUser::Keys("ctrl+a");
        ASSERT_TRUE(PumpUntil([&] { return name->selectedText() == "newcross"; }, 30));
        DisplayUser::Type("x2");
        EXPECT_TRUE(PumpUntil([&] { return name->text() == "x2"; }, 30)) << FromQt(name->text());
    }
    Pump(50);
    ResetSharedState();
}

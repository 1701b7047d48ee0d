#include "AllFormsFixture.h"
#include "KeyboardInput.h"
#include "main/MainDialogs.h"
#include "main/frmAbout.h"
#include "main/frmHelp.h"
#include "main/frmText.h"
#include "stylelibrary/frmLayouts.h"
#include "ui/project/frmPgnFiles.h"

#include <QtCore/qtestsupport_core.h>

#include <functional>
#include <map>
#include <optional>

namespace {

// What Escape does in a window: close it as its Cancel button does, or
// nothing (a window without a cancel button, or whose Cancel must be pressed
// on purpose). A window that asks first gets the answer No and stays.
enum class OnEscape { Closes, StaysOpen, AsksAndStays };

// Presses Escape as the user does: in the control that has the focus, or
// in the window itself when no control has it.
void PressEscapeIn(QWidget& window) {
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.isActiveWindow(); }, 5000));
    QWidget* focus = QApplication::focusWidget();
    PressKey(focus ? focus : &window, Qt::Key_Escape);
    QApplication::processEvents();
}

}  // namespace

// Escape in every form and window the program shows does what its Cancel
// button does, or nothing where a window has no cancel button, and changes
// nothing: no style is deleted, the active style stays unchanged, nothing is
// given up.
TEST_F(AllFormsTest, EscapeInEveryDialogCancelsOrIsIgnored) {
    using Make = std::function<std::unique_ptr<QWidget>()>;
    // Registered forms, made as their callers open them, whose Escape does not simply close.
    const std::map<std::string, OnEscape> registered = {
        // The style list: Cancel is pressed on purpose, in every mode.
        {"frmLayouts", OnEscape::StaysOpen},
        // The project paths: the same.
        {"frmWebProject", OnEscape::StaysOpen},
        // The player information: its only way out is Close or the close box.
        {"frmPlayers", OnEscape::StaysOpen},
        // The editors are windows, not dialogs: Escape is no command there.
        {"frmHtmText", OnEscape::StaysOpen},
        {"frmPgnEdit", OnEscape::StaysOpen},
    };
    auto inMode = [&](const char* mode, Make make) -> Make {
        return [mode, make] {
            sDialogMode = mode;
            return make();
        };
    };
    auto styleList = [&] {
        auto dialog = std::make_unique<frmLayouts>(main.get());
        EXPECT_TRUE(dialog->Load());
        return std::unique_ptr<QWidget>(std::move(dialog));
    };
    struct Case {
        std::string name;
        Make make;
        OnEscape escape;
    };
    std::vector<Case> cases = {
        {"frmAbout", [&] { return std::make_unique<frmAbout>(main.get()); }, OnEscape::Closes},
        {"frmText", [&] { return std::make_unique<frmText>(main.get()); }, OnEscape::Closes},
        {"frmHelp", [&] { return std::make_unique<frmHelp>(*main); }, OnEscape::Closes},
        {"frmPgnFiles", [&] { return std::make_unique<frmPgnFiles>(main.get()); }, OnEscape::AsksAndStays},
        {"frmLayouts as Delete Styles", inMode("Delete Styles", styleList), OnEscape::StaysOpen},
        {"frmLayouts as Select Stylesheet For Iframe", inMode("Select Stylesheet For Iframe", styleList),
         OnEscape::StaysOpen},
        {"frmWebProject while a project is made",
         [&] {
             bCreatingPage = true;
             return MakeMainDialog("frmWebProject", main.get());
         },
         OnEscape::StaysOpen},
    };
    for (const std::string& name : MainDialogNames()) {
        const auto kept = registered.find(name);
        cases.push_back({name, [&, name] { return MakeMainDialog(name, main.get()); },
                         kept == registered.end() ? OnEscape::Closes : kept->second});
    }

    main->show();
    const int styles = cStyles->Count();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sDialogMode.clear();
        bAbort = false;
        std::unique_ptr<QWidget> window = c.make();
        ASSERT_NE(window, nullptr);
        const bool changed = ActiveLayout().Changed();
        if (c.escape == OnEscape::AsksAndStays) p.ExpectBox(MsgResult::No);
        const size_t boxes = p.boxes.size();
        PressEscapeIn(*window);
        EXPECT_EQ(window->isVisible(), c.escape != OnEscape::Closes);
        EXPECT_EQ(p.boxes.size() - boxes, c.escape == OnEscape::AsksAndStays ? 1u : 0u);
        EXPECT_FALSE(bAbort);
        EXPECT_EQ(ActiveLayout().Changed(), changed);
        EXPECT_EQ(cStyles->Count(), styles);
        window->hide();
        bCreatingPage = false;
    }
}

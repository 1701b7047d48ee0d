/*
 * Opens Css Format dialogs in the running program while its CSS text window is visible, hidden,
 * closed or not yet shown, then compares the window's text with what the dialogs set. Each Road
 * pairs one such state with the FormatSteps to carry out, and the single test body branches on
 * that state. Dialogs are opened by keys on the display but answered through their widgets. The
 * window must have reached its state before the first dialog changes BODY, and its text is checked
 * only once it is visible again.
 */
#include "DisplayUser.h"
#include "EndToEndRoad.h"
#include "ShownWindow.h"

#include "styleeditor/frmCssFloat.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// A Css Format dialog opened with its menu keys and answered, and the
// declaration that its OK gives the selected rule.
struct FormatStep {
    const char* keys;
    const char* dialog;
    std::function<void(QWidget&)> answer;
    // Searched for as a plain substring of the window's text, so the spaces around the colon must
    // match exactly.
    const char* declaration;
};

const FormatStep kCentre{"alt+c t", "frmCssText",
                         [](QWidget& d) {
                             Click(d, "optJustify_1");
                             Click(d, "cmdOK");
                         },
                         "text-align : center"};
const FormatStep kFontSize{"alt+c f", "frmCssFont",
                           [](QWidget& d) {
                               ControlOf<QComboBox>(d, "cboFontSize").setEditText("14");
                               ControlOf<QComboBox>(d, "cboUnit").setEditText("px");
                               Click(d, "cmdOK");
                           },
                           "font-size : 14px"};
const FormatStep kMargin{"alt+c m", "frmCssMarginPadding",
                         [](QWidget& d) {
                             ControlOf<QLineEdit>(d, "txtMargin_0").setText("20");
                             ControlOf<QComboBox>(d, "cboUnit_0").setEditText("px");
                             Click(d, "cmdOK");
                         },
                         "margin : 20px"};

// Where the CSS text window is while the rule changes.
enum class Away { ShownThroughout, HiddenFromTheViewMenu, ClosedByItsCloseBox, SwitchedOffSinceTheStart };

struct Road {
    const char* name;
    Away away;
    std::vector<FormatStep> steps;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in Road's namespace; a
// failing parameter is then printed by its name.
void PrintTo(const Road& road, std::ostream* out) { *out << road.name; }

const Road kRoads[] = {
    {"ShownThroughout", Away::ShownThroughout, {kCentre}},
    {"HiddenFromTheViewMenu", Away::HiddenFromTheViewMenu, {kCentre}},
    {"ClosedByItsCloseBox", Away::ClosedByItsCloseBox, {kCentre}},
    {"HiddenThroughSeveralDialogs", Away::HiddenFromTheViewMenu, {kCentre, kFontSize, kMargin}},
    {"SeveralDialogsBeforeItsFirstShowing", Away::SwitchedOffSinceTheStart, {kCentre, kFontSize, kMargin}},
};

class ShownCssText : public EndToEndRoad, public ::testing::WithParamInterface<Road> {
protected:
    // A later start whose last run had switched the CSS text window off.
    EndToEndProgram& StartSwitchedOff() {
        WriteBytes(app / "Resource/kordane.cfg", "bCssBarVisible=False\r\nsPathVantrel=" + standin + "\r\n");
        EndToEndProgram& program = StartProgram();
        // A fatal ASSERT needs a void function, so a failed start is only recorded here and the
        // test body stops at its HasFailure check.
        EXPECT_TRUE(program.Start());
        return program;
    }
};

std::string Shown(const frmCssFloat& css) { return css.txtCssBlock()->toPlainText().toStdString(); }

}  // namespace

// However the CSS text window was out of sight while Css Format dialogs
// changed the selected rule (BODY of a new page), once it is shown it shows
// the rule as it is now.
TEST_P(ShownCssText, IsTheSelectedRuleAsItIsNow) {
    const Road& road = GetParam();
    EndToEndProgram& program = road.away == Away::SwitchedOffSinceTheStart ? StartSwitchedOff() : FirstRun();
    ASSERT_FALSE(HasFailure());
    NewPageOfWholeFile(program, {"normal"});
    ASSERT_FALSE(HasFailure());
    // The pointer is used again after the window has been hidden or closed, so the test relies on
    // closing to keep the object alive.
    frmCssFloat* css = CssFloatLoaded();
    ASSERT_TRUE(css);
    ASSERT_NE(Shown(*css).find("BODY"), std::string::npos) << Shown(*css);

    if (road.away == Away::HiddenFromTheViewMenu) program.PressOnDisplay("alt+v c");
    if (road.away == Away::ClosedByItsCloseBox) {
        const std::optional<ShownWindow> shown = SettledWindow(css->winId(), 60);
        ASSERT_TRUE(shown) << "the CSS text window was not framed";
        DisplayUser::ClickCloseBox(*shown);
    }
    const bool away = road.away != Away::ShownThroughout;
    // Visible must be the opposite of away: ShownThroughout waits for true, the other roads for
    // false. SwitchedOffSinceTheStart gets no key or click before this, as its settings file alone
    // must keep the window hidden.
    ASSERT_TRUE(PumpUntil([css, away] { return css->isVisible() != away; }, 30)) << "the window is not where the road put it";

    for (const FormatStep& step : road.steps) {
        EndToEndDialogs dialogs;
        dialogs.When(step.dialog, step.answer);
        program.PressOnDisplay(step.keys);
        // Done alone is not enough: while a modal dialog is still open, the next step's menu keys
        // would not reach the main window.
        ASSERT_TRUE(PumpUntil([&] { return dialogs.Done() && !QApplication::activeModalWidget(); }, 60))
            << step.dialog << " was not opened and answered";
    }

    // The same keys hide and show the window, so pressing them on the ShownThroughout road would
    // hide it.
    if (away) program.PressOnDisplay("alt+v c");
    ASSERT_TRUE(PumpUntil([css] { return css->isVisible(); }, 30)) << "the window was not shown";
    const std::string text = Shown(*css);
    EXPECT_NE(text.find("BODY"), std::string::npos) << text;
    // Checked after the last step, so with three steps the centring, 14px and 20px must all be
    // present together; a later dialog may not drop an earlier one's declaration.
    for (const FormatStep& step : road.steps)
        EXPECT_NE(text.find(step.declaration), std::string::npos) << step.declaration << " missing from:\n" << text;
    platform_->GiveUp();
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Roads, ShownCssText, ::testing::ValuesIn(kRoads),
                         [](const ::testing::TestParamInfo<Road>& info) { return std::string(info.param.name); });

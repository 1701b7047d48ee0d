#include "OptionDialogTestSupport.h"

#include "options/OptionDialog.h"
#include "options/frmGamelinkInfo.h"
#include "options/frmLiveBroadcast.h"
#include "options/frmNS4Comp.h"
#include "options/frmRedirect.h"
#include "stylelibrary/frmControlPanelSettings.h"

#include <QAbstractButton>
#include <QPointer>
#include <QTimer>
#include <QToolButton>

using namespace optiondialogs;

namespace {

// What a control holds: a box's text or a button's check mark.
std::string Held(QWidget* control) {
    if (auto* box = qobject_cast<QLineEdit*>(control)) return box->text().toStdString();
    return static_cast<QAbstractButton*>(control)->isChecked() ? "checked" : "unchecked";
}

void Enter(QWidget* control) {
    if (auto* box = qobject_cast<QLineEdit*>(control)) {
        box->setFocus();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, "7");
        QApplication::sendEvent(box, &press);
    } else {
        static_cast<QAbstractButton*>(control)->click();
    }
}

class HelpOverDialogTest : public OptionDialogTest {
protected:
    void TearDown() override {
        SetManualPathCommand(nullptr);
        OptionDialogTest::TearDown();
    }
};

// Help asked for in a modal dialog (F1 on a control or its help button) comes
// up alone: the dialog hides behind the "Missing Path" box, the manual's
// folder picker and the help page, then is modal again with what the user had
// entered.
TEST_F(HelpOverDialogTest, DialogHidesWhileItsHelpShowsAndComesBackWithItsValues) {
    NewProject("magazine");
    struct Case {
        const char* form;
        std::function<void()> open;
        const char* entry;   // the control the user changes before asking for help
        std::function<void(QWidget&)> askHelp;
        std::string page;
    };
    auto f1 = [](const char* control) {
        return [control](QWidget& d) { PressF1(Control<QWidget>(d, control)); };
    };
    auto helpButton = [](Qt::MouseButton button) {
        return [button](QWidget& d) { projectdialogs::MouseUp(Control<QToolButton>(d, "cmdHelp"), button); };
    };
    const Case cases[] = {
        {"frmControlPanelSettings", [] { frmControlPanelSettings::ShowModal(nullptr); }, "txtAuto", f1("txtAuto"),
         "/manual/ini/autotime.htm"},
        {"frmNS4Comp", [] { ShowOptionDialog<frmNS4Comp>(nullptr); }, "chkNs4Comp", f1("chkNs4Comp"),
         "/manual/ini/ns4comp.htm"},
        {"frmRedirect", [] { ShowOptionDialog<frmRedirect>(nullptr); }, "txtRedirect", helpButton(Qt::LeftButton),
         "/manual/ini/ns4redirect.htm"},
        {"frmLiveBroadcast", [] { ShowOptionDialog<frmLiveBroadcast>(nullptr); }, "txtRefreshTime",
         helpButton(Qt::RightButton), "/manual/ini/refreshtime.htm"},
        {"frmGamelinkInfo", [] { ShowOptionDialog<frmGamelinkInfo>(nullptr); }, "chkInfo_1",
         helpButton(Qt::LeftButton), "/manual/v4ini/gamelinkinfo.htm"},
    };
    for (const Case& c : cases) {
        for (bool manualSet : {true, false}) {
            SCOPED_TRACE(std::string(c.form) + (manualSet ? "" : ", no manual path"));
            sPathVanManual = manualSet ? "/manual/" : "";
            sManualSep = "/";
            helpPages.clear();
            QPointer<QWidget> dialog;
            std::string entered, back;
            bool shownUnderPicker = true, shownUnderHelp = true, modalAgain = false, helpDone = false;
            SetManualPathCommand([&] {
                shownUnderPicker = dialog && dialog->isVisible();
                sPathVanManual = "/manual/";
            });
            whileHelp = [&] {
                shownUnderHelp = dialog && dialog->isVisible();
                helpDone = true;
            };
            if (!manualSet) p.ExpectBox(MsgResult::OK, "Missing Path");
            // Acts on the dialog while it runs: first asks for help, then,
            // once the dialog is back, looks at it and cancels it.
            QTimer driver;
            QObject::connect(&driver, &QTimer::timeout, [&] {
                QWidget* modal = QApplication::activeModalWidget();
                if (!modal || !modal->isVisible() || modal->objectName() != c.form) return;
                if (!dialog) {
                    dialog = modal;
                    Enter(Control<QWidget>(*modal, c.entry));
                    entered = Held(Control<QWidget>(*modal, c.entry));
                    QTimer::singleShot(0, modal, [&c, modal] { c.askHelp(*modal); });
                } else if (helpDone && !modalAgain) {
                    modalAgain = true;
                    back = Held(Control<QWidget>(*modal, c.entry));
                    Control<QAbstractButton>(*modal, "cmdCancel")->click();
                }
            });
            driver.start(5);
            // A dialog that never comes back is closed, so the test ends.
            QTimer giveUp;
            giveUp.setSingleShot(true);
            QObject::connect(&giveUp, &QTimer::timeout, [] {
                if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
            });
            giveUp.start(10000);
            c.open();
            EXPECT_EQ(std::vector<std::string>{c.page}, helpPages);
            EXPECT_FALSE(shownUnderHelp);
            if (!manualSet) {
                EXPECT_FALSE(shownUnderPicker);
            }
            EXPECT_TRUE(modalAgain) << "the dialog did not come back modally";
            EXPECT_EQ(entered, back);
        }
    }
}

}  // namespace

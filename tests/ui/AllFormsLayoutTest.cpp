#include "AllFormsFixture.h"
#include "FormLayoutCheck.h"
#include "KeyboardInput.h"
#include "common/ScreenPlacement.h"
#include "main/MainDialogs.h"
#include "main/frmAbout.h"
#include "main/frmHelp.h"
#include "main/frmHtmPreview.h"
#include "main/frmText.h"
#include "styleeditor/frmCssFloat.h"
#include "styleeditor/frmPgnText.h"
#include "stylelibrary/frmBoardConpanel.h"
#include "ui/project/frmPgnFiles.h"
#include "platform/QtBoxes.h"
#include "ui/project/frmPgnHandler.h"

#include <QEnterEvent>
#include <QtGui/qguiapplication_platform.h>
#include <QLabel>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QAbstractButton>
#include <QElapsedTimer>
#include <QThread>
#include <QScreen>
#include <QScrollBar>
// QTest::qWaitFor alone: <QTest> declares the shortcut route KeyboardInput.h declares too.
#include <QtCore/qtestsupport_core.h>
#include <QTextBlock>
#include <QTextLayout>

#include <xcb/xcb.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace {

std::string Lines(const std::vector<std::string>& faults) {
    std::string text;
    for (const std::string& fault : faults) text += "\n  " + fault;
    return text;
}

std::vector<QString> LabelTexts(QWidget& form) {
    std::vector<QString> texts;
    for (const QLabel* label : form.findChildren<QLabel*>()) texts.push_back(label->text());
    return texts;
}

// The faults that show while the mouse rests on each control in turn: a hint
// label tells about the control under the mouse, in texts of its own.
std::vector<std::string> HoverFaults(QWidget& form) {
    std::vector<std::string> faults;
    const std::vector<QString> resting = LabelTexts(form);
    for (QWidget* w : form.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&form)) continue;
        const QPointF centre = QRectF(w->rect()).center();
        QEnterEvent enter(centre, centre, w->mapToGlobal(centre));
        QApplication::sendEvent(w, &enter);
        if (LabelTexts(form) == resting) continue;
        QApplication::processEvents();
        for (const std::string& fault : LayoutFaults(form))
            if (std::find(faults.begin(), faults.end(), fault) == faults.end()) faults.push_back(fault);
    }
    return faults;
}

// Shows the form as the user meets it and judges its layout, also with the
// mouse on each of its controls.
void ExpectFits(QWidget& form, const std::string& name, double scale) {
    form.show();
    WaitUntilLaidOut(form);
    // A busy window manager may give the window its last size a while after
    // it held still at an earlier one: judged once the faults clear, or
    // as they stand after a further wait.
    for (QElapsedTimer clock; !clock.isValid() || clock.elapsed() < 10000; QThread::msleep(20)) {
        if (!clock.isValid()) clock.start();
        QApplication::processEvents();
        if (LayoutFaults(form).empty()) break;
    }
    const std::vector<std::string> faults = LayoutFaults(form);
    EXPECT_TRUE(faults.empty()) << name << " at font scale " << scale << ":" << Lines(faults);
    const std::vector<std::string> hovered = HoverFaults(form);
    EXPECT_TRUE(hovered.empty()) << name << " at font scale " << scale << ", the mouse on a control:" << Lines(hovered);
    form.hide();
}

// Tells the window it has the size (Qt's pixels) where the X server shows
// it, as the window manager tells a window it has framed.
void TellSize(QWidget& window, const QSize& size) {
    const double ratio = window.devicePixelRatioF();
    auto shown = [ratio](int n) { return int(std::lround(n * ratio)); };
    xcb_connection_t* display = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    xcb_configure_notify_event_t told{};
    told.response_type = XCB_CONFIGURE_NOTIFY;
    told.event = told.window = xcb_window_t(window.winId());
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(display)).data->root;
    xcb_translate_coordinates_reply_t* place = xcb_translate_coordinates_reply(
        display, xcb_translate_coordinates(display, told.window, root, 0, 0), nullptr);
    ASSERT_NE(place, nullptr);
    told.x = place->dst_x;
    told.y = place->dst_y;
    std::free(place);
    told.width = uint16_t(shown(size.width()));
    told.height = uint16_t(shown(size.height()));
    char event[32] = {};
    std::memcpy(event, &told, sizeof told);
    xcb_send_event(display, false, told.window, XCB_EVENT_MASK_STRUCTURE_NOTIFY, event);
    xcb_flush(display);
}

}  // namespace

// Every form registered with the main window, and every window the main
// window opens itself, lays out its texts in full at the normal font and at
// one and a half times it.
TEST_F(AllFormsTest, EveryFormShowsItsTextsInFullAtNormalAndLargeFonts) {
    using Make = std::function<std::unique_ptr<QWidget>()>;
    // A registered form as its caller opens it, with this mode (its caption).
    auto inMode = [&](const char* form, const char* mode) -> Make {
        return [&, form, mode] {
            sDialogMode = mode;
            return MakeMainDialog(form, main.get());
        };
    };
    const std::vector<std::pair<std::string, Make>> windows = {
        {"frmAbout", [&] { return std::make_unique<frmAbout>(main.get()); }},
        {"frmText",
         [&] {
             auto text = std::make_unique<frmText>(main.get());
             text->SetText("Page: WebPage 1\r\nStyle: normal");
             return text;
         }},
        {"frmHelp",
         [&] {
             sDialogMode = "Kordane";
             return std::make_unique<frmHelp>(*main);
         }},
        {"frmHtmPreview", [&] { return std::make_unique<frmHtmPreview>(true, main.get()); }},
        {"frmPgnFiles", [&] { return std::make_unique<frmPgnFiles>(main.get()); }},
        {"frmNewStyle as Edit Style Description", inMode("frmNewStyle", "Edit Style Description")},
        // Dialogs captioned by their callers with long titles.
        {"frmColor as Select Move-recorder Colour", inMode("frmColor", "Select Move-recorder Colour")},
        {"frmColor as Select Table Border Color", inMode("frmColor", "Select Table Border Color")},
        {"frmBoardConpanel as Select Page Background Image",
         [&] {
             sDialogMode = "Select Page Background Image";
             return std::make_unique<frmBoardConpanel>(main.get());
         }},
        {"frmPgnHandler",
         [&] {
             sDialogMode = "WebPage";
             auto games = std::make_unique<frmPgnHandler>(main.get());
             games->Load();
             return games;
         }},
    };

    for (double scale : FontScales()) {
        ScaledAppFont font(scale);
        ExpectFits(*main, "frmMain", scale);

        const std::vector<std::string> forms = MainDialogNames();
        EXPECT_FALSE(forms.empty());
        for (const std::string& name : forms) {
            sDialogMode.clear();
            std::unique_ptr<QWidget> form = MakeMainDialog(name, main.get());
            if (!form) {
                ADD_FAILURE() << name << " is registered without a factory that builds it";
                continue;
            }
            ExpectFits(*form, name, scale);
        }
        for (const auto& [name, make] : windows) {
            sDialogMode.clear();
            std::unique_ptr<QWidget> form = make();
            ExpectFits(*form, name, scale);
        }

        // The project window and its CSS text window, as New Webpage opens them.
        main->show();
        auto* project = new frmPgnText;
        project->Open(main->MdiArea());
        QApplication::processEvents();
        ExpectFits(*project, "frmPgnText", scale);
        ExpectFits(CssFloat(), "frmCssFloat", scale);
        delete project->parentWidget();
        delete CssFloatLoaded();
        QApplication::processEvents();
    }
    EXPECT_TRUE(p.boxes.empty());
}

// The message and input boxes of the program, as the Qt platform shows them:
// short texts under long titles, long prompts, titles that look like markup.
TEST_F(AllFormsTest, MessageAndInputBoxesShowTheirTitlesAndTextsInFull) {
    struct Message {
        std::string title, text;
        MsgButtons buttons;
    };
    const std::vector<Message> messages = {
        {"Number Required", "Orphans must be a number.", MsgButtons::OK},
        {"No games in pgn file", "Empty pgn file", MsgButtons::OK},
        {"No help file selected", "No Html file selected.", MsgButtons::OK},
        {"No Styles Available", "No styles available.", MsgButtons::OK},
        {"Invalid Path", "Invalid Path", MsgButtons::OK},
        {"Replace old file?", "Replace existing fenimg.gif?", MsgButtons::YesNo},
        {"Missing Html Directory", "Vantrel must know where to put the html file.", MsgButtons::OKCancel},
    };
    struct Input {
        std::string title, prompt;
    };
    const std::vector<Input> inputs = {
        {"<A NAME=\"anchorname\"></A>", "Write the anchor name:"},
        {"Selector Name", "Name of new selector:"},
        {"Columns", "Insert number of columns on page (1-8)"},
        {"Crosstable Characters",
         "Write the maximum number of players you want displayed in a crosstable from an open tournament "
         "(Swiss or Round Robin). All games must be in the pgn-file."},
        {"Crosstable Characters",
         "Write the 4 different characters for win, loss, draw and blank (where a player lines up with his own name)"},
        {"Number Of First Diagram",
         "Insert the number (1 to 10000) of the first diagram in the magazine. For each subsequent diagram, the "
         "number is increased by one. If you set the value to zero, there will be no numbering."},
    };
    for (double scale : FontScales()) {
        ScaledAppFont font(scale);
        for (const Message& m : messages) {
            std::unique_ptr<QMessageBox> box = MakeMessageBox(m.text, m.buttons, MsgIcon::Critical, m.title, 1, main.get());
            ExpectFits(*box, "message box \"" + m.title + "\"", scale);
        }
        for (const Input& in : inputs) {
            std::unique_ptr<QInputDialog> box = MakeInputBox(in.prompt, in.title, "", main.get());
            ExpectFits(*box, "input box \"" + in.title + "\"", scale);
            // A long prompt wraps rather than stretching the box across the screen.
            EXPECT_LE(box->width(), 700 * scale) << in.title;
        }
    }
}

// The converter's error box, as a failed run shows it with the converter's
// log: the box stays on the screen with its OK button, the whole log scrolls
// inside it, and a line longer than the box wraps instead of being cut.
TEST_F(AllFormsTest, ConverterLogBoxFitsTheScreenAndScrollsTheLog) {
    std::string manyLines;
    for (int i = 1; i <= 200; ++i)
        manyLines += "Game " + std::to_string(i) + ": unknown move at line " + std::to_string(i * 12) + "\r\n";
    // A line with one word of nearly 600 letters, which no word wrap can break.
    std::string longLine = "Unreadable tag: ";
    while (longLine.size() < 600) longLine += "ClubChampionship";
    struct Case {
        std::string name, log;
        bool inPane, scrolls;
    };
    const std::vector<Case> cases = {
        {"200 log lines", manyLines, true, true},
        {"a 600-character line", longLine + "\r\n", true, false},
        {"a short log", "Empty pgn file\r\n", false, false},
    };
    for (double scale : FontScales()) {
        ScaledAppFont font(scale);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name + " at font scale " + std::to_string(scale));
            const std::string text = "Vantrel encountered a problem converting " + dir.Path() +
                                     "/club.pgn to HTML.\r\n\r\n" + c.log;
            std::unique_ptr<QMessageBox> box =
                MakeMessageBox(text, MsgButtons::OK, MsgIcon::Critical, "Conversion Error", 1, main.get());
            box->show();
            WaitUntilLaidOut(*box);
            const QRect screen = box->screen()->availableGeometry();
            const QRect frame = ShownFrame(*box);
            EXPECT_TRUE(screen.contains(frame))
                << "box at " << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
            QAbstractButton* ok = box->button(QMessageBox::Ok);
            ASSERT_NE(ok, nullptr);
            EXPECT_TRUE(screen.contains(QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size())));
            EXPECT_TRUE(LayoutFaults(*box).empty()) << Lines(LayoutFaults(*box));

            auto* pane = box->findChild<QPlainTextEdit*>();
            EXPECT_EQ(pane != nullptr, c.inPane);
            if (pane) {
                EXPECT_EQ(pane->toPlainText(), QString::fromStdString(text).replace("\r\n", "\n"));
                EXPECT_EQ(pane->verticalScrollBar()->maximum() > 0, c.scrolls);
                // The lines in sight, the log's first among them, are no wider than the pane.
                for (QTextBlock block = pane->document()->begin(); block.blockNumber() <= 2; block = block.next()) {
                    ASSERT_TRUE(block.isValid());
                    for (int i = 0; i < block.layout()->lineCount(); ++i)
                        EXPECT_LE(block.layout()->lineAt(i).naturalTextWidth(), pane->viewport()->width())
                            << "cut: " << block.text().toStdString();
                }
            }

            // Enter answers the box as its OK button, the log in it or not.
            box->activateWindow();
            QElapsedTimer clock;
            clock.start();
            while (!box->isActiveWindow() && clock.elapsed() < 5000) {
                QApplication::processEvents();
                QThread::msleep(10);
            }
            ASSERT_NE(QApplication::focusWidget(), nullptr);
            PressKey(QApplication::focusWidget(), Qt::Key_Return);
            EXPECT_EQ(box->result(), QMessageBox::Ok);
            EXPECT_FALSE(box->isVisible());
        }
    }
}

// A window is held to the width its controls need, not only to its title's
// or to a width of its own: no form can be dragged narrower than its layout.
TEST_F(AllFormsTest, NoFormGoesNarrowerThanItsControlsNeed) {
    for (const std::string& name : MainDialogNames()) {
        sDialogMode.clear();
        std::unique_ptr<QWidget> form = MakeMainDialog(name, main.get());
        if (!form) continue;
        form->show();
        QApplication::processEvents();
        form->resize(1, form->height());
        QApplication::processEvents();
        ASSERT_NE(form->layout(), nullptr) << name;
        EXPECT_GE(form->width(), form->layout()->totalMinimumSize().width()) << name;
    }
}

// A dialog comes up with its whole frame on the screen's free area wherever
// the main window it belongs to lies: centred over a main window against the
// top of the screen it would reach above it, so it is moved down to the edge,
// title bar and all, whether the main window is shown or hidden meanwhile.
TEST_F(AllFormsTest, DialogsComeUpWholeOverAMainWindowAgainstTheTop) {
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs the X display and its window manager";
    const QRect area = main->screen()->availableGeometry();
    main->show();
    WaitUntilLaidOut(*main);
    // A short main window at the top of the screen.
    PlaceFrameOnScreen(*main, {0, 0, 640, 160});
    WaitUntilLaidOut(*main);
    struct Case {
        const char* form;
        bool ownerShown;
    };
    const std::vector<Case> cases = {
        {"frmVarious", true}, {"frmVarious", false}, {"frmGameInfo", true}, {"frmGameInfo", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.form) + (c.ownerShown ? " over the shown main window" : " with the main window hidden"));
        if (c.ownerShown) {
            main->show();
            WaitUntilLaidOut(*main);
        } else {
            main->hide();
        }
        std::unique_ptr<QWidget> dialog = MakeMainDialog(c.form, main.get());
        ASSERT_NE(dialog, nullptr);
        dialog->show();
        WaitUntilLaidOut(*dialog);
        const QRect frame = ShownFrame(*dialog);
        // The case holds what it is about: centred, the dialog would reach above the screen.
        EXPECT_LT(main->geometry().center().y() - frame.height() / 2, area.top());
        EXPECT_TRUE(area.contains(frame)) << "frame at " << frame.x() << "," << frame.y() << " " << frame.width()
                                          << "x" << frame.height();
        dialog->hide();
    }
}

// As it frames a dialog the window manager may tell it for a moment a size
// far narrower than its least and a line high, and its own size just after.
// A dialog with a hint label keeps the height it came up at: the hint's room
// is not reserved at that passing width, where it would stretch the dialog
// far below its least height, past the foot of the screen.
TEST_F(AllFormsTest, DialogsComeUpAtTheirHeightAfterTheWindowManagerToldANarrowSize) {
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs the X display and its window manager";
    for (const char* name : {"frmTextAndSymbols", "frmGameInfo"}) {
        SCOPED_TRACE(name);
        std::unique_ptr<QWidget> dialog = MakeMainDialog(name, main.get());
        ASSERT_NE(dialog, nullptr);
        dialog->show();
        WaitUntilLaidOut(*dialog);
        const QSize shown = dialog->size();
        // (Qt drops a notice when a later one for the window waits behind it.)
        const QSize narrow(dialog->minimumWidth() / 3, 30);
        TellSize(*dialog, narrow);
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->size() == narrow; }, 10000));
        TellSize(*dialog, shown);
        WaitUntilLaidOut(*dialog);
        EXPECT_EQ(dialog->height(), shown.height());
        const std::vector<std::string> faults = LayoutFaults(*dialog);
        EXPECT_TRUE(faults.empty()) << Lines(faults);
        dialog->hide();
    }
}

// A message box comes up centred over its main window, also one that lays
// out a long text as it shows, where the size it first has is not the one it
// shows at, and the first of a run, before any window's frame is known.
TEST_F(AllFormsTest, DialogsComeUpCentredOverTheirMainWindow) {
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs the X display and its window manager";
    const QRect area = main->screen()->availableGeometry();
    main->show();
    WaitUntilLaidOut(*main);
    PlaceFrameOnScreen(*main, {area.center().x() - 320, area.center().y() - 240, 640, 480});
    WaitUntilLaidOut(*main);
    const std::vector<std::string> texts = {
        "Empty pgn file",
        "Welcome to Kordane. You will now be asked for the location of the Vantrel program. When that has been "
        "taken care of you can create a new webpage by selecting \"File - New Webpage\". You will also have to "
        "select a style."};
    for (double scale : FontScales()) {
        ScaledAppFont font(scale);
        for (const std::string& text : texts) {
            SCOPED_TRACE(text.substr(0, 20) + " at font scale " + std::to_string(scale));
            std::unique_ptr<QMessageBox> box = MakeMessageBox(text, MsgButtons::OK, MsgIcon::None, "Box", 1, main.get());
            box->show();
            WaitUntilLaidOut(*box);
            const QPoint off = ShownFrame(*box).center() - ShownFrame(*main).center();
            EXPECT_LE(std::abs(off.x()), 2) << "frame off by " << off.x() << "," << off.y();
            EXPECT_LE(std::abs(off.y()), 2) << "frame off by " << off.x() << "," << off.y();
            box->hide();
        }
    }
}

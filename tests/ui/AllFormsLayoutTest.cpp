#include "AllFormsFixture.h"
#include "FormLayoutCheck.h"
#include "main/MainDialogs.h"
#include "main/frmAbout.h"
#include "main/frmHelp.h"
#include "main/frmHtmPreview.h"
#include "main/frmText.h"
#include "styleeditor/frmCssFloat.h"
#include "styleeditor/frmPgnText.h"
#include "ui/project/frmPgnFiles.h"
#include "platform/QtBoxes.h"
#include "ui/project/frmPgnHandler.h"

#include <QEnterEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>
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
    QApplication::processEvents();
    const std::vector<std::string> faults = LayoutFaults(form);
    EXPECT_TRUE(faults.empty()) << name << " at font scale " << scale << ":" << Lines(faults);
    const std::vector<std::string> hovered = HoverFaults(form);
    EXPECT_TRUE(hovered.empty()) << name << " at font scale " << scale << ", the mouse on a control:" << Lines(hovered);
    form.hide();
}

}  // namespace

// Every form registered with the main window, and every window the main
// window opens itself, lays out its texts in full at the normal font and at
// one and a half times it.
TEST_F(AllFormsTest, EveryFormShowsItsTextsInFullAtNormalAndLargeFonts) {
    using Make = std::function<std::unique_ptr<QWidget>()>;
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
        {"frmNewStyle as Edit Style Description",
         [&] {
             sDialogMode = "Edit Style Description";
             return MakeMainDialog("frmNewStyle", main.get());
         }},
        {"frmPgnHandler",
         [&] {
             sDialogMode = "WebPage";
             auto games = std::make_unique<frmPgnHandler>(main.get());
             games->Load();
             return games;
         }},
    };

    for (double scale : {1.0, 1.5}) {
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
    for (double scale : {1.0, 1.5}) {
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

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
#include "ui/project/frmPgnHandler.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <functional>

namespace {

std::string Lines(const std::vector<std::string>& faults) {
    std::string text;
    for (const std::string& fault : faults) text += "\n  " + fault;
    return text;
}

// Shows the form as the user meets it and judges its layout.
void ExpectFits(QWidget& form, const std::string& name, double scale) {
    form.show();
    QApplication::processEvents();
    const std::vector<std::string> faults = LayoutFaults(form);
    EXPECT_TRUE(faults.empty()) << name << " at font scale " << scale << ":" << Lines(faults);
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

/*
 * Checks the dialog for sizes, server side includes and the place of the script. Most settings are
 * written at OK, but two take effect earlier: loading a crosstable page without links switches its
 * separate script off, and agreeing to the refresh question sets the refresh time to zero at once.
 * Number boxes are corrected at several moments, on loading, while typing, on leaving and at OK.
 * The tests announce each message box before the step that raises it, which can be Load itself.
 */
#include "OptionDialogTestSupport.h"

#include "options/frmVarious.h"
#include "ui/project/frmWebProject.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using namespace optiondialogs;

namespace {

class VariousTest : public OptionDialogTest {
protected:
    void SetUp() override {
        OptionDialogTest::SetUp();
        // The dialog reaches the paths window through this static hook. It is set here so that OK
        // can show the name of the script file there.
        frmVarious::showJsFile = [] { ShowSeparateJsFile(); };
    }
    Layout& Page(const std::string& kind = "normal") {
        WebPage& page = NewProject(kind);
        AddSource(page, WritePgn(dir / "pgn", "games.pgn", Games(1)));
        // The name of the separate script is derived from this one: games.htm gives games.js.
        page.SetHtmlFileNames(std::make_shared<NameList>(NameList{"games.htm"}));
        Layout& layout = ActiveLayout();
        // The width must lie between 75 and 100, or OK would refuse in tests that are about
        // something else.
        layout.Ini1().SetTableWidth(100);
        return layout;
    }
    // Index 0 is the separate JavaScript file and 1 is SSI.
    QCheckBox* Check(frmVarious& d, int i) {
        return Control<QCheckBox>(d, ("chkTechnical_" + std::to_string(i)).c_str());
    }
    // Index 0 puts the script in the head and 1 in the body.
    QRadioButton* Where(frmVarious& d, int i) {
        return Control<QRadioButton>(d, ("optScriptLoc_" + std::to_string(i)).c_str());
    }
    QLineEdit* Box(frmVarious& d, const char* name) { return Control<QLineEdit>(d, name); }
    void Ok(frmVarious& d) { Control<QPushButton>(d, "cmdOK")->click(); }
};

TEST_F(VariousTest, LoadShowsTheStoredSettingsAndOkStoresTheChangedOnes) {
    Layout& layout = Page();
    // A width of 0 means that none is set and is shown as an empty box.
    layout.Ini1().SetIframeWidth(0);
    layout.Ini1().SetPadding(4);
    // The location is recognised in any case; OK writes it in small letters.
    layout.Ini2().SetScriptLoc("BODY");
    layout.Ini2().SetSsi("on");
    frmVarious dialog(nullptr);
    dialog.Load();
    dialog.show();
    EXPECT_EQ("", Text(Box(dialog, "txtIframeWidth")));
    EXPECT_EQ("100", Text(Box(dialog, "txtTableWidth")));
    EXPECT_EQ("4", Text(Box(dialog, "txtPadding")));
    EXPECT_TRUE(Check(dialog, 1)->isChecked());
    EXPECT_FALSE(Check(dialog, 0)->isChecked());
    EXPECT_TRUE(Where(dialog, 1)->isChecked() && Where(dialog, 1)->isEnabled());
    EXPECT_EQ("Want help? - Select an item and press F1", Control<QLabel>(dialog, "lblHelp")->text().toStdString());

    Type(Box(dialog, "txtIframeWidth"), "350");
    Box(dialog, "txtTableWidth")->setText("90");
    // An empty padding box is stored as 0.
    Box(dialog, "txtPadding")->clear();
    Check(dialog, 1)->click();
    Where(dialog, 0)->click();
    Ok(dialog);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(350, layout.Ini1().IframeWidth());
    EXPECT_EQ(90, layout.Ini1().TableWidth());
    EXPECT_EQ(0, layout.Ini1().Padding());
    EXPECT_EQ("off", layout.Ini2().Ssi());
    EXPECT_EQ("off", layout.Ini2().JsFile());
    EXPECT_EQ("head", layout.Ini2().ScriptLoc());
}

TEST_F(VariousTest, CancelAfterChangesStoresNothing) {
    Layout& layout = Page();
    layout.Ini1().SetPadding(8);
    layout.Ini2().SetJsFile("off");
    layout.Ini2().SetSsi("off");
    // Clears the marks of the setup, so that Changed() below tells whether the cancelled dialog
    // wrote to the layout.
    layout.SetChanged(false);
    frmVarious dialog(nullptr);
    dialog.Load();
    dialog.show();
    Type(Box(dialog, "txtIframeWidth"), "400");
    Box(dialog, "txtPadding")->setText("12");
    Check(dialog, 0)->click();
    Check(dialog, 1)->click();
    Control<QPushButton>(dialog, "cmdCancel")->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(0, layout.Ini1().IframeWidth());
    EXPECT_EQ(8, layout.Ini1().Padding());
    EXPECT_EQ("off", layout.Ini2().JsFile());
    EXPECT_EQ("off", layout.Ini2().Ssi());
    EXPECT_FALSE(layout.Changed());
}

TEST_F(VariousTest, NumberBoxesAreCorrectedWhileTypingLeavingAndAtOk) {
    Layout& layout = Page();
    layout.Ini1().SetIframeWidth(1500);   // from a settings file
    layout.Ini1().SetPadding(450);
    // The padding of 450 is already corrected during loading, so the message must be announced
    // before Load.
    p.ExpectBox(MsgResult::OK, "Cell Padding");
    frmVarious dialog(nullptr);
    dialog.Load();
    dialog.show();
    EXPECT_EQ("Accepted range for cell padding is 0-400", p.boxes.back().text);
    EXPECT_EQ("400", Text(Box(dialog, "txtPadding")));
    // A width above the limit loses its last digit: 1500 becomes 150 here, and typing 1001 below
    // leaves 100. No message is shown for it.
    EXPECT_EQ("150", Text(Box(dialog, "txtIframeWidth")));

    auto* iframe = Box(dialog, "txtIframeWidth");
    iframe->clear();
    Type(iframe, "1001");
    EXPECT_EQ("100", Text(iframe));
    auto* padding = Box(dialog, "txtPadding");
    padding->clear();
    p.ExpectBox(MsgResult::OK, "Cell Padding");
    // The third digit takes the value past 400, so the box is set to 400 and the message appears
    // while typing.
    Type(padding, "401");
    EXPECT_EQ("400", Text(padding));

    auto* table = Box(dialog, "txtTableWidth");
    auto* hint = Control<QLabel>(dialog, "lblHelp");
    // On leaving the box, the table width is moved to the nearest limit, and the hint label gives
    // the reason instead of a message box. An empty box counts as too small and becomes 75.
    struct Leave {
        const char* typed;
        const char* kept;
        const char* hint;
    } leaves[] = {{"", "75", "Values below 75 are not accepted."}, {"150", "100", "100% is maximum"}};
    for (const Leave& l : leaves) {
        table->setFocus();
        table->setText(l.typed);
        Box(dialog, "txtPadding")->setFocus();
        // The event is sent directly, so the correction runs even where the window system does not
        // hand over the focus.
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(table, &out);
        EXPECT_EQ(l.kept, Text(table));
        EXPECT_EQ(l.hint, hint->text().toStdString());
    }

    // OK refuses, corrects the box and stores nothing until all pass.
    struct Refusal {
        const char* iframe;
        const char* table;
        const char* title;
        const char* box;
        const char* corrected;
    } refusals[] = {{"100", "90", "Iframe Width", "txtIframeWidth", "200"},
                    {"0", "90", "Iframe Width", "txtIframeWidth", "200"},
                    {"", "74", "Table Width", "txtTableWidth", "75"},
                    {"", "101", "Table Width", "txtTableWidth", "100"}};
    for (const Refusal& r : refusals) {
        iframe->setText(r.iframe);
        table->setText(r.table);
        p.ExpectBox(MsgResult::OK, r.title);
        Ok(dialog);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(r.corrected, Text(Box(dialog, r.box))) << r.iframe << " " << r.table;
        // The layout still holds the 1500 from the setup, although the box has shown other values
        // since loading.
        EXPECT_EQ(1500, layout.Ini1().IframeWidth());
    }
    iframe->clear();
    // At OK an empty table width stands for the full 100, unlike on leaving the box, where it
    // becomes 75.
    table->clear();
    Ok(dialog);
    EXPECT_EQ(0, layout.Ini1().IframeWidth());
    EXPECT_EQ(100, layout.Ini1().TableWidth());
    // The stored padding is the corrected 400, not the 450 the layout began with.
    EXPECT_EQ(400, layout.Ini1().Padding());
}

TEST_F(VariousTest, ACrosstableWithoutLinksLosesItsSeparateScriptEvenOnCancel) {
    Layout& layout = Page("batch");
    // Without links the crosstable page cannot have a separate script, so its box is disabled and
    // unchecked.
    layout.Ini2().SetCrossLink("OFF");
    layout.Ini2().SetJsFile("on");
    frmVarious dialog(nullptr);
    dialog.Load();
    dialog.show();
    EXPECT_FALSE(Check(dialog, 0)->isEnabled());
    EXPECT_FALSE(Check(dialog, 0)->isChecked());
    Control<QPushButton>(dialog, "cmdCancel")->click();
    // The setting was already changed during loading, and Cancel does not bring it back.
    EXPECT_EQ("off", layout.Ini2().JsFile());
}

TEST_F(VariousTest, ALivePageAsksToDropItsRefreshTimeForASeparateScript) {
    Layout& layout = Page();
    layout.Ini1().SetRefreshTime(30);
    layout.Ini2().SetJsFile("on");
    layout.Ini2().SetScriptLoc("body");
    // On opening: No unchecks the box again.
    p.ExpectBox(MsgResult::No, "Set refreshtime to zero?");
    frmVarious dialog(nullptr);
    dialog.Load();
    dialog.show();
    EXPECT_EQ("The page's refreshtime is set to 30. This is used for live pages only, and pages for live coverage "
              "cannot use a separate JavaScript. Do you want Kordane to set Refreshtime to zero and put the script "
              "in a separate file?",
              p.boxes.back().text);
    EXPECT_EQ(MsgIcon::None, p.boxes.back().icon);
    EXPECT_FALSE(Check(dialog, 0)->isChecked());
    // With the script back in the page, its location matters again and can be chosen.
    EXPECT_TRUE(Where(dialog, 0)->isEnabled());
    // Ticking it again asks again; Yes drops the refresh time at once.
    p.ExpectBox(MsgResult::Yes, "Set refreshtime to zero?");
    Check(dialog, 0)->click();
    // The refresh time is written to the layout before OK is clicked, so a later Cancel would come
    // too late for it.
    EXPECT_EQ(0, layout.Ini1().RefreshTime());
    EXPECT_TRUE(Check(dialog, 0)->isChecked());
    EXPECT_FALSE(Where(dialog, 0)->isEnabled());
    // With a separate file the stored location stays, whichever button shows.
    Ok(dialog);
    EXPECT_EQ("on", layout.Ini2().JsFile());
    EXPECT_EQ("body", layout.Ini2().ScriptLoc());
}

TEST_F(VariousTest, TheSsiBoxAsksTheRefreshQuestionWhileTheScriptIsSeparate) {
    Layout& layout = Page();
    layout.Ini2().SetJsFile("on");
    frmVarious dialog(nullptr);
    dialog.Load();
    // Set after Load, so that no question comes on opening and the click on the SSI box is what
    // raises it.
    layout.Ini1().SetRefreshTime(5);
    p.ExpectBox(MsgResult::No, "Set refreshtime to zero?");
    Check(dialog, 1)->click();
    // Answering No gives up the separate script, not the box that was clicked: SSI stays on and
    // the refresh time stays 5.
    EXPECT_FALSE(Check(dialog, 0)->isChecked());
    EXPECT_TRUE(Check(dialog, 1)->isChecked());
    EXPECT_EQ(5, layout.Ini1().RefreshTime());
}

TEST_F(VariousTest, ASeparateScriptIsNamedInTheProjectsOwnPathsWindow) {
    Layout& layout = Page();
    // The window is opened before the dialog, so OK has to update one that is already showing its
    // texts.
    frmWebProject paths("WebPage 1");
    paths.Load();
    EXPECT_EQ("JavaScript in html", Text(paths.txtJsUpload()));
    frmVarious dialog(nullptr);
    dialog.Load();
    Check(dialog, 0)->click();
    Ok(dialog);
    EXPECT_EQ("on", layout.Ini2().JsFile());
    // The window still held "JavaScript in html" until OK; the name now comes from games.htm.
    EXPECT_EQ("games.js", Text(paths.txtJsUpload()));
}

TEST_F(VariousTest, HelpByF1AndHintsOverTheFrames) {
    Page();
    frmVarious dialog(nullptr);
    dialog.Load();
    dialog.show();
    // The expected pages below follow the order of these presses, one for each control.
    PressF1(Check(dialog, 0));
    PressF1(Check(dialog, 1));
    PressF1(Where(dialog, 1));
    PressF1(Box(dialog, "txtPadding"));
    PressF1(Box(dialog, "txtTableWidth"));
    PressF1(Box(dialog, "txtIframeWidth"));
    EXPECT_EQ((std::vector<std::string>{"/manual/ini/jsfile.htm", "/manual/ini/ssi.htm", "/manual/ini/scriptloc.htm",
                                        "/manual/ini/padding.htm", "/manual/ini/tablewidth.htm",
                                        "/manual/ini/iframewidth.htm"}),
              helpPages);
    // The OK button has no manual page. F1 on it brings a general message with an empty title
    // instead.
    p.ExpectBox(MsgResult::OK, "");
    PressF1(Control<QPushButton>(dialog, "cmdOK"));
    EXPECT_EQ("To get help click on a subject and press F1.", p.boxes.back().text);

    auto* hint = Control<QLabel>(dialog, "lblHelp");
    // Entering the frame with the mouse replaces the hint text; the event is sent to the group box
    // itself.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(Control<QGroupBox>(dialog, "frTechnical"), &enter);
    EXPECT_EQ("If SSI (Server Side Includes) is on, Vantrel will suppress all HTML, HEAD and BODY tags allowing you "
              "to include the page dynamically. See the documentation!\r\n\r\nThe JavaScript can be in a separate "
              "JS-file or in the HTML (HEAD or BODY).",
              hint->text().toStdString());
}

}  // namespace

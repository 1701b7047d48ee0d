/*
 * Triggers the main window's menu and toolbar actions and checks what reaches the active style,
 * the item marks, the message boxes and the global variables through which commands and dialogs
 * pass values. The fixture resets that shared state around each test; most tests then open one
 * page with one style, preset a value or a mark, and click. Answers and expected boxes are queued
 * on the scripted platform before the click, because the command uses them while it runs.
 * Table-driven tests preset the value again for each case, so a refused answer shows as the preset
 * left in place. Three tests at namespace level call plain rule functions and need no window.
 */
#include "ScriptedPlatform.h"
#include "TestAppFolder.h"
#include "core/Config.h"
#include "core/SharedState.h"
#include "css/StyleSheet.h"
#include "main/BrowserRules.h"
#include "main/HelpAddress.h"
#include "main/MainDialogs.h"
#include "main/MagazineCommands.h"
#include "main/PageCommands.h"
#include "main/VantrelPathRule.h"
#include "main/frmHtmPreview.h"
#include "main/frmMain.h"
#include "main/frmText.h"
#include "project/WebPages.h"
#include "styles/Layouts.h"

#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>
#include <QTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <gtest/gtest.h>

namespace {

// The main window with one open project of the given page kind.
class MainCommands : public ::testing::Test {
protected:
    // The members, the window included, are already built when this runs. The reset comes before
    // the test opens anything, so globals left by an earlier test cannot pass for its results, and
    // the empty endProgram makes a call through it do nothing to the test run.
    void SetUp() override {
        ResetSharedState();
        p.appPath = app.Path();
        window.endProgram = [] {};
    }
    // ToolbarBeforeAnyProject installs a viewer that refers to a local vector of the test body.
    // That vector is gone by now, so the viewer has to be dropped before another test can ask for
    // help.
    void TearDown() override {
        SetHelpSubjectViewer(nullptr);
        ResetSharedState();
    }
    // Replaces both global collections with new ones holding one style and one page. The returned
    // reference points into cLayouts, so it must not be used after the next Open; a test that
    // loops over kinds has to fetch it again.
    Layout& Open(const std::string& kind) {
        cLayouts = std::make_shared<Layouts>();
        cWebPages = std::make_shared<WebPages>();
        Layout& layout = cLayouts->Collection<Layout>::Add(std::make_unique<Layout>(), "style1");
        layout.SetKey("style1");
        WebPage& page = cWebPages->Add("WebPage 1", "WebPage 1");
        page.SetLayout(&layout);
        // Both indexes count from 1, so they name the single entry just added, the one
        // cWebPages->Item(1) returns.
        lal = lActivePage = 1;
        layout.Ini2().SetHtmlType(kind);
        return layout;
    }
    void Click(const char* item) { window.Item(item)->trigger(); }
    bool Checked(const char* item) { return window.Item(item)->isChecked(); }

    // Members are destroyed in reverse order, so the folder and the platform outlive the window.
    // Keep the window last.
    TestAppFolder app;
    ScriptedPlatform p;
    frmMain window;
};

}  // namespace

TEST_F(MainCommands, BoardAlignmentKeepsExactlyOneItemChecked) {
    const char* items[] = {"mnuLayoutChessBoardAlignTop", "mnuLayoutChessBoardAlignCentre",
                           "mnuLayoutChessBoardAlignBottom"};
    // The three numbers are indexes into items: 0 top, 1 centre, 2 bottom.
    struct Case {
        int checkedBefore, clicked, checkedAfter;
        const char* valign;
    };
    // Clicking an unmarked item selects it. Clicking the marked one moves the mark elsewhere, so
    // that one stays set: {0, 0, 1} goes from top to centre, while {1, 1, 0} and {2, 2, 0} both go
    // to top.
    const Case cases[] = {{1, 0, 0, "top"},    {0, 0, 1, "center"}, {0, 1, 1, "center"},
                          {1, 1, 0, "top"},    {1, 2, 2, "bottom"}, {2, 2, 0, "top"}};
    Layout& layout = Open("normal");
    for (const Case& c : cases) {
        for (int i = 0; i < 3; ++i) window.SetItemChecked(items[i], i == c.checkedBefore);
        Click(items[c.clicked]);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Checked(items[i]), i == c.checkedAfter) << c.checkedBefore << " " << c.clicked << " " << i;
        EXPECT_EQ(layout.Ini2().BoardValign(), c.valign);
    }
}

// The value "x" is neither "on" nor "off", so it shows whether the command wrote ActiveMag at all:
// a magazine ends with "off", a normal page keeps "x". MovingPcs changes for both kinds.
TEST_F(MainCommands, AnalysisSwitchesActiveMagOnlyOnMagazines) {
    for (const char* kind : {"magazine", "normal"}) {
        Layout& layout = Open(kind);
        layout.Ini2().SetActiveMag("x");
        // Only the mark is preset, not MovingPcs. The first click finds it checked and switches to
        // "off", the second finds it unchecked and switches to "on".
        window.SetItemChecked("mnuLayoutChessBoardAnalysis", true);
        Click("mnuLayoutChessBoardAnalysis");
        EXPECT_FALSE(Checked("mnuLayoutChessBoardAnalysis"));
        EXPECT_EQ(layout.Ini2().MovingPcs(), "off");
        EXPECT_EQ(layout.Ini2().ActiveMag(), std::string(kind) == "magazine" ? "off" : "x");
        Click("mnuLayoutChessBoardAnalysis");
        EXPECT_EQ(layout.Ini2().MovingPcs(), "on");
    }
}

// The two switches start from opposite marks, so one test covers both directions: checked gives
// "off" and unchecked gives "on".
TEST_F(MainCommands, TooltipAndLanguageSwitchesFollowTheirMarks) {
    Layout& layout = Open("normal");
    window.SetItemChecked("mnuLayoutChessBoardTooltip", true);
    Click("mnuLayoutChessBoardTooltip");
    EXPECT_EQ(layout.Ini2().ToolTipBoard(), "off");
    EXPECT_FALSE(Checked("mnuLayoutChessBoardTooltip"));
    window.SetItemChecked("mnuPageLanguageSelection", false);
    Click("mnuPageLanguageSelection");
    EXPECT_EQ(layout.Ini2().MultiLang(), "on");
    EXPECT_TRUE(Checked("mnuPageLanguageSelection"));
}

TEST_F(MainCommands, ColumnsAcceptOneToEightRoundedDown) {
    struct Case {
        const char* answer;
        int stored;
        bool refused;
    };
    // The stored number is 5 before each case. "3.9" loses its fraction and becomes 3, and the
    // blanks around " 8 " do no harm. 0, 9, -1 and "many" raise the box and leave 5, while an
    // empty answer leaves 5 without a box.
    const Case cases[] = {{"3", 3, false},  {"3.9", 3, false}, {" 8 ", 8, false}, {"0", 5, true},
                          {"9", 5, true},   {"-1", 5, true},   {"many", 5, true}, {"", 5, false}};
    Layout& layout = Open("overview");
    for (const Case& c : cases) {
        layout.Ini1().SetOverViewCols(5);
        p.QueueInput(c.answer);
        if (c.refused) p.ExpectBox(MsgResult::OK, "Not a valid number");
        // The boxes pile up over all cases, so the count is taken before the click and compared as
        // a difference.
        size_t boxes = p.boxes.size();
        Click("mnuColumns");
        EXPECT_EQ(layout.Ini1().OverViewCols(), c.stored) << c.answer;
        EXPECT_EQ(p.boxes.size(), boxes + (c.refused ? 1 : 0)) << c.answer;
    }
    // The last box is the one for "many", since the empty answer after it adds none.
    EXPECT_EQ(p.boxes.back().text, "It must be a number from 1 to 8");
    EXPECT_EQ(p.inputPrompts.back(), "Insert number of columns on page (1-8)");
}

TEST_F(MainCommands, ManualPathIsOnlineOrAChosenFolder) {
    std::string picked;
    // Stands in for the folder dialog, which hands its choice back in sChosenPath. It reads picked
    // at the time of the call, so each case can set another folder.
    window.Page().showFolderPicker = [&] { sChosenPath = picked; };
    struct Case {
        MsgResult online;
        const char* folder;
        const char* base;
        bool isOnline;
        bool fallbackBox;
    };
    // Yes takes the online address at once. No with a folder stores it with a slash added,
    // "/doc/manual" becoming "/doc/manual/". No without a folder falls back to the online address
    // and says so in a second box.
    const Case cases[] = {{MsgResult::Yes, "", kOnlineManualUrl, true, false},
                          {MsgResult::No, "/doc/manual", "/doc/manual/", false, false},
                          {MsgResult::No, "", kOnlineManualUrl, true, true}};
    for (const Case& c : cases) {
        picked = c.folder;
        p.ExpectBox(c.online, "Via Internet?");
        if (c.fallbackBox) p.ExpectBox(MsgResult::OK, "Online Help");
        Click("mnuFileVantrelManual");
        EXPECT_EQ(sPathVanManual, c.base);
        EXPECT_EQ(bManualOnline, c.isOnline);
        EXPECT_EQ(sManualSep, "/");
        // The command has to clear both globals after use, or the next dialog would start with
        // this one's folder and mode.
        EXPECT_TRUE(sChosenPath.empty());
        EXPECT_TRUE(sDialogMode.empty());
    }
    EXPECT_NE(p.boxes[0].text.find(std::string(kOnlineManualUrl) + " ? \r\nSelect \"No\""), std::string::npos);
}

TEST_F(MainCommands, ViewerSizeTakesZeroTo1024) {
    std::string answer;
    std::string promptSeen;
    MagazineCommands& magazine = window.Magazine();
    // The prompt has to be copied while the dialog is open, because the command empties the three
    // input globals before it returns. The answer goes back through sInputText.
    magazine.showInputDialog = [&] {
        promptSeen = sInputPrompt;
        sInputText = answer;
    };
    struct Case {
        const char* answer;
        int stored;
        const char* boxTitle;
    };
    // Both limits, 0 and 1024, are accepted and 650.7 is cut to 650. Numbers outside the range and
    // text get different box titles. The answer "Cancel" keeps 300 without a box.
    const Case cases[] = {{"700", 700, ""},        {"0", 0, ""},
                          {"1024", 1024, ""},      {"650.7", 650, ""},
                          {"1025", 300, "Not A Legal Value"}, {"-5", 300, "Not A Legal Value"},
                          {"tall", 300, "Not A Number"},      {"Cancel", 300, ""}};
    Layout& layout = Open("magviewer");
    for (const Case& c : cases) {
        layout.Ini1().SetViewerHeight(300);
        answer = c.answer;
        if (*c.boxTitle) p.ExpectBox(MsgResult::OK, c.boxTitle);
        magazine.mnuViewerHeight_Click();
        EXPECT_EQ(layout.Ini1().ViewerHeight(), c.stored) << c.answer;
        EXPECT_TRUE(sInputText.empty() && sInputPrompt.empty() && sInputDefault.empty());
    }
    // Boxes come from "1025", "-5" and "tall" in that order, so index 2 is the one for text that
    // is no number.
    EXPECT_EQ(p.boxes[2].text, "The height must be a number (0 - 1024)");
    EXPECT_NE(promptSeen.find("set the height in pixels"), std::string::npos);
}

TEST_F(MainCommands, FirstDiagramNumberAndNumberingSwitch) {
    struct Case {
        const char* answer;
        int stored;
        const char* boxTitle;
    };
    // A number above 10000 is ignored and 7 stays, but one below 1 is taken as a wish for no
    // numbering: "-3" stores 0, not -3, and the mark goes off. "2.5" is cut to 2.
    const Case cases[] = {{"10000", 10000, ""},   {"2.5", 2, ""},
                          {"10001", 7, "Value Ignored"}, {"", 7, ""},
                          {"no", 7, "Not a number"},     {"-3", 0, "No Numbering"},
                          {"0", 0, "No Numbering"}};
    Layout& layout = Open("magazine");
    for (const Case& c : cases) {
        layout.Ini1().SetDiagramNo(7);
        // The cases that store 0 remove the mark, so it is set again in every pass.
        window.SetItemChecked("mnuMagazineDiagramsWriteNumbers", true);
        window.SetItemEnabled("mnuMagazineDiagramsFirstNumber", true);
        p.QueueInput(c.answer);
        if (*c.boxTitle) p.ExpectBox(MsgResult::OK, c.boxTitle);
        Click("mnuMagazineDiagramsFirstNumber");
        EXPECT_EQ(layout.Ini1().DiagramNo(), c.stored) << c.answer;
        EXPECT_EQ(Checked("mnuMagazineDiagramsWriteNumbers"), c.stored != 0) << c.answer;
    }
    // Numbering switched off and on again starts at 1.
    Click("mnuMagazineDiagramsWriteNumbers");
    // The last case, "0", left the number at 0 and the mark off, so this first click switches
    // numbering on. It begins at 1; the earlier 7 is not remembered.
    EXPECT_EQ(layout.Ini1().DiagramNo(), 1);
    EXPECT_TRUE(window.Item("mnuMagazineDiagramsFirstNumber")->isEnabled());
    Click("mnuMagazineDiagramsWriteNumbers");
    EXPECT_EQ(layout.Ini1().DiagramNo(), 0);
    EXPECT_FALSE(window.Item("mnuMagazineDiagramsNumbertext")->isEnabled());
}

// An empty answer means two things here: for the e-mail address it is a new, empty value, for the
// number text it is no answer and "No." stays. The two commands also ask by different routes, the
// first through showInputDialog and the second through the platform's input.
TEST_F(MainCommands, EmptyAnswersEmptyTheAddressButNotTheNumberText) {
    Layout& layout = Open("magviewer");
    MagazineCommands& magazine = window.Magazine();
    magazine.showInputDialog = [] { sInputText = ""; };
    layout.Ini3().SetMailToAddress("editor@example.org");
    magazine.mnuViewerEmailAddress_Click();
    EXPECT_EQ(layout.Ini3().MailToAddress(), "");

    layout.Ini3().SetDiagnotext("No.");
    p.QueueInput("");
    Click("mnuMagazineDiagramsNumbertext");
    EXPECT_EQ(layout.Ini3().Diagnotext(), "No.");
}

// Open is not called, so after the fixture's reset there is no active style for the commands to
// work on.
TEST_F(MainCommands, StyleCommandsWithoutAStyleSaySo) {
    struct Case {
        const char* item;
        const char* text;
    };
    const Case cases[] = {{"mnuStyleSave", "There's no active style to save."},
                          {"mnuStyleSaveAs", "There's no active style."},
                          {"mnuStyleEditDescription", "There's no active style to edit."}};
    for (const Case& c : cases) {
        p.ExpectBox(MsgResult::OK, "No Active Style");
        Click(c.item);
        EXPECT_EQ(p.boxes.back().text, c.text);
        EXPECT_EQ(p.boxes.back().icon, MsgIcon::None);
    }
    Click("mnuStyleDelete");   // nothing, not even a box
    // Three boxes are the three from the loop, so the delete command added none.
    EXPECT_EQ(p.boxes.size(), 3u);
}

// A style is open here, so the missing selection is what stops the commands. That box carries the
// Information icon, unlike the one for a missing style.
TEST_F(MainCommands, FormatCommandsNeedASelectedRule) {
    Open("normal");
    for (const char* item : {"mnuFormatFont", "mnuFormatText", "mnuFormatMargin", "mnuFormatBorder",
                             "mnuFormatBackground"}) {
        p.ExpectBox(MsgResult::OK, "Nothing Selected");
        Click(item);
        EXPECT_EQ(p.boxes.back().text, "Please select the stylesheet item you want to format.");
        EXPECT_EQ(p.boxes.back().icon, MsgIcon::Information);
    }
}

TEST_F(MainCommands, SwitchingTheIframeStylesheetOffClearsItsPaths) {
    Layout& layout = Open("iframe");
    // The layout takes over the Iframe, and switching the mark off destroys it, so no pointer to
    // it may be kept across the click.
    layout.SetIframe(std::make_unique<Iframe>());
    layout.SetIframeCssName("ifr1.css");
    layout.SetPathIframeCssSource(app / "IframCss/ifr1.css");
    layout.Ini3().SetIframeCss("css/ifr1.css");
    window.SetItemChecked("mnuStyleUseIframeCss", true);
    Click("mnuStyleUseIframeCss");
    // The object, its sheet's name, the source path and the entry in Ini3 must go together; one
    // left behind would still point to a stylesheet no longer in use.
    EXPECT_EQ(layout.Iframe(), nullptr);
    EXPECT_EQ(layout.IframeCssName(), "");
    EXPECT_EQ(layout.PathIframeCssSource(), "");
    EXPECT_EQ(layout.Ini3().IframeCss(), "");
    EXPECT_FALSE(Checked("mnuStyleUseIframeCss"));
    EXPECT_FALSE(window.Item("mnuStyleCopyIframeCss")->isVisible());
}

TEST_F(MainCommands, ToolbarBeforeAnyProject) {
    std::vector<std::string> pages;
    // Receives the help pages in place of a real viewer, so the test can compare the addresses.
    SetHelpSubjectViewer([&](const std::string& page) { pages.push_back(page); });
    window.Button(1)->trigger();
    EXPECT_EQ(pages, std::vector<std::string>{VantrelHomePage()});

    // The copy-like buttons ask which editor is active and find none.
    for (const char* key : {"Copy", "Cut", "Paste", "Find"}) window.Item(std::string("tbToolBar") + key)->trigger();
    EXPECT_TRUE(p.boxes.empty());
    // The others call the active editor, and there is none.
    p.ExpectBox(MsgResult::OK, "Error");
    window.Item("tbToolBarBold")->trigger();
    EXPECT_EQ(p.boxes.back().text,
              "Object variable or With block variable not set\r\nProcedure tbToolBar_Button_Click, frmMain");
    // A child window that is no editor does not know the procedure.
    auto* sub = window.MdiArea()->addSubWindow(new QWidget);
    // The MDI area owns the child window, so the test does not delete it. It has to be shown and
    // made active, as the toolbar works on the active child.
    sub->show();
    window.MdiArea()->setActiveSubWindow(sub);
    // The flag says an HTML editor is active while the child is a plain widget. Copy therefore
    // gets past the question that silenced it above and fails at the call itself.
    bHtmTextActive = true;
    p.ExpectBox(MsgResult::OK, "Error");
    window.Item("tbToolBarCopy")->trigger();
    EXPECT_NE(p.boxes.back().text.find("Object doesn't support this property or method"), std::string::npos);
    // The reported errors must not set the abort flag; the program goes on after the box.
    EXPECT_FALSE(bAbort);
}

// Existence and executability are passed in, so the rule is tested without real files.
TEST(MainVantrelPath, ChosenFilesAreJudgedByExistenceAndExecutability) {
    struct Case {
        const char* answer;
        const char* current;
        bool exists, executable;
        bool take;
        int enable;
        const char* title;
    };
    // enable is 0 exactly where no path is in hand: the answer is not taken and current is empty.
    // A missing file without a current path is treated like an empty answer, "Mandatory", while
    // with "/old" it passes without a box and gives 1.
    const Case cases[] = {
        {"", "/opt/v/vantrel", false, false, false, -1, ""},
        {"/opt/v/vantrel", "", true, true, true, 1, ""},
        {"/opt/v/VANTREL.EXE", "/old", true, true, true, 1, ""},
        {"/opt/v/readme.txt", "/old", true, false, false, -1, "Not A Program"},
        {"/opt/v/readme.txt", "", true, false, false, 0, "Please Retry"},
        {"", "", false, false, false, 0, "Mandatory"},
        {"/gone", "", false, false, false, 0, "Mandatory"},
        {"/gone", "/old", false, false, false, 1, ""},
    };
    for (const Case& c : cases) {
        VantrelPathOutcome out = JudgeVantrelPath(c.answer, c.current, c.exists, c.executable);
        EXPECT_EQ(out.takePath, c.take) << c.answer << " / " << c.current;
        EXPECT_EQ(out.enableNewWebPage, c.enable) << c.answer << " / " << c.current;
        EXPECT_EQ(out.boxTitle, c.title) << c.answer << " / " << c.current;
    }
    // The sentence about Kordane's need is added when there is no current path to fall back on.
    EXPECT_EQ(JudgeVantrelPath("/r.txt", "", true, false).boxText,
              "/r.txt is not the Vantrel executable program. Kordane must know the path to Vantrel.");
    EXPECT_EQ(JudgeVantrelPath("/r.txt", "/old", true, false).boxText,
              "/r.txt is not the Vantrel executable program.");
}

TEST_F(MainCommands, MenuItemsOpenTheirDialogsWithModeAndOwner) {
    struct Case {
        const char* item;
        const char* form;
        const char* mode;
        bool owned;
    };
    const Case cases[] = {{"mnuLayoutChessBoardImage", "frmBoardConpanel", "Select Board", false},
                          {"mnuLayoutConPanelImage", "frmBoardConpanel", "Select Control Panel", true},
                          {"mnuLayoutChessPieces", "frmDirSearch", "Select Pieces", false},
                          {"mnuPageTitle", "frmPageOptions", "", true},
                          {"mnuPageBasicLayout", "frmPageStyle", "", false},
                          {"mnuViewerFenImg", "frmBoardConpanel", "Select FEN Image", false},
                          {"mnuStyleSaveAs", "frmNewStyle", "Save As New Style", true},
                          {"mnuStyleDelete", "frmLayouts", "Delete Styles", true},
                          {"mnuStyleCopyCrosCss", "frmCssCopy", "Crosstable", true}};
    Open("normal");
    for (const Case& c : cases) {
        std::string mode;
        // A marker that is neither null nor the window, so a dialog that did not open is not taken
        // for one opened without an owner. It is compared, not dereferenced.
        QWidget* owner = reinterpret_cast<QWidget*>(1);
        // The mode is read while the dialog opens, because most of these commands clear it
        // afterwards.
        RegisterMainDialog(c.form, [&](QWidget* o) {
            mode = sDialogMode;
            owner = o;
        });
        Click(c.item);
        // The handler refers to variables of this pass, so it must be gone before they are.
        UnregisterMainDialog(c.form);
        EXPECT_EQ(mode, c.mode) << c.item;
        EXPECT_EQ(owner, c.owned ? static_cast<QWidget*>(&window) : nullptr) << c.item;
    }
    // Copying the crosstable stylesheet leaves its mode set; the pickers clear theirs.
    EXPECT_EQ(sDialogMode, "Crosstable");
}

TEST_F(MainCommands, NamePatternAndMoveRecorderColourTakeTheDialogsAnswers) {
    Layout& layout = Open("magazine");
    // The dialog's answer travels in sDialogResult, which the command must empty after taking it.
    RegisterMainDialog("frmNamePattern", [](QWidget*) { sDialogResult = "initlast"; });
    Click("mnuMagazineIndexNamepattern");
    EXPECT_EQ(layout.Ini2().IndexNamePattern(), "initlast");
    EXPECT_TRUE(sDialogResult.empty());
    UnregisterMainDialog("frmNamePattern");

    layout.Ini3().SetMoveRecorderColor("#00FF00");
    std::string preset;
    // sColor works both ways: the command puts the present colour in it before opening the dialog
    // and reads the chosen one from it afterwards.
    RegisterMainDialog("frmColor", [&](QWidget*) {
        preset = sColor;
        sColor = "#112233";
    });
    Click("mnuViewerMoverecorderColor");
    UnregisterMainDialog("frmColor");
    EXPECT_EQ(preset, "#00FF00");
    EXPECT_EQ(layout.Ini3().MoveRecorderColor(), "#112233");
    EXPECT_TRUE(sColor.empty() && sDialogMode.empty());
}

TEST(MainBrowser, InternetAddressesOtherThanTheManualRaiseTheAlert) {
    struct Case {
        const char* address;
        bool alert;
    };
    const Case cases[] = {{"http://www.example.com/", true},
                          {"WWW.EXAMPLE.COM", true},
                          {"https://www.vantrel.example/manual/pages.htm", false},
                          {"https://WWW.VANTREL.example/", false},
                          {"/app/help/kdintro.htm", false},
                          {"https://example.com/", false}};
    for (const Case& c : cases) EXPECT_EQ(NeedsSecurityAlert(c.address), c.alert) << c.address;
    EXPECT_EQ(SecurityAlertText(),
              "For security reasons don't use Kordane's internal browser to access webpages on the Internet "
              "other than the Vantrel Manual at vantrel.example.\r\n\r\n");
}

TEST(MainBrowser, VisitingAPageAgainMovesItToTheTopOfTheHistory) {
    std::vector<std::string> history;
    for (const char* url : {"a", "b", "c", "a"}) PushHistory(history, url);
    // The list runs from newest to oldest without duplicates. After a, b, c it is c, b, a; the
    // second a is taken from the end and put in front.
    EXPECT_EQ(history, (std::vector<std::string>{"a", "c", "b"}));
}

TEST_F(MainCommands, PropertiesWindowOpensOncePerProject) {
    Layout& layout = Open("magazine");
    layout.SetCaptionName("style1 (WebPage 1)");
    // Open gives the layout no stylesheet, so the test adds one before asking for the properties.
    layout.SetStyleSheet(std::make_unique<StyleSheet>());
    QString caption;
    std::string text;
    // The window is modal, so the click does not return until it is closed. The timer has to be
    // set before the click; it fires inside the window's own event loop, reads the contents while
    // they exist and closes it. The captured locals stay valid because the test is still waiting
    // in Click.
    auto closeWhenShown = [&] {
        QTimer::singleShot(0, [&] {
            if (auto* w = qobject_cast<frmText*>(QApplication::activeModalWidget())) {
                caption = w->windowTitle();
                text = w->txtText()->toPlainText().toStdString();
                EXPECT_TRUE(cWebPages->Item(1).PropWindowVisible());
                w->close();
            }
        });
    };
    p.ExpectBox(MsgResult::OK, "Please Notice:");
    closeWhenShown();
    Click("mnuViewWebpageProperties");
    EXPECT_EQ(caption, "Properties for style1 (WebPage 1)");
    EXPECT_EQ(text.substr(0, 1), "\n");
    EXPECT_FALSE(cWebPages->Item(1).PropWindowVisible());
    // The list is emptied once the window has closed, so the next opening does not add to old
    // entries.
    EXPECT_TRUE(cWebPages->Item(1).PropertyList().empty());

    // While a properties window is open the command does nothing.
    cWebPages->Item(1).SetPropWindowVisible(true);
    // No timer is set this time, since no window may open. The count of 1 shows that the command
    // returns before its notice box, too.
    Click("mnuViewWebpageProperties");
    EXPECT_EQ(p.boxes.size(), 1u);
}

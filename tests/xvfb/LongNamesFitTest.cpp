#include "AppFontScale.h"
#include "DisplayUser.h"
#include "EndToEndRoad.h"
#include "LongNames.h"
#include "ShownWindow.h"

#include "common/NameComboBox.h"
#include "common/PlainTextArea.h"
#include "core/SharedState.h"
#include "main/frmMain.h"
#include "pgneditor/frmPgnEdit.h"
#include "platform/QtBoxes.h"
#include "project/PgnFiles.h"
#include "project/ProjectRoad.h"
#include "styles/Layout.h"
#include "project/WebPages.h"
#include "stylelibrary/FolderList.h"
#include "stylelibrary/rules/PickerFolder.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTextLayout>
#include <QToolTip>

#include <cmath>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

void ClickControl(QWidget& dialog, const char* name) { DisplayUser::Click(Middle(ControlOf<QWidget>(dialog, name))); }

// A name shortened in its middle: its own start, an ellipsis, its own end.
bool ShortenedInTheMiddle(const QString& shown, const QString& name) {
    const QStringList parts = shown.split(QChar(0x2026));
    return parts.size() == 2 && parts[0].size() >= 3 && parts[1].size() >= 3 && name.startsWith(parts[0]) &&
           name.endsWith(parts[1]) && shown.size() < name.size();
}

// What keeps a form that shows one of names from fitting the screen as the
// user sees it: a frame (the window manager's included) outside the screen's
// free area, a drop-down list showing a long name whole or cut at its end, a
// label showing a name it has no room for, or a shortened one without the
// whole name in its tool tip.
std::vector<std::string> FitFaults(QWidget& form, const std::vector<QString>& names) {
    std::vector<std::string> faults;
    const std::optional<ShownWindow> shown = SettledWindow(form.winId(), 30);
    if (!shown) return {"the window was not framed"};
    const QRect room = FreeAreaOnScreen(form);
    if (!room.contains(shown->frame))
        faults.push_back("its frame " + Describe(shown->frame) + " lies outside the screen's " + Describe(room));
    for (const QString& name : names) {
        const std::string told = name.left(12).toStdString() + "...";
        for (QComboBox* box : form.findChildren<QComboBox*>()) {
            if (!box->isVisible() || box->currentText() != name) continue;
            auto* names = dynamic_cast<NameComboBox*>(box);
            if (!names)
                faults.push_back(box->objectName().toStdString() + " shows " + told + " at its whole width");
            else if (!ShortenedInTheMiddle(names->ShownText(), name))
                faults.push_back(box->objectName().toStdString() + " shows " + names->ShownText().toStdString());
        }
        for (QLabel* label : form.findChildren<QLabel*>()) {
            if (!label->isVisible()) continue;
            const QString text = label->text();
            if (text.contains(name) && label->fontMetrics().horizontalAdvance(name) > label->width())
                faults.push_back(label->objectName().toStdString() + " cuts " + told);
            else if (!text.contains(name) && text.contains(name.left(8)) && !label->toolTip().contains(name))
                faults.push_back(label->objectName().toStdString() + " shortens " + told + " with no whole name in its tool tip");
        }
    }
    return faults;
}

std::string Lines(const std::vector<std::string>& faults) {
    std::string text;
    for (const std::string& fault : faults) text += "\n  " + fault;
    return text;
}

// The tool tips of a long name, the mouse resting on each widget or point, hold it whole inside the screen.
void ExpectTipsFit(const std::vector<std::pair<QPoint, QString>>& tips) {
    for (const auto& [at, name] : tips) {
        const std::vector<std::string> faults = TipFaults(at, name);
        EXPECT_TRUE(faults.empty()) << Lines(faults);
    }
}

// Opens the drop-down list of box with a click and hands its view to step; Escape closes it.
void WithListOpen(QComboBox& box, const std::function<void(QAbstractItemView&)>& step) {
    DisplayUser::Click(Middle(box));
    QAbstractItemView& view = *box.view();
    if (!PumpUntil([&] { return view.isVisible(); }, 10)) {
        ADD_FAILURE() << box.objectName().toStdString() << ": the list did not open";
        return;
    }
    step(view);
    DisplayUser::Keys("Escape");
    EXPECT_TRUE(PumpUntil([&] { return !view.isVisible(); }, 10)) << "Escape did not close the list";
}

// What keeps the main window and the PGN editor inside it from showing whole:
// the main window's frame outside the screen's free area, the editor outside
// the document area or squeezed below what it needs, its Save button cut, or
// its text area (with its scroll bar) out of sight.
std::vector<std::string> EditorFitFaults(frmMain& main, frmPgnEdit& editor) {
    std::vector<std::string> faults;
    const std::optional<ShownWindow> shown = SettledWindow(main.winId(), 30);
    if (!shown) return {"the main window did not hold still"};
    const QRect screen = FreeAreaOnScreen(main);
    if (!screen.contains(shown->frame))
        faults.push_back("the main window's frame " + Describe(shown->frame) + " lies outside the screen's " +
                         Describe(screen));
    QMdiSubWindow& sub = *editor.SubWindow();
    QWidget& room = *main.MdiArea()->viewport();
    if (!room.rect().contains(sub.geometry()))
        faults.push_back("the editor at " + Describe(sub.geometry()) + " lies outside the area " + Describe(room.rect()));
    const QSize need = editor.minimumSizeHint();
    if (editor.width() < need.width() || editor.height() < need.height())
        faults.push_back("the editor shows at " + Describe(editor.rect()) + ", it needs " + std::to_string(need.width()) +
                         "x" + std::to_string(need.height()));
    if (editor.cmdOK->width() < editor.cmdOK->sizeHint().width())
        faults.push_back("the Save button is " + std::to_string(editor.cmdOK->width()) + " px wide, its text needs " +
                         std::to_string(editor.cmdOK->sizeHint().width()));
    for (QWidget* part : {static_cast<QWidget*>(editor.cmdOK), static_cast<QWidget*>(editor.rtbText)}) {
        const QRect onArea(part->mapTo(&room, QPoint(0, 0)), part->size());
        if (!room.rect().contains(onArea) || !sub.geometry().contains(onArea))
            faults.push_back(part->objectName().toStdString() + " at " + Describe(onArea) + " is out of sight");
    }
    return faults;
}

// The lines a label shows its text in, each as the text it starts at, wrapped
// as the label paints it at its width.
std::vector<QString> ShownLines(const QLabel& label) {
    const QRect room = label.contentsRect().adjusted(label.margin(), label.margin(), -label.margin(), -label.margin());
    std::vector<QString> lines;
    for (const QString& paragraph : label.text().split('\n')) {
        QTextLayout layout(paragraph, label.font());
        QTextOption option;
        option.setWrapMode(label.wordWrap() ? QTextOption::WordWrap : QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(room.width());
            lines.push_back(paragraph.mid(line.textStart()));
        }
        layout.endLayout();
    }
    return lines;
}

// What keeps a message box from showing its whole text: its frame outside the
// screen, its label lower than its wrapped lines (the last row's foot cut),
// or a line that starts right after a word's leading hyphens.
std::vector<std::string> BoxTextFaults(QMessageBox& box) {
    std::vector<std::string> faults;
    const std::optional<ShownWindow> shown = SettledWindow(box.winId(), 30);
    if (!shown) return {"the box was not framed"};
    if (!FreeAreaOnScreen(box).contains(shown->frame)) faults.push_back("its frame " + Describe(shown->frame) + " lies outside the screen");
    auto* label = box.findChild<QLabel*>("qt_msgbox_label");
    if (!label || !label->isVisible()) return faults;
    const std::vector<QString> lines = ShownLines(*label);
    const int rows = int(lines.size()) * label->fontMetrics().lineSpacing();
    const int room = label->contentsRect().height() - 2 * label->margin();
    if (rows > room)
        faults.push_back(std::to_string(lines.size()) + " lines need " + std::to_string(rows) + " px, the label has " +
                         std::to_string(room));
    for (size_t i = 1; i < lines.size(); ++i) {
        const QString& before = lines[i - 1];
        const QString ending = before.left(before.size() - lines[i].size());
        static const QRegularExpression leadingHyphens("(^|\\s)-+$");
        if (ending.contains(leadingHyphens))
            faults.push_back("a line starts after a leading hyphen: \"" + ending.right(12).toStdString() + "\" / \"" +
                             lines[i].left(12).toStdString() + "\"");
    }
    return faults;
}

}  // namespace

class LongNamesFit : public EndToEndRoad, public ::testing::WithParamInterface<double> {};

// With a PGN file, a folder and the files offered in it named with 181
// letters, every form that shows such a name comes up whole on the screen,
// the name shortened in its middle and whole in its tool tip, or in a box
// that scrolls; typed and kept, the long names land whole in the project.
TEST_P(LongNamesFit, EveryFormShowingALongNameFitsTheScreen) {
    EnsureApplication();
    if (GetParam() != 1.0 && qApp->devicePixelRatio() > 1.0)
        GTEST_SKIP() << "the display scales every window up already";
    AppFontScale font(GetParam());
    const std::string longPgn = pgnDir + "/" + LongName(181, ".pgn");
    fs::rename(pgn, longPgn);
    pgn = longPgn;
    const std::string longFolder = work / LongName(181);
    fs::create_directories(longFolder);
    const std::string ecoName = LongName(181, ".eco"), textName = LongName(181, ".txt");
    WriteBytes(pgnDir + "/" + ecoName, "A00 Polish\r\n");
    WriteBytes(pgnDir + "/" + textName, "<p>Club</p>\r\n");
    const std::string imageName = LongName(181, ".gif");
    WriteBytes(longFolder + "/" + imageName, "GIF89a");
    const QString pgnName = QString::fromStdString(fs::path(pgn).filename().string());
    const QString htmlName = QString::fromStdString(fs::path(pgn).stem().string() + ".htm");

    EndToEndProgram& program = FirstRun();
    ASSERT_FALSE(HasFailure());
    auto judge = [&](QWidget& form, const std::string& what, const std::vector<QString>& names) {
        const std::vector<std::string> faults = FitFaults(form, names);
        EXPECT_TRUE(faults.empty()) << what << " at font scale " << GetParam() << ":" << Lines(faults);
    };

    struct Row {
        std::string what;
        std::function<void()> road;
    };
    const std::vector<Row> rows = {
        {"the WebPage form of File > New Webpage",
         [&] {
             NewPageOfWholeFile(program, {"normal"}, MsgResult::No, [&](QWidget& d) {
                 judge(d, "the WebPage form", {pgnName, htmlName});
                 // The whole names in tool tips, of the boxes and of the open list's lines.
                 DisplayUser::Activate(d.winId());
                 auto& pgns = ControlOf<QComboBox>(d, "cboPgnFiles");
                 ExpectTipsFit({{Middle(pgns), pgnName}, {Middle(ControlOf<QComboBox>(d, "cboUploadHtml")), htmlName}});
                 WithListOpen(pgns, [&](QAbstractItemView& list) {
                     const QRect line = list.visualRect(list.model()->index(0, 0));
                     ExpectTipsFit({{OnScreen(*list.viewport(), line.center()), pgnName}});
                 });
                 // The user types the long HTML folder; the CSS folder follows it.
                 DisplayUser::Activate(d.winId());
                 ClickControl(d, "txtPathHtml");
                 auto& html = ControlOf<QLineEdit>(d, "txtPathHtml");
                 EXPECT_TRUE(PumpUntil([&] { return html.hasFocus(); }, 10)) << "the click did not reach the HTML box";
                 DisplayUser::Keys("ctrl+a BackSpace");
                 DisplayUser::Type(longFolder);
                 EXPECT_TRUE(PumpUntil([&] { return html.text() == QString::fromStdString(longFolder); }, 10))
                     << "typed: " << html.text().toStdString();
                 ClickControl(d, "cmdOK");
             });
             ASSERT_TRUE(cWebPages && cWebPages->Count() == 1) << "no project was made";
             WebPage& page = cWebPages->Item(1);
             EXPECT_EQ(longFolder, page.PathHtml());
             ASSERT_TRUE(page.PgnFiles() && page.PgnFiles()->Count() == 1);
             EXPECT_EQ(pgn, page.PgnFiles()->Item(1).FilePath());
         }},
        {"Page > Files, Directories & Vitals and its folder picker",
         [&] {
             EndToEndDialogs dialogs;
             dialogs.When("frmWebProject", [&](QWidget& d) {
                 judge(d, "the Files, Directories & Vitals form", {pgnName, htmlName});
                 DisplayUser::Activate(d.winId());
                 EXPECT_EQ(QString::fromStdString(longFolder), ControlOf<QLineEdit>(d, "txtPathHtml").text());
                 ClickControl(d, "Image1_0");
             });
             dialogs.When("frmDirSearch", [&](QWidget& d) {
                 judge(d, "the folder picker in the long folder", {});
                 DisplayUser::Activate(d.winId());
                 EXPECT_EQ(QString::fromStdString(longFolder), ControlOf<QLineEdit>(d, "txtDir").text());
                 ClickControl(d, "cmdCancel");
             });
             dialogs.When("frmWebProject", [&](QWidget& d) {
                 DisplayUser::Activate(d.winId());
                 ClickControl(d, "cmdOK");
             });
             // OK asks again what the New Webpage road asked.
             platform_->ExpectBox("Copy Pgn Files?", MsgResult::No);
             platform_->ExpectBox("Missing Information");
             program.Command("mnuPageVitals").trigger();
             EXPECT_TRUE(dialogs.Done()) << dialogs.Pending();
             EXPECT_EQ(longFolder, cWebPages->Item(1).PathHtml());
         }},
        {"Layout > Game Info with a long ECO file",
         [&] {
             EndToEndDialogs dialogs;
             dialogs.When("frmGameInfo", [&](QWidget& d) {
                 judge(d, "the game information form", {QString::fromStdString(ecoName)});
                 DisplayUser::Activate(d.winId());
                 ExpectTipsFit({{Middle(ControlOf<QComboBox>(d, "cboEcoFile")), QString::fromStdString(ecoName)}});
                 ClickControl(d, "cmdCancel");
             });
             program.Command("mnuLayoutGameInfo").trigger();
             EXPECT_TRUE(dialogs.Done()) << dialogs.Pending();
         }},
        {"Layout > Game Info naming a long ECO file that is missing",
         [&] {
             const std::string missing = LongName(181, "-gone.eco");
             ActiveStyle().Ini3().SetEcoFileName(missing);
             EndToEndDialogs dialogs;
             dialogs.When("frmGameInfo", [&](QWidget& d) {
                 judge(d, "the game information form", {QString::fromStdString(missing)});
                 DisplayUser::Activate(d.winId());
                 ExpectTipsFit({{Middle(ControlOf<QLabel>(d, "lblEcoFile")), QString::fromStdString(missing)}});
                 ClickControl(d, "cmdOK");
             });
             program.Command("mnuLayoutGameInfo").trigger();
             EXPECT_TRUE(dialogs.Done()) << dialogs.Pending();
             EXPECT_EQ(missing, ActiveStyle().Ini3().EcoFileName()) << "OK did not keep the missing file's name";
         }},
        {"Page > Header & Footer with its list of text files",
         [&] {
             EndToEndDialogs dialogs;
             dialogs.When("frmHeaderFooter", [&](QWidget& d) {
                 DisplayUser::Activate(d.winId());
                 ClickControl(d, "imgDir_0");
                 auto& files = ControlOf<QListWidget>(d, "lboFiles");
                 ASSERT_TRUE(PumpUntil([&] { return files.isVisible(); }, 10)) << "the list of files did not open";
                 EXPECT_EQ(1, files.count());
                 if (files.count() == 1) {
                     EXPECT_EQ(QString::fromStdString(textName), files.item(0)->text());
                 }
                 judge(d, "the header and footer form", {QString::fromStdString(textName)});
                 ClickControl(d, "cmdCancel");
             });
             program.Command("mnuPageHeaderFile").trigger();
             EXPECT_TRUE(dialogs.Done()) << dialogs.Pending();
         }},
        {"the image picker in a long folder",
         [&] {
             EndToEndDialogs dialogs;
             dialogs.When("frmBoardConpanel", [&](QWidget& d) {
                 ControlOf<FolderList>(d, "lboDir").SetFolder(longFolder);
                 auto& files = ControlOf<QListWidget>(d, "lboFiles");
                 EXPECT_TRUE(PumpUntil([&] { return files.count() == 1; }, 10)) << "the long image is not offered";
                 judge(d, "the image picker", {QString::fromStdString(imageName)});
                 DisplayUser::Activate(d.winId());
                 ClickControl(d, "cmdCancel");
             });
             program.Command("mnuLayoutChessBoardImage").trigger();
             EXPECT_TRUE(dialogs.Done()) << dialogs.Pending();
         }},
        {"a message box naming a long file",
         [&] {
             const std::string text = "Vantrel encountered a problem converting " + pgn + " to HTML.";
             std::unique_ptr<QMessageBox> box = MakeMessageBox(text, MsgButtons::OK, MsgIcon::Critical,
                                                               "Conversion Error", 1, &program.Window());
             box->show();
             judge(*box, "the message box", {QString::fromStdString(pgn)});
             DisplayUser::Activate(box->winId());
             QAbstractButton* ok = box->button(QMessageBox::Ok);
             ASSERT_NE(ok, nullptr);
             DisplayUser::Click(Middle(*ok));
             EXPECT_TRUE(PumpUntil([&] { return !box->isVisible(); }, 10)) << "OK did not close the box";
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        row.road();
    }

    platform_->ExpectBox("Process and save " + htmlName.toStdString() + "?", MsgResult::No);
    platform_->ExpectBox("Save normal style?", MsgResult::No);
    EXPECT_TRUE(EndProgram());
}

// The PGN editor on a file named as study files are named opens whole
// inside the main window, and maximised keeps the main window on the screen;
// closed, it leaves the main window the least width it had before.
TEST_P(LongNamesFit, ThePgnEditorFitsWithARealLongFileName) {
    EnsureApplication();
    if (GetParam() != 1.0 && qApp->devicePixelRatio() > 1.0)
        GTEST_SKIP() << "the display scales every window up already";
    AppFontScale font(GetParam());
    const std::string studyPgn = pgnDir + "/lichess_study_lichess-practice-the-skewer_by_arex_2017.01.29.pgn";
    fs::rename(pgn, studyPgn);
    pgn = studyPgn;
    EndToEndProgram& program = FirstRun();
    ASSERT_FALSE(HasFailure());
    NewPageOfWholeFile(program, {"normal"});
    ASSERT_TRUE(cWebPages && cWebPages->Count() == 1) << "no project was made";
    frmMain& main = program.Window();
    ASSERT_TRUE(SettledWindow(main.winId(), 30));
    const int leastWidth = main.minimumWidth();

    program.Command("mnuViewPgnEditor").trigger();
    frmPgnEdit* editor = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (editor = main.findChild<frmPgnEdit*>()) && editor->isVisible(); }, 30))
        << "the editor did not open";
    QPointer<frmPgnEdit> open(editor);
    QMdiSubWindow& sub = *editor->SubWindow();
    const std::string scale = " at font scale " + std::to_string(GetParam());
    std::vector<std::string> faults = EditorFitFaults(main, *editor);
    EXPECT_TRUE(faults.empty()) << "the editor as it opens" << scale << ":" << Lines(faults);

    // The user maximises it inside the main window.
    ClickTitleBarButtonOnDisplay(sub, QStyle::SC_TitleBarMaxButton);
    ASSERT_TRUE(PumpUntil([&] { return sub.isMaximized(); }, 30)) << "the maximise button did not maximise the editor";
    faults = EditorFitFaults(main, *editor);
    EXPECT_TRUE(faults.empty()) << "the editor maximised" << scale << ":" << Lines(faults);

    // File > Close by its key.
    program.PressOnDisplay("ctrl+q");
    ASSERT_TRUE(PumpUntil([&] { return !open; }, 30)) << "Ctrl+Q did not close the editor";
    const std::optional<ShownWindow> shown = SettledWindow(main.winId(), 30);
    ASSERT_TRUE(shown) << "the main window did not hold still";
    EXPECT_TRUE(FreeAreaOnScreen(main).contains(shown->frame))
        << "the main window's frame " << Describe(shown->frame) << " after the editor closed";
    EXPECT_EQ(leastWidth, main.minimumWidth()) << "the least width the main window is left with" << scale;

    // Opened again while the stylesheet window is maximised, it opens
    // maximised too, filling the area, as the window menu and title say.
    program.Command("mnuViewPgnEditor").trigger();
    ASSERT_TRUE(PumpUntil([&] { return (editor = main.findChild<frmPgnEdit*>()) && editor->isVisible(); }, 30))
        << "the editor did not open again";
    open = editor;
    QMdiSubWindow& again = *editor->SubWindow();
    const QRect areaRect = again.mdiArea()->viewport()->rect();
    ASSERT_TRUE(PumpUntil([&] { return again.isMaximized() && again.geometry() == areaRect; }, 30))
        << "the editor opened beside a maximised window" << scale << ": maximised " << again.isMaximized()
        << ", at " << Describe(again.geometry()) << " in an area of " << Describe(areaRect);
    program.PressOnDisplay("ctrl+q");
    ASSERT_TRUE(PumpUntil([&] { return !open; }, 30)) << "Ctrl+Q did not close the editor opened again";

    platform_->ExpectBox("Process and save lichess_study_lichess-practice-the-skewer_by_arex_2017.01.29.htm?",
                         MsgResult::No);
    platform_->ExpectBox("Save normal style?", MsgResult::No);
    EXPECT_TRUE(EndProgram());
}

// A box shows every row of its text whole, a long name in its last line
// with the strokes below its baseline, and breaks a property name only
// where the name may break.
TEST_P(LongNamesFit, BoxesShowTheirWholeText) {
    EnsureApplication();
    if (GetParam() != 1.0 && qApp->devicePixelRatio() > 1.0)
        GTEST_SKIP() << "the display scales every window up already";
    AppFontScale font(GetParam());
    EndToEndProgram& program = FirstRun();
    ASSERT_FALSE(HasFailure());
    const std::string html = "lichess_study_lichess-practice-the-skewer_by_arex_2017.01.25.htm";
    struct Box {
        std::string text, title;
        MsgButtons buttons;
        MsgIcon icon;
    };
    const std::vector<Box> boxes = {
        {"Do you want to process and save " + html + "?", "Process and save " + html + "?", MsgButtons::YesNo,
         MsgIcon::Question},
        {"Vantrel doesn't recognize the CSS properties --blue, -webkit-text-size-adjust, --accent-colour, "
         "-moz-osx-font-smoothing, --bg.",
         "Unknown CSS Property", MsgButtons::OK, MsgIcon::None},
    };
    for (const Box& b : boxes) {
        std::unique_ptr<QMessageBox> box = MakeMessageBox(b.text, b.buttons, b.icon, b.title, 1, &program.Window());
        box->show();
        const std::vector<std::string> faults = BoxTextFaults(*box);
        EXPECT_TRUE(faults.empty()) << "the box \"" << b.title << "\" at font scale " << GetParam() << ":" << Lines(faults);
        // What the user selects in it (and pastes elsewhere) is the text as written.
        auto* label = box->findChild<QLabel*>("qt_msgbox_label");
        ASSERT_NE(label, nullptr);
        DisplayUser::Activate(box->winId());
        DisplayUser::SelectByDrag(OnScreen(*label, QPoint(1, 2)), OnScreen(*label, label->rect().bottomRight() - QPoint(1, 2)));
        const QString text = QString::fromStdString(b.text);
        EXPECT_TRUE(PumpUntil([&] { return QApplication::clipboard()->text(QClipboard::Selection) == text; }, 10))
            << "selected: " << QApplication::clipboard()->text(QClipboard::Selection).toStdString();
        box->hide();
    }
    EXPECT_TRUE(EndProgram());
}

INSTANTIATE_TEST_SUITE_P(FontScales, LongNamesFit, ::testing::Values(1.0, 1.5));

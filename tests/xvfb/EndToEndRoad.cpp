/*
 * Plays a user's part in end-to-end tests by scripting answers first and then setting off a
 * command that uses them up. Answers to message boxes and file choosers are queued on platform_,
 * answers to the program's own forms on a local EndToEndDialogs, and leftovers make the test fail.
 * platform_ and program_ are null until StartProgram or FirstRun, so one of these comes before any
 * step that scripts or closes the program. Waits go through PumpUntil, which gives up at its limit
 * instead of hanging.
 */
#include "EndToEndRoad.h"

#include "DisplayUser.h"
#include "Standin.h"
#include "core/SharedState.h"
#include "browser/BrowserView.h"
#include "main/frmHtmPreview.h"
#include "project/WebPages.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QRadioButton>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

void EndToEndRoad::SetUp() {
    EnsureApplication();
    ResetSharedState();
    fs::create_directories(work / "bin");
    standin = CopyStandinTo(work / "bin");
    pgnDir = work / "pgn";
    htmlDir = work / "html";
    cssDir = htmlDir + "/css";
    fs::create_directories(pgnDir);
    // Creates htmlDir as well, being the parent of css.
    fs::create_directories(cssDir);
    pgn = pgnDir + "/club.pgn";
    fs::copy_file(FixturesDir() + "/pgn/club-evening.pgn", pgn);
}

void EndToEndRoad::TearDown() {
    // A road that stopped early ends without further complaints.
    if (program_ && !program_->Ended() && HasFailure()) platform_->GiveUp();
    // The program was built on a reference to the platform, so it has to go first.
    program_.reset();
    platform_.reset();
    SetPlatform(nullptr);
    ResetSharedState();
}

EndToEndProgram& EndToEndRoad::StartProgram(std::unique_ptr<EndToEndPlatform> platform) {
    // Assigning platform_ below destroys the previous platform, so a program still referring to it
    // must be gone by then. References returned earlier dangle from here on.
    program_.reset();
    platform_ = platform ? std::move(platform) : std::make_unique<EndToEndPlatform>(app.Path());
    program_ = std::make_unique<EndToEndProgram>(*platform_);
    return *program_;
}

EndToEndProgram& EndToEndRoad::FirstRun(std::unique_ptr<EndToEndPlatform> platform) {
    EndToEndProgram& program = StartProgram(std::move(platform));
    // The argument was moved away above, so the script goes to platform_. It must be complete
    // before Start(), which brings up these questions.
    platform_->ExpectBox("Welcome to Kordane");
    platform_->ExpectOpenFile(standin);
    EXPECT_TRUE(program.Start());
    return program;
}

// Leaves program_ null but keeps platform_, so its leftovers can be checked here and its boxes
// read afterwards. Unanswered questions fail the test without changing the returned value.
bool EndToEndRoad::EndProgram() {
    bool ended = program_->Close();
    program_.reset();
    EXPECT_EQ("", platform_->Pending()) << "exit questions never asked";
    return ended;
}

void EndToEndRoad::ChooseInStyleList(EndToEndDialogs& dialogs, const std::string& entry) {
    // The handler runs after this function has returned, hence the copy of entry.
    dialogs.When("frmLayouts", [entry](QWidget& d) {
        auto& list = ControlOf<QListWidget>(d, "lstLayouts");
        auto found = list.findItems(QString::fromStdString(entry), Qt::MatchExactly);
        if (found.isEmpty()) {
            QStringList offered;
            for (int i = 0; i < list.count(); ++i) offered << list.item(i)->text();
            ADD_FAILURE() << "the style list offers no " << entry << " but "
                          << offered.join(", ").toStdString();
            return;
        }
        list.setCurrentItem(found.first());
        Click(d, "cmdOK");
    });
}

void EndToEndRoad::AnswerPaths(EndToEndDialogs& dialogs, const std::string& html, const std::string& css) {
    dialogs.When("frmWebProject", [html, css](QWidget& d) {
        auto& htmlBox = ControlOf<QLineEdit>(d, "txtPathHtml");
        // A disabled HTML box keeps the folder it already shows; the CSS folder is typed in either
        // case.
        if (htmlBox.isEnabled()) htmlBox.setText(QString::fromStdString(html));
        ControlOf<QLineEdit>(d, "txtPathCss").setText(QString::fromStdString(css));
        Click(d, "cmdOK");
    });
}

void EndToEndRoad::NewPageOfWholeFile(EndToEndProgram& program, const std::vector<std::string>& styleList,
                                      MsgResult copyPgn, std::function<void(QWidget&)> answerPaths) {
    // Must live until trigger() returns, because the forms open and are answered during that call.
    // A given answerPaths replaces the default handler entirely, including its click on OK.
    EndToEndDialogs dialogs;
    for (const std::string& entry : styleList) ChooseInStyleList(dialogs, entry);
    dialogs.When("frmPgnFiles", [](QWidget& d) {
        ControlOf<QRadioButton>(d, "optPgn_0").setChecked(true);
        Click(d, "cmdOK");
    });
    platform_->ExpectOpenFile(pgn);
    platform_->ExpectBox("Copy Pgn Files?", copyPgn);
    platform_->ExpectBox("Missing Information");
    if (answerPaths)
        dialogs.When("frmWebProject", std::move(answerPaths));
    else
        AnswerPaths(dialogs, htmlDir, cssDir);
    program.Command("mnuFileNewWebPage").trigger();
    EXPECT_TRUE(dialogs.Done()) << dialogs.Pending();
}

// A single trigger makes both projects, so the script holds two rounds: the magazine with its two
// files and paths, then the viewer with its style, sheet and paths.
void EndToEndRoad::NewMagazinePair(EndToEndProgram& program, const std::string& article) {
    EndToEndDialogs dialogs;
    ChooseInStyleList(dialogs, "magazine");
    platform_->ExpectOpenFile(pgn);
    platform_->ExpectOpenFile(article);
    platform_->ExpectBox("Copy Pgn Files?", MsgResult::No);
    platform_->ExpectBox("Missing Information");
    AnswerPaths(dialogs, htmlDir, cssDir);
    ChooseInStyleList(dialogs, "viewer");
    ChooseInStyleList(dialogs, "light.css");
    platform_->ExpectBox("Missing Information");   // the viewer has no board images either
    AnswerPaths(dialogs, htmlDir, cssDir);
    platform_->ExpectBox("Kordane");
    program.Command("mnuFileNewWebPage").trigger();
    EXPECT_TRUE(dialogs.Done()) << dialogs.Pending();
}

// Take before ahead of the user's act: with 5 boxes then, the sixth ends the wait, whereas a count
// taken later may already include it.
bool EndToEndRoad::BoxesCame(size_t before) {
    return PumpUntil([&] { return platform_->boxes.size() > before; }, 60);
}

bool EndToEndRoad::RoadEnded(EndToEndProgram& program, bool exits) {
    if (exits) return PumpUntil([&] { return program.Ended(); }, 60);
    // A null cWebPages counts as not ended.
    return PumpUntil([&] { return cWebPages && cWebPages->Count() == 0; }, 60);
}

void EndToEndRoad::PreviewAndCloseIt(EndToEndProgram& program) {
    program.Press(QKeySequence(Qt::Key_F2));
    // Closing may delete the window; the QPointer then turns null, which the last wait accepts
    // just like a hidden window.
    QPointer<frmHtmPreview> preview = frmHtmPreview::PreviewLoaded();
    if (!preview || !preview->isVisible()) return ADD_FAILURE() << "no preview";
    const std::optional<ShownWindow> shown = SettledWindow(preview->winId(), 60);
    if (!shown) return ADD_FAILURE() << "the preview was never framed";
    DisplayUser::ClickCloseBox(*shown);
    if (!PumpUntil([&] { return !preview || !preview->isVisible(); }, 60)) ADD_FAILURE() << "the preview stayed";
}

// Failure texts arrive here too, in parentheses, in place of a title.
std::string EndToEndRoad::PreviewTitle(const std::string& path) {
    return PreviewAnswer(path, "document.title");
}

std::string EndToEndRoad::PreviewAnswer(const std::string& path, const std::string& expression) {
    frmHtmPreview* preview = frmHtmPreview::PreviewLoaded();
    if (!preview) return "(no preview window)";
    BrowserView* view = preview->brwPreview();
    const QString wanted = QString::fromStdString(path);
    bool loaded = PumpUntil([&] { return view->Url().toLocalFile() == wanted && !preview->Busy(); }, 60);
    if (!loaded) return "(the preview shows " + view->Url().toString().toStdString() + ")";
    // Asked of the page itself, until the document shown is the wanted one
    // and has been read whole; asked again while a page gives no answer, as
    // one that was replaced never does. The answers outlive this call if it
    // gives up.
    struct Answers {
        QString href, state, value;
        // Valid while a question is under way; invalid means the next poll may ask at once.
        QElapsedTimer asked;
    };
    auto answers = std::make_shared<Answers>();
    // Compared as URLs because href is percent-encoded: "my%20page.htm" must equal the local "my
    // page.htm". An answer from another page fails this test and is asked for again.
    auto shown = [&] { return QUrl(answers->href) == QUrl::fromLocalFile(wanted) && answers->state == "complete"; };
    // The value comes last so that it may contain line breaks itself. String() keeps null visible,
    // which join would turn into nothing. Pass a single expression: a top-level comma would make a
    // second argument, which is dropped.
    const QString script = "[location.href, document.readyState, String(" + QString::fromStdString(expression) +
                           ")].join('\\n')";
    const bool answered = PumpUntil([&] {
        if (shown()) return true;
        if (!answers->asked.isValid() || answers->asked.elapsed() > 2000) {
            answers->asked.start();
            view->RunJavaScript(script, [answers](const QVariant& v) {
                const QString text = v.toString();
                answers->href = text.section('\n', 0, 0);
                answers->state = text.section('\n', 1, 1);
                answers->value = text.section('\n', 2);
                answers->asked.invalidate();
            });
        }
        return false;
    }, 60);
    if (!answered) {
        const QString last = answers->href + " | " + answers->state + " | " + answers->value;
        return "(the page answers " + last.toStdString() + ")";
    }
    return answers->value.toStdString();
}

std::string EndToEndRoad::RuleText(const std::string& css, const std::string& selector) {
    auto lower = [](std::string s) {
        // tolower is undefined for negative values, so bytes go in as unsigned char.
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
        return s;
    };
    // Lowering byte by byte keeps the length, so positions found in text also fit css, from which
    // the rule is cut in its original case.
    const std::string text = lower(css), key = lower(selector);
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) {
        // Accepts a selector only at the start of a line or right after a rule: "body" is passed
        // over in "tbody {" and "td" in "table td {".
        const bool starts = at == 0 || text[at - 1] == '\n' || text[at - 1] == '}';
        size_t after = at + key.size();
        while (after < text.size() && text[after] == ' ') ++after;
        // Only blanks may stand before the brace, so "h1" does not match "h1.big {".
        if (!starts || after >= text.size() || text[after] != '{') continue;
        size_t end = text.find('}', after);
        // For "h1 {x}", at is 0 and end is 5, giving 6 characters. Without a closing brace the
        // rest of the sheet is returned.
        return css.substr(at, end == std::string::npos ? std::string::npos : end - at + 1);
    }
    return std::string();
}

void EndToEndRoad::SetPageTitle(EndToEndProgram& program, const std::string& title) {
    EndToEndDialogs dialogs;
    dialogs.When("frmPageOptions", [title](QWidget& d) {
        Click(d, "optTitle_4");
        ControlOf<QLineEdit>(d, "txtPageTitle").setText(QString::fromStdString(title));
        Click(d, "optPgnLink_1");
        Click(d, "cmdOK");
    });
    program.Command("mnuPageTitle").trigger();
    // Catches a form that never opened, whose handler would otherwise go unused unnoticed.
    EXPECT_TRUE(dialogs.Done()) << dialogs.Pending();
}

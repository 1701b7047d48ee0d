#include "DisplayUser.h"
#include "EndToEndRoad.h"
#include "ShownWindow.h"

#include "core/SharedState.h"
#include "project/WebPages.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QListWidget>
#include <QPointer>
#include <QRadioButton>

#include <deque>
#include <filesystem>
#include <map>

namespace fs = std::filesystem;

namespace {

// Every file under the folders, with its bytes.
std::map<std::string, std::string> FilesIn(const std::vector<std::string>& folders) {
    std::map<std::string, std::string> files;
    for (const std::string& folder : folders)
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (entry.is_regular_file()) files[entry.path().string()] = ReadBytes(entry.path().string());
    return files;
}

std::string ChangedFiles(const std::map<std::string, std::string>& before,
                         const std::map<std::string, std::string>& after) {
    std::string changed;
    for (const auto& [path, bytes] : after) {
        auto was = before.find(path);
        if (was == before.end()) changed += "new " + path + "; ";
        else if (was->second != bytes) changed += "changed " + path + "; ";
    }
    for (const auto& [path, bytes] : before)
        if (!after.count(path)) changed += "gone " + path + "; ";
    return changed;
}

// Counts the Escape key presses and the close requests that reach a box.
class BoxEvents : public QObject {
public:
    explicit BoxEvents(QWidget* box) : box_(box) { qApp->installEventFilter(this); }
    ~BoxEvents() override { qApp->removeEventFilter(this); }
    int escapes = 0;
    int closes = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!box_ || !widget || (widget != box_ && !box_->isAncestorOf(widget))) return false;
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            ++escapes;
        if (event->type() == QEvent::Close && widget == box_) ++closes;
        return false;
    }

private:
    QPointer<QWidget> box_;
};

// The test platform, except that the questions given to the user come up as
// the program shows them, for the user at the display: Escape first; then,
// where the box is still up, its close box and Alt+F4 (through the window
// manager), and last the key of the answer.
class UserAtTheBoxes : public EndToEndPlatform {
public:
    struct Question {
        std::string title;
        MsgResult answer;   // Cancel and OK are what Escape gives
        const char* key;    // the keys of a Yes/No answer (a letter, Alt and a letter, Tab, Enter)
    };

    UserAtTheBoxes(std::string appPath, std::vector<std::string> watched)
        : EndToEndPlatform(std::move(appPath)), watched_(std::move(watched)) {}
    ~UserAtTheBoxes() override {
        for (const Question& q : questions_) ADD_FAILURE() << "the question \"" << q.title << "\" never came";
    }

    void Ask(const Question& question) { questions_.push_back(question); }

    MsgResult ShowMsgBox(const std::string& text, MsgButtons buttons, MsgIcon icon, const std::string& title,
                         int defaultButton) override {
        if (questions_.empty() || questions_.front().title != title)
            return EndToEndPlatform::ShowMsgBox(text, buttons, icon, title, defaultButton);
        const Question question = questions_.front();
        questions_.pop_front();
        boxes.push_back({title, text});
        QTimer::singleShot(0, [this, question] { Answer(question); });
        const MsgResult answer = QtPlatform::ShowMsgBox(text, buttons, icon, title, defaultButton);
        EXPECT_EQ(int(question.answer), int(answer)) << "the answer to \"" << title << "\"";
        return answer;
    }

private:
    void Answer(const Question& question) {
        using namespace DisplayUser;
        SCOPED_TRACE("\"" + question.title + "\"");
        QPointer<QWidget> box = QApplication::activeModalWidget();
        if (!box || box->windowTitle().toStdString() != question.title) {
            ADD_FAILURE() << "the box is not the one in front";
            return Dismiss(box);
        }
        if (!PumpUntil([&] { return QApplication::activeWindow() == box; }, 30)) {
            ADD_FAILURE() << "the window manager did not activate the box";
            return Dismiss(box);
        }
        const auto before = FilesIn(watched_);
        BoxEvents events(box);
        const bool waits = question.answer == MsgResult::Yes || question.answer == MsgResult::No;
        Keys("Escape");
        PumpUntil([&] { return events.escapes > 0 || !box || !box->isVisible(); }, 30);
        if (!waits) {
            EXPECT_TRUE(!box || !box->isVisible()) << "Escape did not answer the box";
            return Dismiss(box);
        }
        if (!StillUp(box, "Escape")) return;
        std::optional<ShownWindow> shown = SettledWindow(box->winId());
        if (!shown) {
            ADD_FAILURE() << "the box was not framed";
            return Dismiss(box);
        }
        ClickCloseBox(*shown);
        PumpUntil([&] { return events.closes > 0 || !box || !box->isVisible(); }, 30);
        if (!StillUp(box, "its close box")) return;
        Keys("alt+F4");
        PumpUntil([&] { return events.closes > 1 || !box || !box->isVisible(); }, 30);
        if (!StillUp(box, "Alt+F4")) return;
        EXPECT_EQ("", ChangedFiles(before, FilesIn(watched_))) << "while the question was up";
        Keys(question.key);
    }

    static bool StillUp(QPointer<QWidget>& box, const char* way) {
        if (box && box->isVisible() && QApplication::activeModalWidget() == box) return true;
        ADD_FAILURE() << way << " answered the question for the user";
        Dismiss(box);
        return false;
    }

    // A box the road cannot go on with is ended, so that the test does not hang.
    static void Dismiss(QPointer<QWidget>& box) {
        if (auto* dialog = qobject_cast<QDialog*>(box.data()); dialog && dialog->isVisible()) dialog->done(0);
    }

    std::vector<std::string> watched_;
    std::deque<Question> questions_;
};

class QuestionKeys : public EndToEndRoad {
protected:
    EndToEndProgram& FirstRunWithUser() {
        auto platform = std::make_unique<UserAtTheBoxes>(app.Path(),
                                                         std::vector<std::string>{app / "Resource", work / "html",
                                                                                  pgnDir});
        user = platform.get();
        return FirstRun(std::move(platform));
    }

    UserAtTheBoxes* user = nullptr;
};

}  // namespace

// Escape, the close box and Alt+F4 leave every Yes/No question of the new
// page, close and exit roads up, with no file touched; the answer then typed
// goes its own road. "Process And Save …?" at File > Close has Cancel, which
// Escape still gives.
TEST_F(QuestionKeys, AYesNoQuestionWaitsForYesOrNo) {
    using Q = UserAtTheBoxes::Question;
    EndToEndProgram& program = FirstRunWithUser();
    ASSERT_FALSE(HasFailure());
    const std::string styleCss = app / "Resource/normal.css";
    const std::string shippedCss = ReadBytes(styleCss);

    // New Webpage: Cancel at the style list asks whether to abort; No keeps
    // the list up. Yes copies the games into the HTML folder.
    user->Ask(Q{"Abort Webpage Project?", MsgResult::No, "n"});
    user->Ask(Q{"Copy Pgn Files?", MsgResult::Yes, "alt+y"});
    {
        EndToEndDialogs dialogs;
        bool listStayed = false;
        dialogs.When("frmLayouts", [&](QWidget& d) {
            Click(d, "cmdCancel");
            listStayed = d.isVisible();
            auto& list = ControlOf<QListWidget>(d, "lstLayouts");
            list.setCurrentItem(list.findItems("normal", Qt::MatchExactly).value(0));
            Click(d, "cmdOK");
        });
        dialogs.When("frmPgnFiles", [](QWidget& d) {
            ControlOf<QRadioButton>(d, "optPgn_0").setChecked(true);
            Click(d, "cmdOK");
        });
        platform_->ExpectOpenFile(pgn);
        platform_->ExpectBox("Missing Information");
        AnswerPaths(dialogs, htmlDir, cssDir);
        program.Command("mnuFileNewWebPage").trigger();
        EXPECT_TRUE(dialogs.Done()) << dialogs.Pending();
        EXPECT_TRUE(listStayed) << "No to \"Abort Webpage Project?\" closed the style list";
    }
    ASSERT_TRUE(cWebPages && cWebPages->Count() == 1) << "no project was made";
    EXPECT_TRUE(fs::exists(htmlDir + "/club.pgn")) << "Yes to \"Copy Pgn Files?\" copied nothing";
    DressRule("BODY", "15", "pt");

    // File > Close: Escape cancels "Process And Save …?"; the second time
    // No there, and No to the style question leaves the style as shipped.
    user->Ask(Q{"Process And Save normal (WebPage 1)?", MsgResult::Cancel, ""});
    program.Command("mnuFileClose").trigger();
    ASSERT_EQ(1, cWebPages->Count()) << "Escape closed the project";
    platform_->ExpectBox("Process And Save normal (WebPage 1)?", MsgResult::No);
    user->Ask(Q{"Save Style?", MsgResult::No, "Tab Return"});
    program.Command("mnuFileClose").trigger();
    ASSERT_EQ(0, cWebPages->Count());
    EXPECT_EQ(shippedCss, ReadBytes(styleCss)) << "No to \"Save Style?\" kept the change";

    // File > Exit with a new project on a folder with an old stylesheet: Yes
    // processes the page over it, and Yes saves the style.
    htmlDir = work / "html/second";
    cssDir = htmlDir + "/css";
    fs::create_directories(cssDir);
    const std::string oldSheet = cssDir + "/normal.css";
    WriteBytes(oldSheet, "BODY { color: olive }\r\n");
    NewPageOfWholeFile(program, {"normal"});
    ASSERT_EQ(1, cWebPages->Count()) << "no second project was made";
    DressRule("BODY", "17", "pt");
    user->Ask(Q{"Process and save club.htm?", MsgResult::Yes, "y"});
    user->Ask(Q{"Replace Page Stylesheet?", MsgResult::Yes, "Return"});
    user->Ask(Q{"Save normal style?", MsgResult::Yes, "alt+y"});
    EXPECT_TRUE(EndProgram());
    EXPECT_TRUE(fs::exists(htmlDir + "/club.htm")) << "the page was not processed at exit";
    EXPECT_NE("BODY { color: olive }\r\n", ReadBytes(oldSheet)) << "the old stylesheet was not replaced";
    EXPECT_NE(std::string::npos, RuleText(ReadBytes(styleCss), "BODY").find("17pt")) << ReadBytes(styleCss);
}

// A box that closes leaves the pointer where it was: the project window's
// close box takes the next click there, though the hand did not move.
TEST_F(QuestionKeys, TheCloseBoxTakesTheClickAfterABoxWithTheHandKeptStill) {
    using Q = UserAtTheBoxes::Question;
    EndToEndProgram& program = FirstRunWithUser();
    ASSERT_FALSE(HasFailure());
    NewPageOfWholeFile(program, {"normal"});
    ASSERT_TRUE(cWebPages && cWebPages->Count() == 1) << "no project was made";
    DressRule("BODY", "15", "pt");
    ASSERT_FALSE(HasFailure());
    for (const char* click : {"the first click", "the click after the box closed"}) {
        SCOPED_TRACE(click);
        const size_t boxes = platform_->boxes.size();
        user->Ask(Q{"Process And Save normal (WebPage 1)?", MsgResult::Cancel, ""});
        ClickProjectCloseBox(program);
        ASSERT_TRUE(PumpUntil(
            [&] { return platform_->boxes.size() > boxes && !QApplication::activeModalWidget(); }, 60))
            << "the click asked nothing";
        ASSERT_EQ(1, cWebPages->Count()) << "Escape closed the project";
    }
    platform_->ExpectBox("Process and save club.htm?", MsgResult::No);
    platform_->ExpectBox("Save normal style?", MsgResult::No);
    EXPECT_TRUE(EndProgram());
}

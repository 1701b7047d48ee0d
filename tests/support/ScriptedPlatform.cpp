/*
 * Stands in for the user and the system while a test runs. The constructor installs the object, so
 * calls made through platform() land here; each dialog call is recorded first, then takes the
 * front answer of its own queue. An empty queue adds a test failure and gives a cancel-like
 * answer, so the code under test can run on. The destructor reports answers nobody asked for and
 * uninstalls the object.
 */
#include "ScriptedPlatform.h"

#include "platform/PosixProcess.h"

#include <gtest/gtest.h>

ScriptedPlatform::ScriptedPlatform() { SetPlatform(this); }

ScriptedPlatform::~ScriptedPlatform() {
    // These checks are nonfatal, so each queue with something left is reported and SetPlatform
    // still runs.
    EXPECT_TRUE(boxAnswers_.empty()) << boxAnswers_.size() << " queued box answer(s) never used";
    EXPECT_TRUE(inputAnswers_.empty()) << "queued input answers never used";
    EXPECT_TRUE(openAnswers_.empty()) << "queued open-file answers never used";
    EXPECT_TRUE(saveAnswers_.empty()) << "queued save-file answers never used";
    EXPECT_TRUE(colorAnswers_.empty()) << "queued colour answers never used";
    SetPlatform(nullptr);
}

void ScriptedPlatform::ExpectBox(MsgResult answer, const std::string& title) {
    boxAnswers_.push_back({answer, title});
}
void ScriptedPlatform::QueueInput(const std::string& answer) { inputAnswers_.push_back(answer); }
void ScriptedPlatform::QueueOpenFile(const FileDialogAnswer& answer) { openAnswers_.push_back(answer); }
void ScriptedPlatform::QueueOpenFile(const std::string& path) {
    openAnswers_.push_back({true, {path}, 1});
}
void ScriptedPlatform::QueueSaveFile(const FileDialogAnswer& answer) { saveAnswers_.push_back(answer); }
void ScriptedPlatform::QueueSaveFile(const std::string& path) {
    saveAnswers_.push_back({true, {path}, 1});
}
void ScriptedPlatform::QueueColor(std::optional<RgbColor> answer) { colorAnswers_.push_back(answer); }

void ScriptedPlatform::ClearQueues() {
    // Only the queues are emptied; what was recorded, the settings and the command states stay.
    boxAnswers_.clear();
    inputAnswers_.clear();
    openAnswers_.clear();
    saveAnswers_.clear();
    colorAnswers_.clear();
}

MsgResult ScriptedPlatform::ShowMsgBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                                       const std::string& title, int) {
    boxes.push_back({title, text, icon, buttons});
    // The callback runs before the queue is looked at, so it can still queue the answer to this
    // very box.
    if (whileBoxShows) whileBoxShows(title);
    if (boxAnswers_.empty()) {
        ADD_FAILURE() << "unexpected box \"" << title << "\": " << text;
        // No answers a yes-or-no box and OK a box with nothing but OK; the other button sets get
        // Cancel.
        return buttons == MsgButtons::YesNo ? MsgResult::No
               : buttons == MsgButtons::OK  ? MsgResult::OK
                                            : MsgResult::Cancel;
    }
    ExpectedBox expected = boxAnswers_.front();
    boxAnswers_.pop_front();
    if (!expected.title.empty()) {
        // A wrong title uses up its answer all the same, so the boxes after it stay in step with
        // the queue.
        EXPECT_EQ(expected.title, title) << "box text: " << text;
    }
    return expected.answer;
}

std::string ScriptedPlatform::InputBox(const std::string& prompt, const std::string& title,
                                       const std::string&) {
    inputPrompts.push_back(prompt);
    if (inputAnswers_.empty()) {
        ADD_FAILURE() << "unexpected input box \"" << title << "\": " << prompt;
        return std::string();
    }
    std::string answer = inputAnswers_.front();
    inputAnswers_.pop_front();
    return answer;
}

FileDialogAnswer ScriptedPlatform::OpenFileDialog(const FileDialogRequest& request) {
    openRequests.push_back(request);
    if (openAnswers_.empty()) {
        ADD_FAILURE() << "unexpected open-file dialog \"" << request.title << "\"";
        return {};
    }
    FileDialogAnswer answer = openAnswers_.front();
    openAnswers_.pop_front();
    return answer;
}

FileDialogAnswer ScriptedPlatform::SaveFileDialog(const FileDialogRequest& request) {
    saveRequests.push_back(request);
    if (saveAnswers_.empty()) {
        ADD_FAILURE() << "unexpected save-file dialog \"" << request.title << "\"";
        return {};
    }
    FileDialogAnswer answer = saveAnswers_.front();
    saveAnswers_.pop_front();
    return answer;
}

std::optional<RgbColor> ScriptedPlatform::ChooseColor(RgbColor start, std::array<RgbColor, 16>&) {
    colorStarts.push_back(start);
    if (colorAnswers_.empty()) {
        ADD_FAILURE() << "unexpected colour dialog";
        return std::nullopt;
    }
    // A queued nullopt passes for a dialog the user cancelled, without a failure.
    auto answer = colorAnswers_.front();
    colorAnswers_.pop_front();
    return answer;
}

ProcessResult ScriptedPlatform::RunAndWait(const std::string& program,
                                           const std::vector<std::string>& args, int timeoutMs) {
    runs.push_back({program, args, timeoutMs});
    if (!runProcesses) {
        // Nothing is started here, and afterRun is not called; the caller sees exit code 0.
        ProcessResult r;
        r.started = r.finished = true;
        r.exitCode = 0;
        return r;
    }
    ProcessResult result = RunProcessAndWait(program, args, timeoutMs);
    // This comes whatever the result says, also when the program did not start or ran out of time.
    if (afterRun) afterRun();
    return result;
}

std::string ScriptedPlatform::ReadSetting(const std::string& section, const std::string& name,
                                          const std::string& defaultValue) {
    auto it = settings.find(section + "/" + name);
    // The default is returned but not stored, so a later read may be given another.
    return it == settings.end() ? defaultValue : it->second;
}

void ScriptedPlatform::WriteSetting(const std::string& section, const std::string& name,
                                    const std::string& value) {
    settings[section + "/" + name] = value;
}

bool ScriptedPlatform::CommandEnabled(const std::string& name) {
    auto it = commands.find(name);
    // A command nobody has set counts as disabled.
    return it != commands.end() && it->second;
}

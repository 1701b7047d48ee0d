/*
 * Answers the program's message boxes and file pickers from queues that a test fills beforehand,
 * and records what was shown. Answers go out first in, first out. A question that finds no fitting
 * answer is a test failure, yet it still gets a reply, so the program can run on to its end. After
 * GiveUp() such questions get the same reply without a failure.
 */
#include "EndToEndPlatform.h"

#include <gtest/gtest.h>

EndToEndPlatform::~EndToEndPlatform() {
    // A leftover answer means that an expected question never came. After GiveUp() the queues have
    // been emptied on purpose, so nothing is reported.
    if (!givenUp_) {
        EXPECT_EQ("", Pending()) << "scripted answers never used";
    }
}

void EndToEndPlatform::GiveUp() {
    givenUp_ = true;
    boxAnswers_.clear();
    openAnswers_.clear();
    saveAnswers_.clear();
}

void EndToEndPlatform::ExpectBox(const std::string& title, MsgResult answer) {
    boxAnswers_.push_back({title, answer});
}
void EndToEndPlatform::ExpectOpenFile(const std::string& path) { openAnswers_.push_back(path); }
void EndToEndPlatform::ExpectSaveFile(const std::string& path) { saveAnswers_.push_back(path); }

std::string EndToEndPlatform::Pending() const {
    std::string pending;
    for (const Answer& a : boxAnswers_) pending += "box \"" + a.title + "\"; ";
    for (const std::string& p : openAnswers_) pending += "open " + p + "; ";
    for (const std::string& p : saveAnswers_) pending += "save " + p + "; ";
    return pending;
}

MsgResult EndToEndPlatform::ShowMsgBox(const std::string& text, MsgButtons buttons, MsgIcon, const std::string& title,
                                       int) {
    boxes.push_back({title, text});
    // The reply for a box nobody answers: No where there is no Cancel button, OK where it is the
    // sole button, and Cancel for the other sets.
    const MsgResult escape = buttons == MsgButtons::YesNo ? MsgResult::No
                             : buttons == MsgButtons::OK  ? MsgResult::OK
                                                          : MsgResult::Cancel;
    if (givenUp_) return escape;
    if (boxAnswers_.empty()) {
        ADD_FAILURE() << "unexpected box \"" << title << "\": " << text;
        return escape;
    }
    Answer expected = boxAnswers_.front();
    // On a mismatch the expected answer stays in the queue. With A and B queued and B shown first,
    // B fails, A still matches when it comes, and B remains in Pending().
    if (expected.title != title) {
        ADD_FAILURE() << "box \"" << title << "\" where \"" << expected.title << "\" was expected: " << text;
        return escape;
    }
    boxAnswers_.pop_front();
    return expected.result;
}

std::string EndToEndPlatform::InputBox(const std::string& prompt, const std::string& title, const std::string&) {
    if (givenUp_) return std::string();
    ADD_FAILURE() << "unexpected input box \"" << title << "\": " << prompt;
    return std::string();
}

FileDialogAnswer EndToEndPlatform::Pick(std::deque<std::string>& queue, const FileDialogRequest& request) {
    pickerTitles.push_back(request.title);
    if (givenUp_) return {};
    if (queue.empty()) {
        ADD_FAILURE() << "unexpected file picker \"" << request.title << "\"";
        return {};
    }
    // The path is copied before pop_front() destroys it. The queue is passed by reference, so the
    // answer is used up in the member itself.
    FileDialogAnswer answer{true, {queue.front()}, 1};
    queue.pop_front();
    return answer;
}

FileDialogAnswer EndToEndPlatform::OpenFileDialog(const FileDialogRequest& request) {
    return Pick(openAnswers_, request);
}

FileDialogAnswer EndToEndPlatform::SaveFileDialog(const FileDialogRequest& request) {
    return Pick(saveAnswers_, request);
}

std::optional<RgbColor> EndToEndPlatform::ChooseColor(RgbColor, std::array<RgbColor, 16>&) {
    if (givenUp_) return std::nullopt;
    ADD_FAILURE() << "unexpected colour dialog";
    return std::nullopt;
}

// A from at or beyond the end gives an empty string, so a count taken earlier can be passed as it
// is.
std::string BoxesShownSince(const std::vector<EndToEndPlatform::Box>& boxes, size_t from) {
    std::string shown;
    for (size_t i = from; i < boxes.size(); ++i) shown += "\"" + boxes[i].title + "\" (" + boxes[i].text + ") ";
    return shown;
}

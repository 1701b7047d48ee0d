/*
 * Runs the program's interface with nobody at the screen: each question is answered at once from
 * fixed rules, and message and input boxes are noted in boxes_ so a target can check what was
 * asked. Constructing the object makes its folder and installs it through SetPlatform, so a target
 * calls UseFuzzPlatform before any code that needs a platform. Failed checks end in FuzzFailure,
 * whose abort the fuzzer reports as a finding for the current input.
 */
#include "FuzzPlatform.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

namespace fs = std::filesystem;

FuzzPlatform::FuzzPlatform() {
    // mkdtemp overwrites the six X's in place, so pattern holds the real folder name afterwards.
    std::string pattern = (fs::temp_directory_path() / "kordane-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) FuzzFailure(__FILE__, __LINE__, "mkdtemp");
    appPath_ = pattern;
    for (const char* folder : {"Resource", "help", "Backup", "CrossCss", "IframCss"})
        fs::create_directories(fs::path(appPath_) / folder);
    SetPlatform(this);
}

FuzzPlatform::~FuzzPlatform() {
    // Uninstalled first, so nothing reaches this object through the global platform while it is
    // torn down.
    SetPlatform(nullptr);
    std::error_code ec;
    // Owner rights are added back first because a read-only entry can stop remove_all.
    for (const auto& entry : fs::recursive_directory_iterator(appPath_, ec))
        fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(appPath_, ec);
}

MsgResult FuzzPlatform::ShowMsgBox(const std::string& text, MsgButtons buttons, MsgIcon,
                                   const std::string& title, int defaultButton) {
    boxes_.push_back(title + ": " + text);
    // Indexed by the numeric value of MsgButtons, so the rows must stay in the order of that enum.
    static const std::vector<MsgResult> kAnswers[] = {
        {MsgResult::OK},
        {MsgResult::OK, MsgResult::Cancel},
        {MsgResult::Yes, MsgResult::No},
        {MsgResult::Yes, MsgResult::No, MsgResult::Cancel},
        {MsgResult::Retry, MsgResult::Cancel},
        {MsgResult::Abort, MsgResult::Retry, MsgResult::Ignore},
    };
    const auto& answers = kAnswers[static_cast<int>(buttons)];
    // defaultButton counts from 1: 2 with Yes and No gives No, while 0 or 3 falls back to Yes.
    const int at = defaultButton >= 1 && defaultButton <= static_cast<int>(answers.size())
                       ? defaultButton - 1
                       : 0;
    return answers[at];
}

std::string FuzzPlatform::InputBox(const std::string& prompt, const std::string& title,
                                   const std::string& defaultText) {
    boxes_.push_back(title + ": " + prompt);
    return defaultText;
}

std::vector<std::string> FuzzPlatform::FontFamilies() {
    return {"Arial", "Courier New", "Times New Roman", "Verdana"};
}

ProcessResult FuzzPlatform::RunAndWait(const std::string&, const std::vector<std::string>&, int) {
    ProcessResult result;
    result.error = "No process is started while fuzzing.";
    return result;
}

std::string FuzzPlatform::ReadSetting(const std::string&, const std::string&,
                                      const std::string& defaultValue) {
    return defaultValue;
}

// Hands the list over and leaves boxes_ empty in one step.
std::vector<std::string> FuzzPlatform::TakeBoxes() { return std::exchange(boxes_, {}); }

FuzzPlatform& UseFuzzPlatform() {
    static FuzzPlatform platform;
    platform.TakeBoxes();   // each input starts without boxes
    return platform;
}

void WriteFuzzFile(const std::string& path, const std::string& bytes) {
    std::error_code ec;
    if (fs::exists(path, ec)) {
        // Some systems refuse to delete a read-only file, so write permission comes before the
        // removal.
        fs::permissions(path, fs::perms::owner_write, fs::perm_options::add, ec);
        fs::remove(path, ec);
    }
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    if (!out) FuzzFailure(__FILE__, __LINE__, "cannot write the input file");
}

std::string ReadFuzzFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void FuzzCheckSame(const char* file, int line, const std::string& a, const std::string& b) {
    if (a == b) return;
    std::fprintf(stderr, "---- first\n%s\n---- second\n%s\n----\n", a.c_str(), b.c_str());
    FuzzFailure(file, line, "the two texts differ");
}

void FuzzFailure(const char* file, int line, const char* condition) {
    std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, condition);
    std::abort();
}

/*
 * Lets the user pick a header and a footer text file from the PGN folder and stores their names in
 * the active style. Load has to run first, because it sets the folder and the viewer flag that the
 * listing, the checks and the copying depend on. Clicks change just the form. Ok reads the folder
 * again, checks both names against it and, for a game viewer, copies the files before the style is
 * changed.
 */
#include "options/rules/HeaderFooter.h"

#include "core/Files.h"
#include "core/KdError.h"
#include "core/Text.h"
#include "options/rules/OptionFrame.h"
#include "platform/Platform.h"
#include "project/Pgn.h"
#include "styles/Layout.h"

#include <algorithm>
#include <filesystem>

namespace {

// The limit counts bytes and includes the extension: "header12.txt" is 8 + 4 = 12 and passes, one
// byte more is refused.
constexpr size_t kLongestName = 12;

// The size test has to come first, or the substr start would wrap below zero for short names. It
// also refuses a bare ".txt", whose size is exactly 4.
bool IsTextFileName(const std::string& name) {
    return name.size() > 4 && SameText(name.substr(name.size() - 4), ".txt");
}

}  // namespace

std::vector<std::string> HeaderFooter::TextFiles() const {
    std::vector<std::string> names;
    std::error_code ec;
    // The error_code overloads make a folder that can't be opened end the loop at once, so the
    // result is an empty list and not an exception.
    for (std::filesystem::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (IsTextFileName(name) && it->is_regular_file(ec)) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

void HeaderFooter::Load() {
    form = Form();
    const Layout& layout = OptionLayout();
    viewer_ = SameText(layout.Ini2().HtmlType(), "magviewer");
    folder_ = ReturnDir(OptionPgnSource().FilePath());
    form.names[0] = layout.Ini3().HeaderFile();
    form.names[1] = layout.Ini3().FooterFile();
    form.files = TextFiles();
    if (form.files.empty()) {
        form.noFileNote = "No *.txt files in pgn directory";
        form.editable = false;
    }
}

void HeaderFooter::ClickBrowse(int box) {
    form.listVisible = true;
    // box must be 0 or 1, since ClickFile uses it unchecked as an index into form.names.
    form.listTarget = box;
}

// A refused name leaves the list open with its target unchanged, so another file can be picked
// straight away.
void HeaderFooter::ClickFile(const std::string& name) {
    if (name.size() > kLongestName) {
        platform().MsgBox("Long file names aren't supported.", MsgButtons::OK, MsgIcon::Critical, "Long File Name");
        return;
    }
    form.names[form.listTarget] = name;
    form.listVisible = false;
}

std::string HeaderFooter::TypedName(const std::string& text) {
    std::string name;
    for (char c : text)
        if (c != '\\' && c != '/' && c != ':') name += c;
    return name;
}

bool HeaderFooter::Ok() {
    // Every name is checked before anything is copied or stored.
    const std::vector<std::string> files = TextFiles();
    std::string listed[2];
    for (int i = 0; i < 2; ++i) {
        const std::string& name = form.names[i];
        // An empty name is valid: its entry in listed stays empty, and storing that removes the
        // header or footer from the style.
        if (name.empty()) continue;
        if (SpecialFileRefused(folder_ + "/" + name)) return false;
        if (name.size() > kLongestName) {
            platform().MsgBox("Long file names aren't allowed.", MsgButtons::OK, MsgIcon::Critical,
                              "Long File Name");
            return false;
        }
        // Stored as the folder lists it; the exact name wins over one in another case.
        auto exact = std::find(files.begin(), files.end(), name);
        // With "Top.txt" and "top.txt" both listed, typing "top.txt" takes the second, while
        // "TOP.TXT" has no exact match and takes "Top.txt", the first in sort order.
        auto found = exact != files.end()
                         ? exact
                         : std::find_if(files.begin(), files.end(),
                                        [&](const std::string& f) { return SameText(f, name); });
        // A name that TypedName would shorten is refused even if the folder lists it; some file
        // systems allow ":" or a backslash in file names.
        if (found == files.end() || TypedName(name) != name) {
            platform().MsgBox("No such file " + folder_ + "/" + name, MsgButtons::OK, MsgIcon::Critical, "Error");
            return false;
        }
        listed[i] = *found;
    }
    if (viewer_) {
        for (const std::string& name : listed) {
            if (name.empty()) continue;
            if (CopyProgramFile(folder_ + "/" + name, platform().AppPath() + "/Resource/" + name) != SaveResult::Written)
                return false;
        }
    }
    Ini3& ini3 = OptionLayout().Ini3();
    ini3.SetHeaderFile(listed[0]);
    ini3.SetFooterFile(listed[1]);
    return true;
}

/*
 * Turns the object's properties into a request for the platform's file or colour dialog and writes
 * the answer back into the same properties. ShowOpen and ShowSave go through Request and then
 * TakeAnswer, so the outcome replaces the filter, and a cancel also zeroes the flags; both have to
 * be set again before the next dialog. A cancel becomes a CommonDialogError only when cancelError_
 * is set; otherwise the caller just finds the reset properties.
 */
#include "core/CommonDialog.h"

namespace {

// "desc|pattern|desc|pattern|" (":" also separates) as the platform's filter list.
std::vector<FileFilter> ParseFilter(const std::string& filter) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : filter) {
        if (c == '|' || c == ':') {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    // Text after the last separator is a part too, so "All Files (*)|*" without a closing bar
    // still makes a full pair.
    if (!part.empty()) parts.push_back(part);
    std::vector<FileFilter> filters;
    // A part without a partner is dropped: "a|b|c" gives one filter, a with b.
    for (size_t i = 0; i + 1 < parts.size(); i += 2)
        if (!parts[i].empty() || !parts[i + 1].empty()) filters.push_back({parts[i], parts[i + 1]});
    return filters;
}

std::string FolderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

FileDialogRequest cCommonDialog::Request(bool multiSelect) const {
    FileDialogRequest request;
    request.title = dialogTitle_;
    request.filters = ParseFilter(filter_);
    request.filterIndex = filterIndex_;
    request.initDir = initDir_;
    request.startName = filename_;
    request.multiSelect = multiSelect;
    request.mustExist = (flags_ & kFileMustExist) != 0;
    return request;
}

void cCommonDialog::TakeAnswer(const FileDialogAnswer& answer, int cancelledIndex) {
    if (!answer.chosen || answer.paths.empty()) {
        // The reset comes before RaiseCancel because that may throw, and a caller that catches the
        // error must find the cancelled state in place.
        filename_.clear();
        fileTitle_.clear();
        fileNames_.clear();
        flags_ = 0;
        filterIndex_ = cancelledIndex;
        filter_.clear();
        RaiseCancel();
        return;
    }
    fileNames_ = answer.paths;
    if (answer.paths.size() == 1) {
        filename_ = answer.paths[0];
        fileTitle_ = NameOf(filename_);
    } else {
        // The next dialog starts in the folder of a multiple selection.
        filename_ = FolderOf(answer.paths[0]);
        fileTitle_.clear();
    }
    // filter_ still holds the full list here and must be parsed before it shrinks to the chosen
    // pair. Index 2 reads filters[1]; an answer below 1 keeps the index that was requested.
    std::vector<FileFilter> filters = ParseFilter(filter_);
    if (answer.filterIndex >= 1) filterIndex_ = answer.filterIndex;
    if (filterIndex_ >= 1 && filterIndex_ <= static_cast<int>(filters.size())) {
        const FileFilter& f = filters[static_cast<size_t>(filterIndex_ - 1)];
        filter_ = f.description + std::string(1, '\0') + f.patterns;
    } else {
        filter_.clear();
    }
}

void cCommonDialog::RaiseCancel() const {
    if (cancelError_) throw CommonDialogError(kCancelErrorNumber, "User selected cancel.");
}

void cCommonDialog::ShowOpen() {
    if (filterIndex_ == 0) filterIndex_ = 1;
    FileDialogRequest request = Request((flags_ & kAllowMultiSelect) != 0);
    // A template is always chosen afresh, never from the last answer.
    if (dialogTitle_ == "Select HTML Template File") request.startName.clear();
    TakeAnswer(platform().OpenFileDialog(request), -1);
}

void cCommonDialog::ShowSave() {
    FileDialogRequest request = Request(false);
    request.mustExist = false;
    TakeAnswer(platform().SaveFileDialog(request), 0);
}

void cCommonDialog::ShowColor() {
    if (!customColorsSet_) {
        customColors_.fill(0xFFFFFF);
        customColorsSet_ = true;
    }
    // A start value outside 24 bits, such as -1, is passed as 0xFFFFFFFF, which no 24-bit colour
    // can equal.
    RgbColor start = color_ >= 0 && color_ <= 0xFFFFFF ? static_cast<RgbColor>(color_) : 0xFFFFFFFFu;
    std::optional<RgbColor> chosen = platform().ChooseColor(start, customColors_);
    if (chosen) {
        color_ = static_cast<int>(*chosen & 0xFFFFFF);
        return;
    }
    RaiseCancel();
}

void cCommonDialog::ParseMultiFileName(std::string& sDir, std::vector<std::string>& sFiles,
                                       int& iFileCount) const {
    std::vector<std::string> paths = fileNames_;
    // With no answer stored, a name set through SetFilename stands in as the only choice.
    if (paths.empty() && !filename_.empty()) paths.push_back(filename_);
    for (const std::string& path : paths) {
        if (sDir.empty()) sDir = FolderOf(path);
        sFiles.push_back(NameOf(path));
        ++iFileCount;
    }
}

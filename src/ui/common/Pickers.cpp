#include "common/Pickers.h"

#include "core/DialogChannels.h"
#include "core/SharedState.h"

namespace {

PickerFn& ImageReplacement() {
    static PickerFn fn;
    return fn;
}

PickerFn& FolderReplacement() {
    static PickerFn fn;
    return fn;
}

PickerFn& ImageDialog() {
    static PickerFn fn;
    return fn;
}

PickerFn& FolderDialog() {
    static PickerFn fn;
    return fn;
}

// The replacement if a test set one, else the dialog the program set, else nothing.
void ShowPicker(const PickerFn& replacement, const PickerFn& dialog, QWidget* owner) {
    if (replacement)
        replacement(owner);
    else if (dialog)
        dialog(owner);
}

}  // namespace

void SetPickerDialogs(PickerFn image, PickerFn folder) {
    ImageDialog() = std::move(image);
    FolderDialog() = std::move(folder);
}

void ShowImagePicker(QWidget* owner) { ShowPicker(ImageReplacement(), ImageDialog(), owner); }
void ShowFolderPicker(QWidget* owner) { ShowPicker(FolderReplacement(), FolderDialog(), owner); }

std::string PickImage(const std::string& mode, QWidget* owner) {
    SetDialogChannels({.mode = mode});
    ShowImagePicker(owner);
    return sChosenPath;
}

std::string PickFolder(const std::string& mode, QWidget* owner) {
    SetDialogChannels({.mode = mode});
    ShowFolderPicker(owner);
    return sChosenPath;
}

void ReplaceImagePicker(PickerFn replacement) { ImageReplacement() = std::move(replacement); }
void ReplaceFolderPicker(PickerFn replacement) { FolderReplacement() = std::move(replacement); }

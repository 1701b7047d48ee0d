/*
 * Opens the image or folder dialog through stored functions, so that callers need no dialog class.
 * Each picker is one static record; the mode goes in and the chosen path comes back through shared
 * state, not through the call itself.
 */
#include "common/Pickers.h"

#include "core/DialogChannels.h"
#include "core/SharedState.h"

namespace {

// The dialog the program set and the replacement a test may put before it.
struct Picker {
    PickerFn dialog;
    PickerFn replacement;

    // The replacement if set, else the dialog, else nothing.
    void Show(QWidget* owner) const {
        if (replacement)
            replacement(owner);
        else if (dialog)
            dialog(owner);
    }
};

Picker& ImagePicker() {
    static Picker picker;
    return picker;
}

Picker& FolderPicker() {
    static Picker picker;
    return picker;
}

}  // namespace

void SetPickerDialogs(PickerFn image, PickerFn folder) {
    // Only the dialog is written, so a replacement set earlier stays in force.
    ImagePicker().dialog = std::move(image);
    FolderPicker().dialog = std::move(folder);
}

void ShowImagePicker(QWidget* owner) { ImagePicker().Show(owner); }
void ShowFolderPicker(QWidget* owner) { FolderPicker().Show(owner); }

std::string PickImage(const std::string& mode, QWidget* owner) {
    // The mode must be set before the picker opens, since the dialog reads it from there.
    SetDialogChannels({.mode = mode});
    ShowImagePicker(owner);
    return sChosenPath;
}

std::string PickFolder(const std::string& mode, QWidget* owner) {
    SetDialogChannels({.mode = mode});
    ShowFolderPicker(owner);
    return sChosenPath;
}

// An empty function tests false in Show, which then falls through to the dialog.
void ReplaceImagePicker(PickerFn replacement) { ImagePicker().replacement = std::move(replacement); }
void ReplaceFolderPicker(PickerFn replacement) { FolderPicker().replacement = std::move(replacement); }

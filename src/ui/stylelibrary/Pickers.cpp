/*
 * Opens the image or folder picker and returns the path left in sChosenPath. A replacement
 * function, once set, takes the place of the built-in dialog for its kind. The Pick functions set
 * the mode first, then go through the Show functions, so a replacement serves both ways in.
 */
#include "stylelibrary/Pickers.h"

#include "core/DialogChannels.h"
#include "core/SharedState.h"
#include "stylelibrary/frmBoardConpanel.h"
#include "stylelibrary/frmDirSearch.h"

namespace {

PickerFn& ImageReplacement() {
    static PickerFn fn;
    return fn;
}

PickerFn& FolderReplacement() {
    static PickerFn fn;
    return fn;
}

}  // namespace

void ShowImagePicker(QWidget* owner) {
    if (PickerFn fn = ImageReplacement()) {
        fn(owner);
        return;
    }
    frmBoardConpanel::ShowModal(owner);
}

void ShowFolderPicker(QWidget* owner) {
    if (PickerFn fn = FolderReplacement()) {
        fn(owner);
        return;
    }
    frmDirSearch::ShowModal(owner);
}

std::string PickImage(const std::string& mode, QWidget* owner) {
    // Has to come before the picker opens, since the mode travels through shared state and not as
    // an argument.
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

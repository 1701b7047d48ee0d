#pragma once

#include <functional>
#include <string>

class QWidget;

// The two pickers that other dialogs open: the image picker (frmBoardConpanel)
// and the folder and piece-set picker (frmDirSearch). Each takes its mode,
// which is also its caption, through sDialogMode and answers as follows:
// - the layout modes ("Select Board", "Select Control Panel", "Select FEN
//   Image", "Select Mailto Image", "Select Viewer Help Image", "Select
//   Pieces") write straight into the active layout;
// - every other mode ("Select Page Background Image", "Select Element
//   Background Image", "Local HTML Directory", "Local Css Directory", "Local
//   Directory With Flags", "Select Symbols Directory", "Path To Vantrel
//   Manual", ...) puts the chosen path into sChosenPath. Cancel leaves
//   sChosenPath as it was, so a caller that needs "empty means cancelled"
//   clears it first.
// Both leave sDialogMode set (the image picker clears it itself only after No
// to replacing fenimg.gif); the caller clears it.

// Sets sDialogMode to mode, shows the picker modally (owner nullptr: without
// an owner) and returns sChosenPath as the picker left it.
std::string PickImage(const std::string& mode, QWidget* owner = nullptr);
std::string PickFolder(const std::string& mode, QWidget* owner = nullptr);

using PickerFn = std::function<void(QWidget* owner)>;

// The two dialogs behind the pickers; the program sets them once at start.
// Until then a picker shows nothing and leaves sChosenPath as it was.
void SetPickerDialogs(PickerFn image, PickerFn folder);

// The same pickers in the mode already held by sDialogMode (the main window's
// menus open them this way, by form name).
void ShowImagePicker(QWidget* owner);
void ShowFolderPicker(QWidget* owner);

// Test seams: a replacement runs instead of the dialog, sees the mode in
// sDialogMode and answers in sChosenPath or the layout as the dialog would.
// An empty function puts the real dialog back.
void ReplaceImagePicker(PickerFn replacement);
void ReplaceFolderPicker(PickerFn replacement);

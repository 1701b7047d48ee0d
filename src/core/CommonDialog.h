#pragma once

#include "core/KdError.h"
#include "platform/Platform.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

// The error a dialog raises when the user cancels it and CancelError is set.
class CommonDialogError : public KdError {
public:
    CommonDialogError(int number, const std::string& description)
        : KdError(description), number_(number) {}
    int Number() const { return number_; }

private:
    int number_;
};

// A file or colour dialog described by properties: set them, call ShowOpen,
// ShowSave or ShowColor, and read the answer from Filename or Color. The
// object remembers its last answer, which the next file dialog starts with.
class cCommonDialog {
public:
    static constexpr int kCancelErrorNumber = 20001;
    // Flag bits the dialogs read.
    static constexpr int kOverwritePrompt = 2;
    static constexpr int kAllowMultiSelect = 512;
    static constexpr int kFileMustExist = 4096;

    bool CancelError() const { return cancelError_; }
    void SetCancelError(bool value) { cancelError_ = value; }
    const std::string& DialogTitle() const { return dialogTitle_; }
    void SetDialogTitle(const std::string& value) { dialogTitle_ = value; }
    // Description and pattern pairs, every part followed by "|" (":" counts as "|").
    // After a choice: the selected description, NUL, its pattern; "" after a cancel.
    const std::string& Filter() const { return filter_; }
    void SetFilter(const std::string& value) { filter_ = value; }
    // 1-based; after a cancel -1 (open) or 0 (save).
    int FilterIndex() const { return filterIndex_; }
    void SetFilterIndex(int value) { filterIndex_ = value; }
    // 0 after a cancel.
    int Flags() const { return flags_; }
    void SetFlags(int value) { flags_ = value; }
    const std::string& InitDir() const { return initDir_; }
    void SetInitDir(const std::string& value) { initDir_ = value; }
    // The start name going in; the chosen path coming out (the folder after a
    // choice of several files, "" after a cancel).
    const std::string& Filename() const { return filename_; }
    void SetFilename(const std::string& value) { filename_ = value; }
    // The chosen file's name without its folder.
    const std::string& FileTitle() const { return fileTitle_; }
    // Every path chosen in the last file dialog.
    const std::vector<std::string>& FileNames() const { return fileNames_; }
    // 0x00BBGGRR: the start colour going in, the chosen colour coming out.
    int Color() const { return color_; }
    void SetColor(int value) { color_ = value; }
    // The colour dialog's custom colours, kept for the life of the object.
    const std::array<RgbColor, 16>& CustomColors() const { return customColors_; }

    void ShowOpen();
    void ShowSave();
    void ShowColor();

    // Splits the last choice into its folder and file names. The caller passes
    // an empty folder, an empty list and a count of 0.
    void ParseMultiFileName(std::string& sDir, std::vector<std::string>& sFiles,
                            int& iFileCount) const;

private:
    FileDialogRequest Request(bool multiSelect) const;
    void TakeAnswer(const FileDialogAnswer& answer, int cancelledIndex);
    void RaiseCancel() const;

    bool cancelError_ = false;
    std::string dialogTitle_;
    std::string filter_;
    int filterIndex_ = 1;
    int flags_ = 0;
    std::string initDir_;
    std::string filename_;
    std::string fileTitle_;
    std::vector<std::string> fileNames_;
    int color_ = 0;
    bool customColorsSet_ = false;
    std::array<RgbColor, 16> customColors_{};
};

// The one common-dialog object of the file dialogs, created when first needed.
inline std::shared_ptr<cCommonDialog> oCommonDialog;

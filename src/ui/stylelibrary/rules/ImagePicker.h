#pragma once

#include <string>
#include <vector>

// What the image picker does in each mode: where it starts, which files it
// lists, which pictures it accepts, and where Select puts the choice.
class ImagePicker {
public:
    enum class Mode { Board, ControlPanel, Fen, Mailto, HelpImage, Background, Other };

    // Takes the mode from the text (sDialogMode), letter case ignored.
    explicit ImagePicker(const std::string& modeText);

    Mode mode() const { return mode_; }
    const std::string& Caption() const { return modeText_; }
    std::vector<std::string> Patterns() const;
    // The path the picker opens on: a file, a folder, or empty.
    std::string StartPath() const;
    bool ShowsProperties() const { return mode_ == Mode::ControlPanel; }

    // The square size of a board image of this size in pixels: half its side
    // rounded to even, and only 19, 24, 29 or 35; 0 when it is no board.
    static int BoardSquareSize(int width, int height);

    // What the preview shows for a picture of this size at path: in the board
    // mode the mosaic and the square size when it is a board. Only an
    // accepted picture becomes the file Select stores.
    struct Preview {
        bool mosaic = false;
        std::string label;
        bool selectEnabled = false;
    };
    Preview Previewed(const std::string& path, int width, int height);
    // A file that could not be read as a picture: nothing may be selected.
    void PreviewFailed();
    // The folder list moved: the old preview no longer applies.
    void FolderChanged();
    const std::string& CurrentFile() const { return current_; }

    // Select: stores the previewed file by mode, asking the size and copy
    // questions. False when the user chose to stay in the dialog.
    bool Select();

private:
    bool SelectBoard();
    bool SelectFen(const std::string& folder, const std::string& name);

    std::string modeText_;
    Mode mode_;
    std::string current_;
    int squareSize_ = 0;
};

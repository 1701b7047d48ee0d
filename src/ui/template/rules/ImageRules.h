#pragma once

#include <string>
#include <vector>

// What the Image dialog's boxes hold when OK is pressed.
struct ImageFields {
    std::string path;
    std::string alt;
    std::string width;
    std::string height;
    std::string marginTop;    // VSPACE
    std::string marginLeft;   // HSPACE
    std::string border;
    std::string align = "Bottom";
};

// The Image dialog's behaviour: the IMG tag, the number checks, how a
// chosen picture is previewed, and the help line's texts.
class ImageRules {
public:
    static const std::vector<std::string>& Alignments();

    // The IMG tag, built from the boxes as typed.
    static std::string Tag(const ImageFields& fields);

    // OK: false when a number box fails (after its warning box); true with
    // the answer in sDialogMode (empty when the path box is empty).
    static bool Ok(const ImageFields& fields);

    enum class Preview { Picture, Png, None };
    // How a chosen file is shown, by the last four characters of its name.
    static Preview PreviewOf(const std::string& path);
    // The preview box, in twips, for a picture of that size in twips: the
    // picture's own size when it fits, else the box shrunk to its shape.
    struct Box {
        int width;
        int height;
        bool stretched;
    };
    static Box PreviewBox(int pictureWidth, int pictureHeight);

    // The chosen file's URL relative to the active project's HTML folder.
    static std::string UrlOf(const std::string& chosen);

    // The help line's text for a control (or its label) by object name; ""
    // for one without.
    static std::string HelpText(const std::string& control);
    static const char* PngText();
};

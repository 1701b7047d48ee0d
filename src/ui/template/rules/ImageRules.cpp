/*
 * Turns the image dialog's boxes into an IMG tag and decides how a chosen picture is previewed. Ok
 * checks the number boxes, has Tag build the text and leaves it in the shared sDialogMode, where
 * the caller picks it up. PreviewOf and PreviewBox answer from their arguments alone, while UrlOf
 * depends on the project that is active at the time of the call.
 */
#include "template/rules/ImageRules.h"

#include "core/KdError.h"
#include "core/SharedState.h"
#include "core/Text.h"
#include "core/Urls.h"
#include "platform/Platform.h"
#include "project/WebPages.h"

#include <map>

namespace {

constexpr int kBoxWidth = 2345;
constexpr int kBoxHeight = 2500;

// Accepts digits alone, so a sign, a blank, a decimal point or 100% fails. Empty text fails too,
// which is why Ok lets empty boxes pass before it asks.
bool WholeNumberText(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// Leaves the whole attribute out for an empty value; the leading blank separates it from whatever
// stands before it.
std::string Optional(const char* name, const std::string& value) {
    return value.empty() ? std::string() : std::string(" ") + name + "=" + Quoted(value);
}

}  // namespace

// Tag compares with Left and Right from this list, so renaming either here would stop the swap of
// sides there.
const std::vector<std::string>& ImageRules::Alignments() {
    static const std::vector<std::string> list = {"Top", "Middle", "Bottom", "Left", "Right"};
    return list;
}

// SRC, BORDER, ALIGN and ALT are written even when their boxes are empty; the size and margin
// attributes appear when filled. Left becomes RIGHT and Right becomes LEFT, and the other choices
// go in as they are.
std::string ImageRules::Tag(const ImageFields& f) {
    // The list names the side the text stands on: the image goes the other way.
    std::string align = f.align;
    if (SameText(align, "Left")) align = "RIGHT";
    else if (SameText(align, "Right")) align = "LEFT";
    return "<IMG SRC=" + Quoted(f.path) + " BORDER=" + Quoted(f.border) + Optional("WIDTH", f.width) +
           Optional("HEIGHT", f.height) + Optional("HSPACE", f.marginLeft) + Optional("VSPACE", f.marginTop) +
           " ALIGN=" + Quoted(align) + " ALT=" + Quoted(f.alt) + ">";
}

bool ImageRules::Ok(const ImageFields& f) {
    // Without a path there is no image: the answer is cleared, the dialog may close and the number
    // boxes are not looked at.
    if (f.path.empty()) {
        sDialogMode.clear();
        return true;
    }
    struct Check {
        const std::string& value;
        const char* text;
        const char* title;
    } checks[] = {
        {f.width, "Not a legal image width", "Width must be an integer"},
        {f.height, "Not a legal image height", "Height must be an integer"},
        {f.marginLeft, "Not a legal margin", "Margin must be an integer"},
        {f.marginTop, "Not a legal margin", "Margin must be an integer"},
        {f.border, "Not a legal border width", "Border must be an integer"},
    };
    // The first bad box ends the run with one message. This happens before sDialogMode is written,
    // so a refused OK leaves its old value in place.
    for (const Check& c : checks) {
        if (!c.value.empty() && !WholeNumberText(c.value)) {
            platform().MsgBox(c.text, MsgButtons::OK, MsgIcon::Exclamation, c.title);
            return false;
        }
    }
    sDialogMode = Tag(f);
    return true;
}

ImageRules::Preview ImageRules::PreviewOf(const std::string& path) {
    // The length test keeps size() - 4 from wrapping below zero, which would make substr throw.
    // Four characters hold .jpg with its dot but just the letters of .jpeg, hence the entry
    // without a dot.
    const std::string end = path.size() >= 4 ? path.substr(path.size() - 4) : path;
    for (const char* shown : {".gif", ".jpg", "jpeg", ".bmp"})
        if (SameText(end, shown)) return Preview::Picture;
    return SameText(end, ".png") ? Preview::Png : Preview::None;
}

ImageRules::Box ImageRules::PreviewBox(int w, int h) {
    if (w <= kBoxWidth && h <= kBoxHeight) return {w, h, false};
    // The product comes before the division, since h / w alone would be 0 in whole numbers. A
    // picture of 5000 by 2500 gets 2345 by 1250, and one of 2500 by 5000 gets 1172 by 2500.
    if (w > h) return {kBoxWidth, kBoxHeight * h / w, true};
    if (h > w) return {kBoxWidth * w / h, kBoxHeight, true};
    // Equal sides that do not fit take the full box.
    return {kBoxWidth, kBoxHeight, true};
}

std::string ImageRules::UrlOf(const std::string& chosen) {
    // Without an open project there is no folder to make the URL relative to, and the pointer is
    // used in the next line.
    if (!cWebPages) throw KdError("Object variable or With block variable not set");
    return MakeUrl(cWebPages->Item(lActivePage).PathHtml(), chosen);
}

std::string ImageRules::HelpText(const std::string& control) {
    static const std::map<std::string, std::string> texts = {
        {"txtPath", "The image's URL. This can be relative to the page if on the same server."},
        {"txtAlt", "Text to be displayed if the browser doesn't show images. Some browsers will also show the "
                   "text, when the mouse hovers over the image."},
        {"txtWidth", "Image width in pixels"},
        {"txtHeight", "Image height in pixels"},
        {"txtBorder", "Border thickness if the image is a link. If set to 0 or if the image isn't a link there "
                      "will be no border."},
        {"txtMarginTop", "Distance from the image's top and bottom to other elements."},
        {"txtMarginLeft", "Distance from the image's left and right side to other elements."},
        {"lblAlign", "How the text will be aligned relative to the image. If for instance you pick \"Left\", "
                     "text will be aligned to the left side of the image."},
        {"cmdView", "View image full size"},
    };
    auto it = texts.find(control);
    return it == texts.end() ? std::string() : it->second;
}

const char* ImageRules::PngText() { return "*.Png cannot be shown by this program, but we can write an URL :-)"; }

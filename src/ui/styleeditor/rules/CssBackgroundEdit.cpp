/*
 * Edits one rule's background in three stages: load, change copies, write back. The constructor
 * copies the rule's colour, local image path, attachment, repeat and position into members and
 * keeps the loaded colour, path and position beside them. SelectColor, SelectImage and RemoveImage
 * alter just the copies and the caller's button values; Ok compares the copies with the loaded
 * state and then updates the rule. The colour dialog and the image picker are reached through
 * sDialogMode, sColor and sChosenPath, which are filled before the call and read after it, so
 * nothing else may overwrite them in between.
 */
#include "styleeditor/rules/CssBackgroundEdit.h"

#include "core/DialogChannels.h"
#include "core/KdError.h"
#include "core/SharedState.h"
#include "core/Text.h"
#include "core/Urls.h"
#include "css/CssBlock.h"
#include "platform/Platform.h"
#include "project/ProjectRoad.h"
#include "styles/Layout.h"

#include <cstdio>

std::function<void()> CssBackgroundEdit::showImagePicker;

namespace {

// Lowercases text but not word, so word must be passed in lower case. It finds word anywhere in
// the text, even inside a longer word.
bool Contains(const std::string& text, const char* word) {
    std::string lower;
    for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower.find(word) != std::string::npos;
}

}  // namespace

// Expects a URL that is not encoded yet, because "%" is encoded too: "my pic(1).png" becomes
// "my%20pic%281%29.png", but "a%20b" would become "a%2520b". Bytes from 0x80 up, such as those of
// UTF-8 letters, pass through unchanged.
std::string CssUrlText(const std::string& relativeUrl) {
    static const std::string kEncoded = " \"'()\\%;{}";
    std::string url;
    for (char c : relativeUrl) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F || kEncoded.find(c) != std::string::npos) {
            // Holds "%", two hex digits and the terminating null; one byte never needs more than
            // two digits.
            char code[4];
            std::snprintf(code, sizeof code, "%%%02X", u);
            url += code;
        } else {
            url += c;
        }
    }
    return url;
}

CssBackgroundEdit::CssBackgroundEdit() {
    mode_ = IsBodyRule() ? kPageMode : kElementMode;
    sDialogMode = mode_;
    const CssBlock& rule = Rule();
    pathAtLoad_ = chosenPath_ = rule.PathBackgroundImage();
    colorAtLoad_ = chosenColor_ = rule.BackgroundColor();
    loaded_.attachment = rule.Property(CssProperty::BackgroundAttachment);
    loaded_.repeat = rule.Property(CssProperty::BackgroundRepeat);
    // Without a local path the position is not read: both button groups stay at -1 and
    // positionAtLoad_ stays empty, even if the rule has an image URL.
    if (chosenPath_.empty()) return;
    try {
        positionAtLoad_ = rule.Property(CssProperty::BackgroundPosition);
        const std::string& p = positionAtLoad_;
        // The tests run in sequence and a later match overwrites an earlier one. "left bottom"
        // gives vertical 2 and horizontal 0. "10px 20px" matches no word, so vertical stays -1 (no
        // button) while horizontal becomes 2, its default.
        if (p.empty()) loaded_.vertical = kVerticalDefault;
        if (Contains(p, "top")) loaded_.vertical = 0;
        if (Contains(p, "center")) loaded_.vertical = 1;
        if (Contains(p, "bottom")) loaded_.vertical = 2;
        loaded_.horizontal = Contains(p, "left") ? 0 : Contains(p, "right") ? 1 : kHorizontalDefault;
    } catch (const std::exception& e) {
        ReportError(e.what(), "Error initialising background position.");
    }
}

const std::vector<std::string>& CssBackgroundEdit::Attachments() {
    static const std::vector<std::string> v = {"scroll", "fixed"};
    return v;
}

const std::vector<std::string>& CssBackgroundEdit::Repeats() {
    static const std::vector<std::string> v = {"repeat", "no-repeat", "repeat-x", "repeat-y"};
    return v;
}

std::string CssBackgroundEdit::ColorHelp() { return "You can select either a color or an image as background."; }

std::string CssBackgroundEdit::ImageHelp() {
    return "A background image can be fixed or scroll with the page. If you select \"repeat\" the background "
           "will be like a mosaic of the same image.\r\n\r\nThe background image's position can be defined "
           "explicitly - for instance Top + Right.\r\n\r\nDifferent page elements can have different "
           "background images.";
}

bool CssBackgroundEdit::DeleteImageEnabled() const {
    // A reference read from a stylesheet has no local path; it can be removed until touched.
    return !chosenPath_.empty() || (!imageChosenOrRemoved_ && !Rule().BackgroundImage().empty());
}

void CssBackgroundEdit::SelectColor() {
    SetDialogChannels({.mode = mode_, .color = chosenColor_});
    if (showColorDialog) showColorDialog();
    if (!SameText(sColor, chosenColor_)) chosenColor_ = sColor;
}

// The defaults are filled in whenever a path is set afterwards, even if the picker returned the
// same one. Buttons the user has already selected are 0 or higher and stay as they are.
void CssBackgroundEdit::SelectImage(Values& now) {
    SetDialogChannels({.mode = mode_, .chosenPath = chosenPath_});
    if (showImagePicker) showImagePicker();
    if (!SameText(sChosenPath, chosenPath_)) {
        chosenPath_ = sChosenPath;
        imageChosenOrRemoved_ = true;
    }
    if (chosenPath_.empty()) return;
    if (now.vertical < 0) now.vertical = kVerticalDefault;
    if (now.horizontal < 0) now.horizontal = kHorizontalDefault;
}

// The flag is what tells Ok that the empty path is a deliberate removal. An image reference
// without a local path also has an empty path, but must be kept.
void CssBackgroundEdit::RemoveImage(Values& now) {
    now.vertical = now.horizontal = -1;
    chosenPath_.clear();
    imageChosenOrRemoved_ = true;
}

// Does nothing for an element rule, and nothing for a sheet other than these three. An empty path
// clears the recorded one.
void CssBackgroundEdit::RecordStylePath(const std::string& path) {
    if (mode_ != kPageMode) return;
    Layout& layout = ActiveStyle();
    if (SameText(SheetName(), "page"))
        layout.SetPathBGImage(path);
    else if (SameText(SheetName(), "cross"))
        layout.SetPathBGCrossImage(path);
    else if (SameText(SheetName(), "iframe"))
        layout.SetPathBGIframeImage(path);
}

bool CssBackgroundEdit::Ok(const Values& now) {
    return TrappedOk("Error in procedure cmdOK_Click, frmCssBackground.", [&] {
        CssBlock& rule = Rule();
        bool written = false;
        if (!SameText(chosenColor_, colorAtLoad_)) {
            rule.SetBackgroundColor(chosenColor_);
            written = true;
        }
        sColor.clear();
        // Read back from the rule, so that a later comparison starts from what the rule now holds.
        chosenColor_ = colorAtLoad_ = rule.BackgroundColor();
        if (!SameText(chosenPath_, pathAtLoad_)) {
            std::string url;
            // The URL is made before the image is touched, so that a failure can still leave the
            // rule's image and path alone.
            if (!chosenPath_.empty()) url = CssUrlText(MakeUrl(ActiveStyle().PathWebCss(), chosenPath_));
            if (!chosenPath_.empty() && url.empty()) {
                // No relative URL can be made: the rule keeps its image.
                chosenPath_ = pathAtLoad_;
                // Needed when the loaded path was empty but the rule has an image URL: with the
                // flag still set, the clearing step below would take the restored empty path for a
                // removal and delete that image.
                imageChosenOrRemoved_ = false;
            } else {
                rule.SetPathBackgroundImage(chosenPath_);
                if (!chosenPath_.empty()) rule.SetBackgroundImage("URL(" + url + ")");
                RecordStylePath(chosenPath_);
                written = true;
            }
        }
        // An empty path alone is not enough to clear. The image must have been removed on purpose,
        // or the rule must have no image, in which case attachment, repeat and position have
        // nothing to apply to and go as well.
        if (chosenPath_.empty() && (imageChosenOrRemoved_ || rule.BackgroundImage().empty())) {
            for (CssProperty p : {CssProperty::BackgroundImage, CssProperty::BackgroundAttachment,
                                  CssProperty::BackgroundRepeat, CssProperty::BackgroundPosition})
                rule.SetProperty(p, "");
            rule.SetPathBackgroundImage("");
            RecordStylePath("");
            written = true;
        }
        if (!chosenPath_.empty()) {
            if (!SameText(now.attachment, rule.Property(CssProperty::BackgroundAttachment))) {
                rule.SetProperty(CssProperty::BackgroundAttachment, now.attachment);
                written = true;
            }
            if (!SameText(now.repeat, rule.Property(CssProperty::BackgroundRepeat))) {
                rule.SetProperty(CssProperty::BackgroundRepeat, now.repeat);
                written = true;
            }
            // A stored position the buttons cannot show stays while they are untouched.
            const bool buttonsTouched = now.vertical != loaded_.vertical || now.horizontal != loaded_.horizontal;
            static const char* const kVertical[] = {"top", "center", "bottom"};
            static const char* const kHorizontal[] = {"left", "right"};
            // Values outside the tables, -1 and the defaults 3 and 2, add no word. Vertical 0 with
            // horizontal 1 gives "top right", 3 with 1 gives "right", and 3 with 2 gives an empty
            // text, which empties the property.
            std::string built = now.vertical >= 0 && now.vertical < 3 ? kVertical[now.vertical] : "";
            if (now.horizontal >= 0 && now.horizontal < 2)
                built += (built.empty() ? "" : " ") + std::string(kHorizontal[now.horizontal]);
            if (buttonsTouched && !SameText(built, positionAtLoad_)) {
                rule.SetProperty(CssProperty::BackgroundPosition, built);
                written = true;
            }
        }
        sChosenPath.clear();
        pathAtLoad_ = chosenPath_;
        positionAtLoad_.clear();
        // The rule is marked as changed and the window refreshed only if a step above wrote
        // something.
        if (written) {
            rule.SetChanged(true);
            RefreshStyleSheetWindow(false);
        }
        sDialogMode.clear();
    });
}

// The rule needs no undoing, since the edits so far live in this object's members; just the shared
// channels are emptied.
void CssBackgroundEdit::Cancel() {
    sChosenPath.clear();
    sColor.clear();
}

#pragma once

#include "core/Collection.h"

#include <array>
#include <string>

// The fields of a catalogue record in the order of its lines in layouts.lst:
// property, record line name.
#define KD_STYLE_FIELDS(X)                            \
    X(Key, "LayoutName")                              \
    X(Description, "Description")                     \
    X(HtmlType, "sHtmlType")                          \
    X(Pathpieces, "sPathPieces")                      \
    X(PathBoard, "sPathBoard")                        \
    X(PathConpanel, "sPathConpanel")                  \
    X(PathSymbols, "sPathSymbols")                    \
    X(PathBGImage, "sPathBGImage")                    \
    X(PathHtml, "sPathHtml")                          \
    X(PathRedirect, "sPathRedirect")                  \
    X(PathCss, "sPathCss")                            \
    X(PathFenImg, "sPathFenImg")                      \
    X(PathMailtoImg, "sPathMailtoImg")                \
    X(PathFlags, "sPathFlags")                        \
    X(PathBGCrossImage, "sPathBGCrossImage")          \
    X(PathBGIframeImage, "sPathBGIframeImage")        \
    X(PathCrossSource, "sPathCrossSource")            \
    X(PathIframeCssSource, "sPathIframeCssSource")    \
    X(PathHelpImg, "sPathHelpImg")                    \
    X(PathHelpUrl, "sPathHelpUrl")                    \
    X(PathIndexCss, "sPathIndexCss")                  \
    X(PathMagazineCss, "sPathMagazineCss")

// One record of the style catalogue: a saved style's name, description, page
// kind and the default local paths that pages of the style start from.
class Style {
public:
    enum Field {
#define KD_INDEX(name, line) k##name,
        KD_STYLE_FIELDS(KD_INDEX)
#undef KD_INDEX
        kFieldCount
    };
    // The record line name of a field ("LayoutName", "sPathPieces", ...).
    static const char* LineName(int field);
    // The field of a record line name (compared exactly); -1 when none.
    static int FindLine(const std::string& name);

    const std::string& Value(int field) const { return fields_.at(field); }
    void SetValue(int field, const std::string& value) { fields_.at(field) = value; }

#define KD_ACCESSORS(name, line) \
    const std::string& name() const { return fields_[k##name]; } \
    void Set##name(const std::string& value) { fields_[k##name] = value; }
    KD_STYLE_FIELDS(KD_ACCESSORS)
#undef KD_ACCESSORS

    // The style's name once more; no line of the file carries it.
    const std::string& LayoutName() const { return layoutName_; }
    void SetLayoutName(const std::string& value) { layoutName_ = value; }
    // True while the style is open as the layout of a project.
    bool InUse() const { return inUse_; }
    void SetInUse(bool inUse) { inUse_ = inUse; }

private:
    std::array<std::string, kFieldCount> fields_;
    std::string layoutName_;
    bool inUse_ = false;
};

// The style catalogue, read from Resource/layouts.lst at start-up.
class Styles : public Collection<Style> {
public:
    using Collection<Style>::Add;
    // Adds a record with this Key under the collection key sKey (none when empty).
    Style& Add(const std::string& Key, const std::string& sKey = std::string());

    // Reads the catalogue file, then clears bAbort whatever the reading left.
    void InitStyles();
    void ReadLayoutList();
};

/*
 * Gives the known CSS properties an identity at compile time. One macro list is expanded twice
 * here, into the enumerators of CssProperty and into their count, so the two cannot drift apart.
 * FindCssProperty leads from the name in a declaration to an enumerator, and CssPropertyInfoOf
 * leads from an enumerator back to its names. font-family stands outside the list, so code that
 * takes names as text has to compare with kFontFamilyName before it relies on a lookup.
 */
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

// The CSS properties that a rule holds as text, one line each: the member
// name and the CSS name that the writer writes and the reader recognises.
// The one other property, font-family, is held as a list of names (see
// CssBlock). Adding a property is one line here.
#define KD_CSS_TEXT_PROPERTIES(X)                        \
    X(Azimuth, "azimuth")                                \
    X(Background, "background")                          \
    X(BackgroundAttachment, "background-attachment")     \
    X(BackgroundColor, "background-color")               \
    X(BackgroundImage, "background-image")               \
    X(BackgroundPosition, "background-position")         \
    X(BackgroundRepeat, "background-repeat")             \
    X(Border, "border")                                  \
    X(BorderBottomWidth, "border-bottom-width")          \
    X(BorderCollapse, "border-collapse")                 \
    X(BorderColor, "border-color")                       \
    X(BorderLeftWidth, "border-left-width")              \
    X(BorderRightWidth, "border-right-width")            \
    X(BorderSpacing, "border-spacing")                   \
    X(BorderStyle, "border-style")                       \
    X(BorderTopWidth, "border-top-width")                \
    X(BorderWidth, "border-width")                       \
    X(Bottom, "bottom")                                  \
    X(CaptionSide, "caption-side")                       \
    X(Clear, "clear")                                    \
    X(Clip, "clip")                                      \
    X(Color, "color")                                    \
    X(Content, "content")                                \
    X(CounterIncrement, "counter-increment")             \
    X(CounterReset, "counter-reset")                     \
    X(Cue, "cue")                                        \
    X(CueAfter, "cue-after")                             \
    X(CueBefore, "cue-before")                           \
    X(Cursor, "cursor")                                  \
    X(Direction, "direction")                            \
    X(Display, "display")                                \
    X(Elevation, "elevation")                            \
    X(EmptyCells, "empty-cells")                         \
    X(Float, "float")                                    \
    X(Font, "font")                                      \
    X(FontSize, "font-size")                             \
    X(FontSizeAdjust, "font-size-adjust")                \
    X(FontStretch, "font-stretch")                       \
    X(FontStyle, "font-style")                           \
    X(FontVariant, "font-variant")                       \
    X(FontWeight, "font-weight")                         \
    X(Height, "height")                                  \
    X(sLeft, "left")                                     \
    X(LetterSpacing, "letter-spacing")                   \
    X(LineHeight, "line-height")                         \
    X(ListStyle, "list-style")                           \
    X(ListStyleImage, "list-style-image")                \
    X(ListStylePosition, "list-style-position")          \
    X(ListStyleType, "list-style-type")                  \
    X(Margin, "margin")                                  \
    X(MarginBottom, "margin-bottom")                     \
    X(MarginLeft, "margin-left")                         \
    X(MarginRight, "margin-right")                       \
    X(MarginTop, "margin-top")                           \
    X(MarkerOffset, "marker-offset")                     \
    X(Marks, "marks")                                    \
    X(MaxHeight, "max-height")                           \
    X(MaxWidth, "max-width")                             \
    X(MinHeight, "min-height")                           \
    X(MinWidth, "min-width")                             \
    X(Orphans, "orphans")                                \
    X(Outline, "outline")                                \
    X(OutlineColor, "outline-color")                     \
    X(OutlineStyle, "outline-style")                     \
    X(OutlineWidth, "outline-width")                     \
    X(Overflow, "overflow")                              \
    X(Padding, "padding")                                \
    X(PaddingBottom, "padding-bottom")                   \
    X(PaddingLeft, "padding-left")                       \
    X(PaddingRight, "padding-right")                     \
    X(PaddingTop, "padding-top")                         \
    X(sPage, "page")                                     \
    X(PageBreakAfter, "page-break-after")                \
    X(PageBreakBefore, "page-break-before")              \
    X(PageBreakInside, "page-break-inside")              \
    X(Pause, "pause")                                    \
    X(PauseAfter, "pause-after")                         \
    X(PauseBefore, "pause-before")                       \
    X(Pitch, "pitch")                                    \
    X(PitchRange, "pitch-range")                         \
    X(PlayDuring, "play-during")                         \
    X(Position, "position")                              \
    X(Quotes, "quotes")                                  \
    X(Richness, "richness")                              \
    X(sRight, "right")                                   \
    X(Size, "size")                                      \
    X(Speak, "speak")                                    \
    X(SpeakHeader, "speak-header")                       \
    X(SpeakNumeral, "speak-numeral")                     \
    X(SpeakPunctuation, "speak-punctuation")             \
    X(SpeechRate, "speech-rate")                         \
    X(Stress, "stress")                                  \
    X(TableLayout, "table-layout")                       \
    X(TextAlign, "text-align")                           \
    X(TextDecoration, "text-decoration")                 \
    X(TextIndent, "text-indent")                         \
    X(TextShadow, "text-shadow")                         \
    X(TextTransform, "text-transform")                   \
    X(Top, "top")                                        \
    X(UnicodeBidi, "unicode-bidi")                       \
    X(VerticalAlign, "vertical-align")                   \
    X(Visibility, "visibility")                          \
    X(VoiceFamily, "voice-family")                       \
    X(Volume, "volume")                                  \
    X(WhiteSpace, "white-space")                         \
    X(Widows, "widows")                                  \
    X(Width, "width")                                    \
    X(WordSpacing, "word-spacing")                       \
    X(ZIndex, "z-index")

// Values run from 0 without gaps in the order of the list: Azimuth is 0, Background 1,
// BackgroundAttachment 2, BackgroundColor 3. The sheet reader casts a value to size_t to pick the
// other declarations that a rule holds for that property, so a value also serves as an index and
// none may be set by hand. A line put in the middle of the list raises the value of each property
// after it, so a number stored outside the program would not keep its meaning.
enum class CssProperty {
// Uses the member name alone and drops the CSS name. The comma after the last enumerator is
// allowed in an enum, so the last line of the list needs no special form. The macro is undefined
// right after use, which keeps this helper out of the files that include the header.
#define KD_CSS_ENUM(member, name) member,
    KD_CSS_TEXT_PROPERTIES(KD_CSS_ENUM)
#undef KD_CSS_ENUM
};

// Each line of the list adds one "+1" to the leading 0, so a list of three lines would give 0 +1
// +1 +1 = 3. The highest enumerator is therefore one less than this count. Being a constant
// expression, it can size the std::array that CssTextProperties returns, and that size follows the
// list without a second edit.
inline constexpr int kCssTextPropertyCount = 0
#define KD_CSS_COUNT(member, name) +1
    KD_CSS_TEXT_PROPERTIES(KD_CSS_COUNT)
#undef KD_CSS_COUNT
    ;

// No enumerator matches this name, and FindCssProperty gives none for it just as for an unknown
// name. A caller must therefore test for it first: the reader's Declares dereferences the lookup
// result straight away, which works for a known name only because font-family has already been
// handled above that line.
inline constexpr const char* kFontFamilyName = "font-family";

// One row of the table: the enumerator with both of its spellings. Neither spelling can be worked
// out from the other by a rule, as the list pairs FontSize with "font-size" but sLeft with "left",
// so a row carries both.
struct CssPropertyInfo {
    CssProperty property;
    const char* member;    // "FontSize"
    const char* cssName;   // "font-size"
};

// The text properties in alphabetical order of their CSS names.
const std::array<CssPropertyInfo, kCssTextPropertyCount>& CssTextProperties();
// Unlike FindCssProperty this has no empty result: it returns a reference, so it has to be given
// an enumerator from the list. A number cast to CssProperty must lie from 0 to
// kCssTextPropertyCount - 1.
const CssPropertyInfo& CssPropertyInfoOf(CssProperty property);
// The text property with this CSS name, letter case ignored; none for
// font-family and for every name the table lacks.
std::optional<CssProperty> FindCssProperty(std::string_view cssName);

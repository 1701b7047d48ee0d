#pragma once

#include <string>

// The template editor's Format and Insert commands that put HTML tags around
// the selection or an element in front of it. The selection stays selected
// inside the new tags (or just behind the element).
struct HtmlWrap {
    const char* command;   // the menu item's object name, with its index where it has one
    const char* sentence;  // the error box's sentence
    std::string front;
    std::string back;
};

// The command of that name; nullptr when there is none.
const HtmlWrap* FindHtmlWrap(const std::string& command);

// The same for an anchor named name: <A NAME="name"> ... </A>.
HtmlWrap AnchorWrap(const std::string& name);

// What a wrap leaves in the text area: the text that replaces the selection
// and the selection afterwards (character offsets).
struct WrapResult {
    std::string text;
    int selStart = 0;
    int selLength = 0;
};

// selection: the selected text; selStart: where it starts; length counts the
// selection's characters (the text area's own unit).
WrapResult Wrap(const HtmlWrap& wrap, const std::string& selection, int selStart, int length);

#pragma once

#include <QString>

// A box's text as it shows it: a word's leading hyphens (a property name
// such as "--accent" or "-webkit-text-size-adjust") held to the rest of the
// word, so that a line never breaks right after them.
QString WithLeadingHyphensHeld(const QString& text);

// The text as it was, without what holds the hyphens (for the clipboard).
QString WithoutHyphenHolds(QString text);

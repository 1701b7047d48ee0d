#pragma once

#include <QString>

class QLineEdit;

// The property a text box carries when it is sized for the widest text it
// takes: a number box's widest accepted value, the longest placement text.
inline constexpr char kWidestText[] = "widestText";
// The widest whole number a setting of the settings file holds.
inline const QString kWidestWholeNumber = QStringLiteral("2147483647");

// Makes the text box at least wide enough to show widest in full.
void FitToWidestText(QLineEdit* box, const QString& widest = kWidestWholeNumber);

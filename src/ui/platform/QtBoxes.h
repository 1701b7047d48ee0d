#pragma once

#include "platform/Platform.h"

#include <QInputDialog>
#include <QMessageBox>

#include <memory>
#include <string>

// The message box as the program shows it: its text as plain text, and at
// least as wide as its title. A text too long for the screen (a converter's
// log) shows in a scrolling pane that wraps its lines, so the box fits.
std::unique_ptr<QMessageBox> MakeMessageBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                                            const std::string& title, int defaultButton, QWidget* owner);
// The button a message box's answer stands for, or its escape answer when closed.
MsgResult MessageBoxAnswer(MsgButtons buttons, int pressed);

// The input box as the program shows it: its prompt as plain text, wrapped to
// a readable width, and the box at least as wide as its title.
std::unique_ptr<QInputDialog> MakeInputBox(const std::string& prompt, const std::string& title,
                                           const std::string& defaultText, QWidget* owner);

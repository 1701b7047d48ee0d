#pragma once

class QMenuBar;

// A menu bar that holds the keys (after Alt alone or F10) shows it: the
// entry they have chosen is drawn as the entry of an open menu is, since the
// program's style draws a bar's chosen entry only while its menu is open.
// A bar left holding the keys with no entry chosen (Escape when no widget
// had the keys before) lets them go.
void ShowWhenHoldingKeys(QMenuBar* bar);

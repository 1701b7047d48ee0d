#pragma once

class QMenuBar;

// A menu bar that holds the keys (after Alt alone or F10) shows it: the
// entry they have chosen is drawn as the entry of an open menu is, since the
// program's style draws a bar's chosen entry only while its menu is open.
// A bar left holding the keys with no entry chosen (Escape when no widget
// had the keys before) lets them go, and so does a bar whose keys went to
// another widget than its own menu (a click in the text). From the first
// bar on, F10 anywhere in the program does what Alt alone does.
void ShowWhenHoldingKeys(QMenuBar* bar);

// The bar lets go of all it held from the keyboard, as Escape on it does:
// the keys, its chosen entry and its open menu. A bar at rest is left so.
void LetGoOfKeys(QMenuBar* bar);

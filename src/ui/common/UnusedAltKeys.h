#pragma once

// Alt and a key that no control, menu or shortcut of the window takes comes
// to the widget with the focus as a plain key press, and a text box would
// type its character. From now on such a key does nothing in any window.
// Called once at start-up.
void IgnoreUnusedAltKeys();

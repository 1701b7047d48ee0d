#pragma once

// Starts the program once the user interface has created its main window:
// checks the application folder, reads the configuration, shows the main
// window, asks for the converter on a first run and reads the style catalogue.
// False when the program must end at once: also when another running copy
// owns the application folder, which a box then says.
bool Main();

// At the end of the exit: the application folder is free for the next start.
void LetGoOfAppFolder();

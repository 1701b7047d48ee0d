#pragma once

// Starts the program once the user interface has created its main window:
// checks the application folder, reads the configuration, shows the main
// window, asks for the converter on a first run and reads the style catalogue.
// False when the program must end at once.
bool Main();

#pragma once

class frmMain;
class ProjectDialogs;

// Connects the windows of the other parts of the program to the main window:
// the project road's dialogs (style list, PGN files, project paths) on top of
// base, and what the stylesheet windows ask of the preview, the menus and the
// help viewer. Called once at start-up.
void LinkWindows(frmMain& main, ProjectDialogs& base);

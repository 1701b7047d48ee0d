#pragma once

// Registers the style library's dialogs as forms the main window's commands
// open: "frmLayouts", "frmNewStyle" and "frmCssCopy". Called once at start-up.
void RegisterStyleLibraryDialogs();

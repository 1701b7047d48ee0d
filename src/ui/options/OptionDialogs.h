#pragma once

// Registers the option dialogs under the form names the main window's menus open.
void RegisterOptionDialogs();

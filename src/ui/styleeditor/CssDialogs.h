#pragma once

// Registers the CSS property dialogs and the colour dialog with the main
// window's dialog registry, by their form names.
void RegisterCssDialogs();

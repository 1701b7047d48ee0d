#pragma once

#include "browser/BrowserView.h"

// Makes a browser view inside parent. The first call loads the browser
// library from the program's folder; while the library cannot be loaded the
// view only says why, so the windows around it still work.
BrowserView* MakeBrowserView(QWidget* parent, const BrowserView::Events& events);

// The library file to load ("" brings back the one beside the program).
void SetBrowserLibraryFile(const QString& file);

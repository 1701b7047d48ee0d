#pragma once

class QFileDialog;

// Keeps the listing of a file dialog (Qt's own, not the desktop's) in view
// with any file name for as long as the dialog lives: every column of the
// detail view inside the view, the sizes, types and dates whole, a column
// width the user set kept, and a name shown shortened whole in its tool tip.
void KeepListingInView(QFileDialog& dialog);

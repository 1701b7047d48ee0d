#pragma once

class QLineEdit;

// The box's whole text is selected when the keys come to it, so that what the
// user types replaces it; what the user has typed by the time the selection
// is made (a busy machine may hand on keys first) is kept.
void SelectWholeTextOnFocus(QLineEdit& box);

#pragma once

#include <string>

// Keeping lActivePage and lal in step with the project windows, and ending
// projects: the roll-back of a creation and the closing of a magazine pair.

// lal := the position of the first style whose CaptionName is caption
// (letter case ignored); unchanged when none is.
void SetActiveLayout(const std::string& caption);
// The position of the first project whose style has this CaptionName; 0 when none.
int SetActivebPage(const std::string& caption);
// Removes the project (and the style) whose creation stopped.
void TerminateWebProject();
// Closes the other window of a magazine pair after one of them was closed.
void UnloadMagPartner();
void UnloadViewer();
void UnloadMag();

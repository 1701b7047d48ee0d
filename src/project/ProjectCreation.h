#pragma once

// Making a new web page project: its style, PGN files, template, output names
// and folders. Afterwards bAbort false means the new project is the last of
// cWebPages at lActivePage and its style the last of cLayouts at lal; bAbort
// true means creation stopped and the caller rolls it back (TerminateWebProject).
void NewWebPage();
// Opens the style the user chooses for the new project, with its stylesheets.
void ReadLayoutList();

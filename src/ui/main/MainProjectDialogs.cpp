/*
 * Passes menu and preview requests on to the main window and the preview functions, and answers
 * the style list and PGN requests by setting bAbort.
 */
#include "main/MainProjectDialogs.h"

#include "core/SharedState.h"
#include "main/frmHtmPreview.h"
#include "main/frmMain.h"

void MainProjectDialogs::ShowStyleList() { bAbort = true; }
void MainProjectDialogs::ShowPgnFiles() { bAbort = true; }
void MainProjectDialogs::HandlePgn() { bAbort = true; }
void MainProjectDialogs::UpdateMenu() { main_.UpdateMenu(); }
void MainProjectDialogs::SetMenuVisible(const std::string& name, bool visible) {
    main_.SetItemVisible(name, visible);
}
// Without the leading :: this method would call itself endlessly.
void MainProjectDialogs::NavigatePreview(const std::string& url) { ::NavigatePreview(url); }
void MainProjectDialogs::ShowPreview() { ::ShowPreview(); }

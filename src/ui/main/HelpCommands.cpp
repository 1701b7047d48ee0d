/*
 * Connects the Help menu's commands to their windows. Both index commands go through OpenIndex,
 * which keeps at most one window of each kind opened this way, while the about box is modal and
 * lives on the stack until it is closed.
 */
#include "main/HelpCommands.h"

#include "core/DialogChannels.h"
#include "core/SharedState.h"
#include "main/frmAbout.h"
#include "main/frmHelp.h"
#include "main/frmMain.h"

#include <QMdiArea>
#include <QMdiSubWindow>

HelpCommands::HelpCommands(frmMain& main) : main_(main) {
    main.OnCommand("mnuHelpKordane", [this] { mnuHelpKordane_Click(); });
    main.OnCommand("mnuHelpVantrel", [this] { mnuHelpVantrel_Click(); });
    main.OnCommand("mnuHelpAbout", [this] { mnuHelpAbout_Click(); });
}

void HelpCommands::OpenIndex(bool program) {
    if (program ? frmHelp::ProgramHelpOpen() : frmHelp::ConverterHelpOpen()) return;
    // The mode has to be in the dialog channels before the window is made, since the constructor
    // is given just the main window.
    SetDialogChannels({.mode = program ? "Kordane" : "Vantrel"});
    auto* help = new frmHelp(main_);
    QMdiSubWindow* sub = main_.MdiArea()->addSubWindow(help, Qt::SubWindow | Qt::WindowTitleHint |
                                                                 Qt::WindowSystemMenuHint |
                                                                 Qt::WindowMinimizeButtonHint |
                                                                 Qt::WindowCloseButtonHint);
    // Closing the subwindow deletes it and the frmHelp inside it, so nobody else may delete
    // either.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->show();
}

void HelpCommands::mnuHelpKordane_Click() { OpenIndex(true); }
void HelpCommands::mnuHelpVantrel_Click() { OpenIndex(false); }

void HelpCommands::mnuHelpAbout_Click() {
    frmAbout about(&main_);
    about.exec();
}

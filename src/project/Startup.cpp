#include "project/Startup.h"

#include "core/Colors.h"
#include "core/Config.h"
#include "core/FileDialogs.h"
#include "core/Files.h"
#include "core/SharedState.h"
#include "platform/FolderLock.h"
#include "platform/Platform.h"
#include "styles/StyleSaving.h"
#include "styles/Styles.h"

#include <memory>
#include <string>

namespace {

const char* const kNewWebPage = "mnuFileNewWebPage";

void ShowReinstallBox(const std::string& appPath) {
    std::string text = std::string("You have installed Kordane to a folder where there is a ") +
                       "space in the path." + "\r\n" + appPath + "\r\n" +
                       "This means that Vantrel cannot locate the ini files written by " +
                       "Kordane. Please read the documentation about installing Kordane and " +
                       "then reinstall the program. The bad folder is probably suggested as default " +
                       "by Windows, when you run Setup, and then you must browse for another location, " +
                       "where there is no space in the path." + "\r\n" + "Thank you.";
    platform().MsgBox(text, MsgButtons::OK, MsgIcon::Critical, "Please Reinstall");
}

// The tool-window placement of a first run, in twips.
void SetFirstRunPlacement() {
    bCssBarVisible = true;
    CssBarPositionX = 9255;
    CssBarPositionY = 1935;
    CssBarHeight = 1800;
    CssBarWidth = 4335;
    bHtmPreviewVisible = false;
    iHtmPreviewPosX = 60;
    iHtmPreviewPosY = 60;
    iHtmPreviewWidth = 15480;
    iHtmPreviewHeight = 11220;
    iHelpPosX = 3030;
    iHelpPosY = 1590;
    iHelpWidth = 11715;
    iHelpHeight = 6720;
}

void WelcomeAndAskForConverter(const std::string& appPath) {
    platform().MsgBox(std::string("Welcome to Kordane. You will now be asked for the location of the Vantrel ") +
                          "program. When that has been taken care of you can create a new webpage by " +
                          "selecting \"File - New Webpage\"" + ". You will also have to select a style. Beware " +
                          "that you'll need to check and probably change paths to board image, piece images etc. " +
                          "according to your setup.",
                      MsgButtons::OK, MsgIcon::None, "Welcome to Kordane");
    std::string chosen;
    ShowOpenFileDialog(kConverterDialogTitle, "EXE", chosen, appPath, "single");
    // A file that cannot be run counts as no answer, and is not kept.
    if (IsExecutableFile(chosen)) {
        sPathVantrel = chosen;
        platform().SetCommandEnabled(kNewWebPage, true);
        SetFirstRunPlacement();
    } else {
        platform().MsgBox("Kordane must know the path to Vantrel.", MsgButtons::OK, MsgIcon::Critical,
                          "Mandatory");
        platform().SetCommandEnabled(kNewWebPage, false);
    }
}

// Held from start-up until the program ends, so that a second copy started
// on the same application folder cannot put back or take the first one's backups.
FolderLock& AppFolderLock() {
    static FolderLock lock;
    return lock;
}

}  // namespace

bool Main() {
    std::string appPath = platform().AppPath();
    if (appPath.find(' ') != std::string::npos) {
        ShowReinstallBox(appPath);
        return false;
    }
    // Before any file is touched. A folder that cannot be locked at all (one
    // the user may not read, without a lock file the user may open) is no
    // reason to refuse the start.
    if (AppFolderLock().Take(appPath) == FolderLock::Claim::HeldByAnother) {
        platform().MsgBox("Kordane is already running on this application folder (" + appPath +
                              "). Close it first.",
                          MsgButtons::OK, MsgIcon::Exclamation, "Already Running");
        return false;
    }
    bool windowShown = false;
    try {
        std::string cfg = CfgPath();
        bool firstRun = !FileCheck(cfg);
        bool converterGiven = firstRun || ReadCfg(cfg);
        InitColorNames();
        platform().ShowMainWindow();
        windowShown = true;
        if (firstRun)
            WelcomeAndAskForConverter(appPath);
        else if (!converterGiven)
            platform().SetCommandEnabled(kNewWebPage, false);
        // The CSS text window's switch stands as the last run left it (shown
        // at a first start) until the user turns it in this run: exit stores
        // what the user saw, not only a choice made in this run.
        bCssBarWanted = bCssBarVisible;
        cStyles = std::make_shared<Styles>();
        cStyles->InitStyles();
        // A run that ended without closing its projects left unsaved changes
        // in the style library; the styles go back to what was last saved.
        PutBackLeftoverStyleBackups(*cStyles);
    } catch (const std::exception& e) {
        platform().MsgBox(std::string(e.what()) + "\r\nError initialising Kordane", MsgButtons::OK,
                          MsgIcon::Critical, "Error");
        return windowShown;
    }
    return true;
}

void LetGoOfAppFolder() { AppFolderLock().Release(); }

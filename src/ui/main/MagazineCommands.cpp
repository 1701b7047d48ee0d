/*
 * Handles the commands of the magazine and viewer menus by asking for a value and writing it to
 * the settings of the active style. The constructor ties menu item names to handlers, and each
 * handler fetches ActiveStyle() anew when it runs, so a change goes to the style active at that
 * moment. Values travel to and from the dialogs through shared channels: they are filled before a
 * dialog opens, its answer is read after it returns, and then they are cleared. Numbers are
 * checked before they are stored, and a refused answer leaves the old setting as it was.
 */
#include "main/MagazineCommands.h"

#include "core/DialogChannels.h"
#include "core/FileDialogs.h"
#include "core/KdError.h"
#include "core/SharedState.h"
#include "main/ActiveMenuProject.h"
#include "project/ProjectRoad.h"
#include "main/MainDialogs.h"
#include "common/NumberAnswers.h"
#include "main/frmMain.h"
#include "styles/Layouts.h"


namespace {

// Gives both size questions one text, with word put in as "height" or "width". The range named
// here has to match the check in ViewerSize, which accepts 0 to 1024.
std::string ViewerSizePrompt(const std::string& word) {
    return "Allows you to set the " + word +
           " in pixels that the game viewer page will use upon opening in its new window. If no value "
           "is provided, then the program will determine a best-fit estimate for the new viewer window. "
           "This value can then be adjusted based upon how the actual window appears when opened.\r\n"
           "Legal values 0-1024. Default 700.";
}

}  // namespace

// The handlers hold this object's address, so it must stay alive and in place for as long as main
// can run its commands.
MagazineCommands::MagazineCommands(frmMain& main) : main_(main) {
    // AskInput opens its dialog through this public hook, so a caller can put another function in
    // its place after construction.
    showInputDialog = [] { ShowMainDialog("frmInput", nullptr); };
    main.OnCommand("mnuMagazineDiagramsWriteNumbers", [this] { mnuMagazineDiagramsWriteNumbers_Click(); });
    main.OnCommand("mnuMagazineDiagramsFirstNumber", [this] { mnuMagazineDiagramsFirstNumber_Click(); });
    main.OnCommand("mnuMagazineDiagramsNumbertext", [this] { mnuMagazineDiagramsNumbertext_Click(); });
    main.OnCommand("mnuMagazineWriteGamelinks", [this] { mnuMagazineWriteGamelinks_Click(); });
    main.OnCommand("mnuViewerHeight", [this] { mnuViewerHeight_Click(); });
    main.OnCommand("mnuViewerWidth", [this] { mnuViewerWidth_Click(); });
    main.OnCommand("mnuViewerHelpTooltip", [this] { mnuViewerHelpTooltip_Click(); });
    main.OnCommand("mnuViewerEmailAddress", [this] { mnuViewerEmailAddress_Click(); });
    main.OnCommand("mnuViewerEmailMailtoText", [this] { mnuViewerEmailMailtoText_Click(); });
    main.OnCommand("mnuViewerHelpFile", [this] { mnuViewerHelpFile_Click(); });
    main.OnCommand("mnuMagazineGamelinkInfo", [] { ShowMainDialog("frmGamelinkInfo", nullptr); });
    main.OnCommand("mnuMagazineIndexNamepattern", [this] { mnuMagazineIndexNamepattern_Click(); });
    main.OnCommand("mnuViewerMoverecorderColor", [this] { mnuViewerMoverecorderColor_Click(); });
    // Ties a menu item to the mode text its dialog gets and to the procedure name given with a
    // failure.
    struct Picker {
        const char* item;
        const char* mode;
        const char* sentence;
    };
    static const Picker pickers[] = {
        {"mnuViewerFenImg", "Select FEN Image", "Procedure mnuLayoutFenImg"},
        {"mnuViewerHelpImage", "Select Viewer Help Image", "Procedure mnuLayoutHelpImage_Click"},
        {"mnuViewerEmailImage", "Select Mailto Image", "Procedure mnuLayoutEmailImage_Click"}};
    for (const Picker& picker : pickers) {
        // Each handler keeps its own copy of the table entry. The pointers in it stay valid
        // because they point at string literals.
        main.OnCommand(picker.item, [picker] {
            try {
                // The three items open the same form, so the mode has to be set before the dialog
                // is shown to tell one image from another.
                SetDialogChannels({.mode = picker.mode});
                ShowMainDialog("frmBoardConpanel", nullptr);
                ClearDialogChannels();
            } catch (const std::exception& e) {
                ReportError(e.what(), picker.sentence);
            }
        });
    }
}

void MagazineCommands::mnuMagazineIndexNamepattern_Click() {
    SetDialogChannels({});
    ShowMainDialog("frmNamePattern", nullptr);
    // The result is read before the channels are cleared, and an empty one keeps the stored
    // pattern.
    if (!sDialogResult.empty()) ActiveStyle().Ini2().SetIndexNamePattern(sDialogResult);
    ClearDialogChannels();
}

void MagazineCommands::mnuViewerMoverecorderColor_Click() {
    try {
        Ini3& ini3 = ActiveStyle().Ini3();
        // The present colour goes along with the mode, and the answer comes back in sColor.
        SetDialogChannels({.mode = "Select Move-recorder Colour", .color = ini3.MoveRecorderColor()});
        ShowMainDialog("frmColor", nullptr);
        if (!sColor.empty()) ini3.SetMoveRecorderColor(sColor);
        ClearDialogChannels();
    } catch (const std::exception& e) {
        // A throw skips the clearing above, so it is done here too; otherwise the mode and colour
        // of this dialog would still be set for the next one.
        ClearDialogChannels();
        ReportError(e.what(), "Procedure mnuViewerMoverecorderColor.");
    }
}

// Changes the menu only: the mark, and the two items that make sense only with numbering on.
// Callers store the diagram number themselves. MenuRules::SetMagazineMenus sets the same three
// items from DiagramNo() >= 1, so the two must agree.
void MagazineCommands::SetNumbering(bool on) {
    main_.SetItemChecked("mnuMagazineDiagramsWriteNumbers", on);
    main_.SetItemEnabled("mnuMagazineDiagramsFirstNumber", on);
    main_.SetItemEnabled("mnuMagazineDiagramsNumbertext", on);
}

// The check mark is taken as the present state and turned over. A stored number of 0 means no
// numbering, so switching off loses the earlier number: with 25 stored, off writes 0 and the next
// on writes 1.
void MagazineCommands::mnuMagazineDiagramsWriteNumbers_Click() {
    Ini1& ini1 = ActiveStyle().Ini1();
    if (main_.ItemChecked("mnuMagazineDiagramsWriteNumbers")) {
        SetNumbering(false);
        ini1.SetDiagramNo(0);
    } else {
        SetNumbering(true);
        // A number that is already set is kept; just 0 is replaced, since it would read as off at
        // the next menu update.
        if (ini1.DiagramNo() == 0) ini1.SetDiagramNo(1);
    }
}

// Tests the answer in steps: empty changes nothing, text that is no number gets a box, zero or
// less switches numbering off, and more than 10000 is refused. So 12 is stored, 0 ends the
// numbering, and 10001 leaves the old number in place.
void MagazineCommands::mnuMagazineDiagramsFirstNumber_Click() {
    try {
        Ini1& ini1 = ActiveStyle().Ini1();
        std::string answer = platform().InputBox(
            "Insert the number (1 to 10000) of the first diagram in the magazine. For each subsequent "
            "diagram, the number is increased by one. If you set the value to zero, there will be no numbering.",
            "Number Of First Diagram", std::to_string(ini1.DiagramNo()));
        if (answer.empty()) return;
        // The result may hold no number, so it must be tested before it is dereferenced.
        auto number = WholeNumber(answer);
        if (!number) {
            platform().MsgBox("It must be a number", MsgButtons::OK, MsgIcon::Information, "Not a number");
            return;
        }
        // The setting and the menu have to change together here, or the menu would still offer the
        // number items while 0 is stored.
        if (*number <= 0) {
            ini1.SetDiagramNo(0);
            SetNumbering(false);
            platform().MsgBox("Numbering of magazine diagrams has been switched off", MsgButtons::OK,
                              MsgIcon::None, "No Numbering");
            return;
        }
        if (*number > 10000) {
            platform().MsgBox("Values > 10000 are not valid.", MsgButtons::OK, MsgIcon::Information,
                              "Value Ignored");
            return;
        }
        // Only 1 to 10000 gets this far, so the narrowing to int loses nothing.
        ini1.SetDiagramNo(int(*number));
    } catch (const std::exception& e) {
        platform().MsgBox(e.what(), MsgButtons::OK, MsgIcon::Critical, "Error");
    }
}

void MagazineCommands::mnuMagazineDiagramsNumbertext_Click() {
    try {
        Ini3& ini3 = ActiveStyle().Ini3();
        std::string answer = platform().InputBox(
            "Write a string of text that you wish to appear before the diagram number in a magazine."
            "If for instance you write \"No.\", the diagram will be captioned \"No. 1\" (if it has number 1).",
            "Text Before Diagram Number", ini3.Diagnotext());
        // An empty answer leaves the stored text alone.
        if (!answer.empty()) ini3.SetDiagnotext(answer);
    } catch (const std::exception& e) {
        platform().MsgBox(e.what(), MsgButtons::OK, MsgIcon::Critical, "Error");
    }
}

// Turns the check mark over and stores the matching "on" or "off". The setting is written first,
// so if that throws, the mark still shows the old state. MenuRules later sets the mark again from
// the stored value.
void MagazineCommands::mnuMagazineWriteGamelinks_Click() {
    bool wasChecked = main_.ItemChecked("mnuMagazineWriteGamelinks");
    ActiveStyle().Ini2().SetWriteMagLinks(wasChecked ? "off" : "on");
    main_.SetItemChecked("mnuMagazineWriteGamelinks", !wasChecked);
}

// Sends caption, prompt and present value out through the channels and brings the reply back in
// answer. An empty reply still returns true, so the text commands that use this store an empty
// text, while a cancelled dialog leaves their setting untouched.
bool MagazineCommands::AskInput(const std::string& caption, const std::string& prompt,
                                const std::string& value, std::string& answer) {
    SetDialogChannels({.text = caption, .prompt = prompt, .defaultText = value});
    // Calling an empty std::function would throw, hence the test.
    if (showInputDialog) showInputDialog();
    // The reply has to be copied before the channels are cleared, because it arrives in one of
    // them.
    answer = sInputText;
    ClearDialogChannels();
    return answer != "Cancel";
}

// Serves both size commands; height chooses the caption, the setting that is read and written, and
// the procedure name in an error report.
void MagazineCommands::ViewerSize(bool height) {
    const std::string word = height ? "height" : "width";
    try {
        Ini1& ini1 = ActiveStyle().Ini1();
        std::string answer;
        if (!AskInput(height ? "Viewer Height" : "Viewer Width", ViewerSizePrompt(word),
                      std::to_string(height ? ini1.ViewerHeight() : ini1.ViewerWidth()), answer))
            return;
        auto number = WholeNumber(answer);
        if (!number) {
            platform().MsgBox("The " + word + " must be a number (0 - 1024)", MsgButtons::OK,
                              MsgIcon::Information, "Not A Number");
            return;
        }
        // Both ends are allowed: 0 and 1024 are stored, 1025 is refused and the old size stays.
        if (*number < 0 || *number > 1024) {
            platform().MsgBox("Value must be in the range 0 - 1024", MsgButtons::OK, MsgIcon::Information,
                              "Not A Legal Value");
            return;
        }
        if (height)
            ini1.SetViewerHeight(int(*number));
        else
            ini1.SetViewerWidth(int(*number));
    } catch (const std::exception& e) {
        // AskInput clears the channels only when its dialog returns normally, so a throw from the
        // dialog leaves that to this handler.
        ClearDialogChannels();
        ReportError(e.what(), height ? "Procedure mnuViewerHeight_Click" : "Procedure mnuViewerWidth_Click");
    }
}

void MagazineCommands::mnuViewerHeight_Click() { ViewerSize(true); }
void MagazineCommands::mnuViewerWidth_Click() { ViewerSize(false); }

// The stored tooltip is offered as the default, so accepting it unchanged writes the same text
// back.
void MagazineCommands::mnuViewerHelpTooltip_Click() {
    Ini3& ini3 = ActiveStyle().Ini3();
    std::string answer;
    if (AskInput("Tooltip For Help Image",
                 "Write the text you want to show, when the mouse hovers over the help image."
                 "Clicking the help image will open a help page (made by you) for the game viewer.",
                 ini3.HelpToolTip(), answer))
        ini3.SetHelpToolTip(answer);
}

// The address is stored as typed, without a check of its form.
void MagazineCommands::mnuViewerEmailAddress_Click() {
    try {
        Ini3& ini3 = ActiveStyle().Ini3();
        std::string answer;
        if (AskInput("Email Address", "Write the email address that can be contacted from the gameviewer window.",
                     ini3.MailToAddress(), answer))
            ini3.SetMailToAddress(answer);
    } catch (const std::exception& e) {
        platform().MsgBox(e.what(), MsgButtons::OK, MsgIcon::Critical, "Error");
    }
}

// The answer may hold HTML, as the example in the prompt does, and is passed on without any
// escaping.
void MagazineCommands::mnuViewerEmailMailtoText_Click() {
    try {
        Ini3& ini3 = ActiveStyle().Ini3();
        std::string answer;
        if (AskInput("Mailto Text",
                     "The mailtotext command allows you to set the text to be used with the new magazine game "
                     "viewer's new email option. For example:\r\n\r\n<I>Editor</I>\r\n\r\nwhich will put "
                     "\"Editor\" in italics next to the mailto image.",
                     ini3.MailToText(), answer))
            ini3.SetMailToText(answer);
    } catch (const std::exception& e) {
        platform().MsgBox(e.what(), MsgButtons::OK, MsgIcon::Critical, "Error");
    }
}

void MagazineCommands::mnuViewerHelpFile_Click() {
    try {
        Layout& layout = ActiveStyle();
        // Starts empty, so a dialog that puts nothing into it is recognised below as no choice.
        std::string chosen;
        ShowOpenFileDialog("Select HTML Template File", "htm", chosen, layout.PathHtml(), "single");
        if (chosen.empty()) {
            platform().MsgBox("No Html file selected.", MsgButtons::OK, MsgIcon::None, "No help file selected");
            return;
        }
        // Choosing the file already in use writes nothing.
        if (chosen != layout.PathHelpUrl()) layout.SetPathHelpUrl(chosen);
    } catch (const std::exception& e) {
        platform().MsgBox(std::string(e.what()) + "\r\nProcedure mnuLayoutHelpFile", MsgButtons::OK,
                          MsgIcon::None, "Kordane");
    }
}

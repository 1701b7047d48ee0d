#pragma once

#include <string>

// The steps of File > New Webpage that reach the model and the windows.
class NewPageSteps {
public:
    virtual ~NewPageSteps() = default;
    // Makes a new project and layout the active ones; bAbort on cancel or failure.
    virtual void NewWebPage() = 0;
    // Removes the project being made; clears bAbort and the creation flags.
    virtual void TerminateWebProject() = 0;
    // The project paths dialog for the active project, modal; may set bAbort.
    virtual void ShowPathsDialog() = 0;
    // Opens the active project's stylesheet window unless it has one, with the
    // preview and CSS text windows as wanted.
    virtual void OpenStylesheetWindow() = 0;
    virtual void ProcessEvents() = 0;
    // The active layout's page kind.
    virtual std::string ActiveKind() = 0;
    // Gives the active (viewer) project its I-frame stylesheet, as Styles >
    // Use I-frame Stylesheet switches it on.
    virtual void SwitchOnIframeCss() = 0;
    // Makes the project before the active one (the magazine) active again.
    virtual void StepBackToMagazine() = 0;
    // Opens a template editor for the active (magazine) project.
    virtual void OpenTemplateEditor() = 0;
};

// File > New Webpage: creates a project, and for a magazine its game viewer
// and template editor, then tells the user what to do next. Any cancel ends
// it through TerminateWebProject.
class NewPageSequence {
public:
    explicit NewPageSequence(NewPageSteps& steps) : s_(steps) {}
    void Run();

private:
    bool Aborted();
    void Steps();
    NewPageSteps& s_;
};

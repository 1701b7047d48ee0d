#pragma once

#include <string>
#include <vector>

class Layout;
class WebPage;

// What the project paths dialog shows when it opens.
struct ProjectPathsContents {
    std::vector<std::string> pgnFiles;       // empty: the list and its label are hidden
    std::vector<std::string> htmlUpload;
    std::string htmlUploadLabel;
    std::vector<std::string> cssUpload;
    std::string pathHtml;
    std::string pathCss;
    std::string jsUpload;
    bool htmlFolderEditable = true;          // a game viewer writes into its magazine's folder
};

// What the project paths dialog checks and sets for the active project: the
// HTML and CSS folders, the URL settings that depend on the HTML folder, the
// PGN files copied out of a folder with a blank, and the references to
// files that cannot be found.
class ProjectPathsLogic {
public:
    // Fills the dialog's contents from the active project and its style.
    // A failure is shown and the contents hold what was filled so far.
    ProjectPathsContents Load();

    // OK with the two folder boxes; an empty CSS box takes the HTML folder.
    // True when the dialog is to close; the steps done before a refusal stay done.
    bool Ok(const std::string& pathHtml, std::string& pathCss);
    // True when the dialog is to close; while a project is being created the
    // user is asked first, and Yes ends the project.
    bool Cancel();
    // Called whenever the dialog closes. An existing project cannot be ended
    // from here, so a refusal's stop mark is not kept for the next command.
    void Closed();

    // The name of the separate JavaScript file of a page named htmlName.
    static std::string JsFileName(const std::string& htmlName);

private:
    void CopySources(WebPage& page, const std::string& htmlDir);
    void CheckReferences(Layout& layout, const std::string& folder);
    void SetUrls(Layout& layout, const std::string& html, const std::string& css, bool viewer);
    void ReportMissingPaths(Layout& layout);

    std::string shownHtml_;
};

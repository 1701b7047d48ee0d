#pragma once

#include <string>

// The HTML template of a magazine project: where it lies, the backup copy
// taken when it was chosen, the text on its way to the template editor, and
// whether the editor's text is changed or saved. Every project has one; only
// magazine projects fill it.
class Magazine {
public:
    Magazine() = default;
    // Closes the template editor of this template (when the current page is
    // a magazine and no project is being created).
    ~Magazine();
    Magazine(const Magazine&) = delete;
    Magazine& operator=(const Magazine&) = delete;

    const std::string& HtmlTemplate() const { return htmlTemplate_; }
    void SetHtmlTemplate(const std::string& v) { htmlTemplate_ = v; }
    const std::string& HtmlTemplateName() const { return htmlTemplateName_; }
    void SetHtmlTemplateName(const std::string& v) { htmlTemplateName_ = v; }
    // The backup copy in the Backup folder, named so that no other open
    // project's backup has the same path.
    const std::string& OrigBackup() const { return origBackup_; }
    void SetOrigBackup(const std::string& v) { origBackup_ = v; }
    bool OrigChanged() const { return origChanged_; }
    void SetOrigChanged(bool v) { origChanged_ = v; }
    bool HtmChanged() const { return htmChanged_; }
    // True also clears HtmSaved and marks the active project changed.
    void SetHtmChanged(bool v);
    bool HtmSaved() const { return htmSaved_; }
    // True also clears HtmChanged.
    void SetHtmSaved(bool v);
    const std::string& OrigText() const { return origText_; }
    void SetOrigText(const std::string& v) { origText_ = v; }
    const std::string& Key() const { return key_; }
    void SetKey(const std::string& v) { key_ = v; }

    // Lets the user choose the template for the active project, reads it and
    // backs it up; sets bAbort when none was chosen or it could not be read.
    void MakeNewMag();
    // Copies the backup over the template and reads it into OrigText; false
    // (OrigText unchanged) when that failed.
    bool RestoreOriginal();

private:
    std::string htmlTemplate_, htmlTemplateName_, origBackup_, origText_, key_;
    bool origChanged_ = false;
    bool htmChanged_ = false;
    bool htmSaved_ = false;
};

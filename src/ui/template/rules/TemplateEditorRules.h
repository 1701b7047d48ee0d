#pragma once

#include <functional>
#include <string>

class Magazine;
class WebPage;

// What the template editor window does with its magazine project, apart from
// the text itself: which project it belongs to, the changed and saved marks,
// the restore of the original template and the question before unsaved text
// is dropped.
class TemplateEditorRules {
public:
    explicit TemplateEditorRules(std::string tag) : tag_(std::move(tag)) {}

    const std::string& Tag() const { return tag_; }

    // The editor's own project (by its tag); the active one when none matches.
    WebPage& Page() const;
    Magazine& OwnMagazine() const;

    // Load: the caption, and the template text handed over in bytes; the
    // magazine's OrigText is emptied, the text lives in the editor from now on.
    std::string Load(std::string& bytes);
    // Activation: lal and lActivePage move to the editor's project; false
    // (both unchanged) when no open project has its key.
    bool Activate();

    // The user changed the text: the magazine and its project are changed.
    void TextChanged();
    // After a save: a written template is saved; a failed one stays changed.
    void Saved(bool written);
    // Copies the backup over the template; on success bytes receives its
    // text and OrigText is emptied again. False (after the magazine's box)
    // leaves bytes as they were.
    bool Restore(std::string& bytes);

    // Before unsaved text would be dropped: "Save changes to <template>?".
    // Yes runs save (false when that failed); No drops the text; Cancel gives false.
    bool QuerySave(const std::function<bool()>& save);

    // The Find command's channels around the input dialog.
    void FindBegin();
    void FindEnd();

private:
    std::string tag_;
    std::string search_;   // the text searched last in this window
};

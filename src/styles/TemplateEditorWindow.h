#pragma once

#include "platform/Platform.h"

#include <string>

// A magazine's template editor window as the model sees it: it belongs to
// the project whose key is its tag and can be asked about unsaved text.
class TemplateEditorWindow : public AppWindow {
public:
    // The key of the magazine project the editor belongs to.
    virtual std::string Tag() const = 0;
    // Asks whether to save unsaved text (Yes saves, No drops it); false when
    // the user cancelled, and the window must stay open.
    virtual bool QuerySave() = 0;
};

// The open template editor of the project with this key (exact), or nullptr.
TemplateEditorWindow* FindTemplateEditor(const std::string& key);
// Asks every open template editor (or only that of key, when given) about
// its unsaved text; false as soon as the user cancels.
bool QuerySaveTemplates(const std::string& key = std::string());

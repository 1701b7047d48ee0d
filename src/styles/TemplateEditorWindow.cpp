/*
 * Both functions walk the platform's open windows and use dynamic_cast to pass over those that are
 * not template editors.
 */
#include "styles/TemplateEditorWindow.h"

TemplateEditorWindow* FindTemplateEditor(const std::string& key) {
    for (AppWindow* window : platform().OpenWindows()) {
        auto* editor = dynamic_cast<TemplateEditorWindow*>(window);
        if (editor && editor->Tag() == key) return editor;
    }
    return nullptr;
}

bool QuerySaveTemplates(const std::string& key) {
    for (AppWindow* window : platform().OpenWindows()) {
        auto* editor = dynamic_cast<TemplateEditorWindow*>(window);
        if (!editor || (!key.empty() && editor->Tag() != key)) continue;
        // Editors asked before a cancel keep their outcome: text already saved or dropped stays
        // so.
        if (!editor->QuerySave()) return false;
    }
    return true;
}

#pragma once

#include "PgnEditorFixture.h"

#include "pgneditor/frmPgnEdit.h"

#include <string>

// The main window with one project whose file is the text, open in the PGN
// editor, on the project set-up of the editor tests.
class BenchEditor : public PgnEditorTest {
public:
    explicit BenchEditor(const std::string& text) {
        SetUp();
        RegisterPgnEditor();
        page = &AddProject("normal", {{"large.pgn", text}});
        editor = new frmPgnEdit;
        editor->Open(window.MdiArea());
        Settle();
    }
    ~BenchEditor() override { TearDown(); }
    void TestBody() override {}
    // A path in the test folder for a file of the benchmark's own.
    std::string PathFor(const std::string& name) const { return folder / name; }

    WebPage* page = nullptr;
    frmPgnEdit* editor = nullptr;
};

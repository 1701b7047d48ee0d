#pragma once

#include "PgnEditorFixture.h"

#include "common/PgnTextServices.h"
#include "pgneditor/frmPgnEdit.h"
#include "styleeditor/rules/ProjectWindowClose.h"

#include <QPointer>

#include <string>

#include <fcntl.h>
#include <unistd.h>

// The main window with a project whose file is the text, open in the PGN
// editor, on the project set-up of the editor tests.
class BenchEditor : public PgnEditorTest {
public:
    explicit BenchEditor(const std::string& text) : BenchEditor() { Open(text); }
    // The main window without a project.
    BenchEditor() {
        SetUp();
        RegisterPgnEditor();
    }
    ~BenchEditor() override { TearDown(); }
    void TestBody() override {}
    // A path in the test folder for a file of the benchmark's own.
    std::string PathFor(const std::string& name) const { return folder / name; }

    // A project whose file is the text, opened anew in the editor.
    void Open(const std::string& text) {
        page = &AddProject("normal", {{"large.pgn", text}});
        // A file the user opens has long been on the disk.
        const int fd = ::open(page->PgnFiles()->Item(1).FilePath().c_str(), O_RDONLY);
        ::fsync(fd);
        ::close(fd);
        editor = new frmPgnEdit;
        editor->Open(window.MdiArea());
        Settle();
    }
    // Closes the project as its stylesheet window does, the editor with it,
    // and lets the windows go.
    void Close() {
        QPointer<frmPgnEdit> gone = editor;
        ProjectWindowClose closing;
        closing.unloadPgnEditor = pgnTextServices().unloadPgnEditor;
        p.ExpectBox(MsgResult::No, "Process And Save ?");
        cLayouts->Item(lal).SetChanged(false);   // the set-up's settings are no change of the user's
        closing.Run(cLayouts->Item(lal).CaptionName());
        for (int i = 0; gone && i < 1000; ++i) {
            QApplication::processEvents();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        Settle();
        page = nullptr;
        editor = nullptr;
    }

    WebPage* page = nullptr;
    frmPgnEdit* editor = nullptr;
};

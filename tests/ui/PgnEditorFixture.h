#pragma once

#include "ScriptedPlatform.h"
#include "TestAppFolder.h"
#include "core/SharedState.h"
#include "main/frmMain.h"
#include "project/PgnFiles.h"
#include "project/WebPages.h"
#include "styles/Layouts.h"

#include <QApplication>
#include <QMdiArea>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The main window with open projects, each with its style and its PGN
// sources written into a temporary folder.
class PgnEditorTest : public ::testing::Test {
protected:
    using Source = std::pair<std::string, std::string>;   // file name, bytes

    void SetUp() override {
        ResetSharedState();
        p.appPath = app.Path();
        window.endProgram = [] {};
        cLayouts = std::make_shared<Layouts>();
        cWebPages = std::make_shared<WebPages>();
        window.show();
        window.activateWindow();
        Settle();
    }
    void TearDown() override {
        bAppClosing = true;   // lets the windows close without questions
        window.MdiArea()->closeAllSubWindows();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->inherits("frmPlayers")) w->close();
        Settle();
        ResetSharedState();
    }

    // A project of the page kind with these sources; it becomes the active one
    // with its first source active.
    WebPage& AddProject(const std::string& kind, const std::vector<Source>& sources) {
        const int n = cLayouts->Count() + 1;
        const std::string key = "WebPage " + std::to_string(n);
        Layout& layout = cLayouts->Collection<Layout>::Add(std::make_unique<Layout>(), "style" + std::to_string(n));
        layout.SetKey("style" + std::to_string(n));
        WebPage& page = cWebPages->Add(key, key);
        page.SetLayout(&layout);
        lal = lActivePage = n;   // a settings change marks the current style and project
        layout.Ini2().SetHtmlType(kind);
        auto files = std::make_unique<PgnFiles>();
        for (const Source& s : sources) {
            const std::string path = folder / (std::to_string(n) + "/" + s.first);
            std::filesystem::create_directories(folder / std::to_string(n));
            WriteBytes(path, s.second);
            Pgn& pgn = files->Add(s.first, path);
            pgn.SetFilePath(path);
        }
        page.SetPgnFiles(std::move(files));
        lActivePgn = 1;
        return page;
    }

    static Pgn& SourceOf(WebPage& page, int n) { return page.PgnFiles()->Item(n); }

    // Lets the window activation that runs after the current code happen.
    static void Settle() {
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }

    // Runs act on the next modal dialog once it shows.
    static void WhenModal(std::function<void(QWidget*)> act) {
        // A user types once the dialog has the focus; on a busy machine the
        // dialog can be shown a while before it is activated.
        auto* timer = new QTimer;
        QObject::connect(timer, &QTimer::timeout, [timer, act, ticks = 0]() mutable {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal) return;
            QWidget* focus = QApplication::focusWidget();
            if (++ticks < 200 && !(focus && (focus == modal || modal->isAncestorOf(focus)))) return;
            timer->stop();
            timer->deleteLater();
            act(modal);
        });
        timer->start(5);
    }

    TestAppFolder app{true};
    TempDir folder;
    ScriptedPlatform p;
    frmMain window;
};

// Two games between three players, with LF line ends.
inline std::string ThreePlayerGames() {
    return "[Event \"Club\"]\n[White \"Carlsen\"]\n[Black \"Anand\"]\n[Result \"1-0\"]\n\n1. e4 e5 1-0\n\n"
           "[Event \"Open\"]\n[White \"Anand\"]\n[Black \"Caruana\"]\n[Result \"0-1\"]\n\n1. d4 d5 0-1\n\n";
}

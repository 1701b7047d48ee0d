#pragma once

#include "ScriptedPlatform.h"
#include "TestAppFolder.h"
#include "TestProjects.h"
#include "common/PlainTextArea.h"
#include "core/SharedState.h"
#include "main/MainDialogs.h"
#include "main/frmMain.h"
#include "project/WebPages.h"
#include "styles/Layouts.h"
#include "styles/Magazine.h"
#include "template/frmHtmText.h"
#include "ui/project/ProjectSourceDialogs.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

// The main window with magazine projects, each with its template file, the
// backup taken when it was chosen, and a template editor opened as New
// Webpage opens it.
class TemplateEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSharedState();
        p.appPath = app.Path();
        window.endProgram = [] {};
        cLayouts = std::make_shared<Layouts>();
        cWebPages = std::make_shared<WebPages>();
        RegisterTemplateEditor();
        RegisterGameSelector();
        window.show();
        window.activateWindow();
        QApplication::processEvents();
    }
    void TearDown() override {
        bAppClosing = true;   // lets the editors close
        p.windows.clear();
        window.MdiArea()->closeAllSubWindows();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        ResetSharedState();
    }

    // A magazine project with its template holding bytes; becomes active.
    WebPage& AddMagazine(const std::string& templateName, const std::string& bytes) {
        WebPage& page = AddTestProject("magazine", "mag");
        const int n = lActivePage;
        const std::string key = page.Key();
        const std::string path = folder / (std::to_string(n) + "-" + templateName);
        WriteBytes(path, bytes);
        WriteBytes(path + ".bak", bytes);
        Magazine& mag = page.Magazine();
        mag.SetHtmlTemplate(path);
        mag.SetHtmlTemplateName(templateName);
        mag.SetOrigBackup(path + ".bak");
        mag.SetOrigText(bytes);
        mag.SetKey(key);
        return page;
    }

    // Opens the editor of the active project as New Webpage does.
    frmHtmText& OpenEditor() {
        EXPECT_TRUE(ShowMainDialog("frmHtmText", &window));
        auto* editor = dynamic_cast<frmHtmText*>(oHtmTextForm);
        Settle();
        SyncWindows();
        return *editor;
    }

    // The scripted platform lists the editors that are open now.
    void SyncWindows() {
        p.windows.clear();
        for (QMdiSubWindow* sub : window.MdiArea()->subWindowList())
            if (auto* editor = dynamic_cast<frmHtmText*>(sub->widget())) p.windows.push_back(editor);
    }

    // Lets the window activation that runs after the current code happen.
    static void Settle() {
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }

    void Activate(frmHtmText& editor) {
        window.MdiArea()->setActiveSubWindow(editor.SubWindow());
        Settle();
    }

    // Runs act on the next modal dialog once it shows, then lets go.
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

    static std::string Text(frmHtmText& editor) { return editor.rtbText->PlainText().toStdString(); }

    TestAppFolder app;
    TempDir folder;
    ScriptedPlatform p;
    frmMain window;
};

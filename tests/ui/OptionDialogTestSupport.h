#pragma once

#include "ProjectDialogTestSupport.h"

#include "main/frmHtmPreview.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>

#include <string>
#include <vector>

namespace optiondialogs {

using projectdialogs::Control;

// A test of an option dialog: the project dialogs' fixture with a manual in
// a local folder and a help viewer that records the pages asked for. While
// a page is "shown", whileHelp runs (to look at the dialog under the viewer).
class OptionDialogTest : public ProjectDialogTest {
protected:
    void SetUp() override {
        ProjectDialogTest::SetUp();
        sPathVanManual = "/manual/";
        sManualSep = "/";
        SetHelpSubjectViewer([this](const std::string& page) {
            helpPages.push_back(page);
            if (whileHelp) whileHelp();
        });
    }
    void TearDown() override {
        SetHelpSubjectViewer(nullptr);
        ProjectDialogTest::TearDown();
    }

    // Gives control the focus and releases F1 on it, as the user does.
    static void PressF1(QWidget* control) {
        control->setFocus();
        projectdialogs::Key(control, Qt::Key_F1, QEvent::KeyPress);
        projectdialogs::Key(control, Qt::Key_F1, QEvent::KeyRelease);
    }
    // Types text into a box key by key, each key as a key press.
    static void Type(QLineEdit* box, const QString& text) {
        box->setFocus();
        for (QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(box, &press);
        }
    }
    static std::string Text(QLineEdit* box) { return box->text().toStdString(); }

    std::vector<std::string> helpPages;
    std::function<void()> whileHelp;
};

}  // namespace optiondialogs

#pragma once

#include "StyleEditorFixture.h"
#include "TestAppFolder.h"
#include "main/frmHtmPreview.h"
#include "styleeditor/CssDialogs.h"
#include "common/PgnTextServices.h"
#include "styleeditor/frmColor.h"
#include "styleeditor/frmCssFloat.h"
#include "styleeditor/frmPgnText.h"
#include "common/Pickers.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <string>
#include <vector>

// The CSS property dialogs on the rule selected in a real stylesheet window.
class CssDialogsTest : public StyleEditorTest {
protected:
    void SetUp() override {
        StyleEditorTest::SetUp();
        delete CssFloatLoaded();
        p.appPath = "/app";
        main.setCentralWidget(area);
        pgnTextServices() = PgnTextServices();
        pgnTextServices().updateMenu = [] {};
        RegisterCssDialogs();
        SetHelpSubjectViewer([this](const std::string& page) { help.push_back(page); });
        ReplaceImagePicker([this](QWidget*) {
            pickerModes.push_back(sDialogMode);
            if (!pickedImage.empty()) sChosenPath = pickedImage;
        });
    }
    void TearDown() override {
        ReplaceImagePicker({});
        SetHelpSubjectViewer(nullptr);
        bAppClosing = true;   // windows left open close without questions
        main.close();
        delete CssFloatLoaded();
        pgnTextServices() = PgnTextServices();
        StyleEditorTest::TearDown();
    }

    // Opens the active project's stylesheet window; its first page node is selected.
    frmPgnText* OpenWindow() {
        auto* window = new frmPgnText();
        window->Open(area);
        window->SetCaption(Active().CaptionName());
        p.windows.push_back(window);
        return window;
    }

    // Clicks the node with this text in the tree, as the user selects a rule.
    static void Select(QTreeWidget* tree, const QString& text) {
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            if ((*it)->text(0) == text) {
                tree->setCurrentItem(*it);
                return;
            }
        ADD_FAILURE() << "no node " << text.toStdString();
    }

    static void Type(QWidget* box, const QString& keys) {
        for (QChar c : keys) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(box, &press);
        }
    }

    template <class W>
    static W* Control(QWidget& dialog, const char* name) {
        W* w = dialog.findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    static void Click(QWidget& dialog, const char* name) { Control<QAbstractButton>(dialog, name)->click(); }

    // Answers the next colour dialog: text typed and OK, or Cancel for an empty
    // text. Its caption is kept in colorCaptions.
    void AnswerColorDialog(const QString& text) {
        auto* timer = new QTimer;
        QObject::connect(timer, &QTimer::timeout, [this, timer, text] {
            auto* dialog = dynamic_cast<frmColor*>(QApplication::activeModalWidget());
            if (!dialog) return;
            timer->stop();
            timer->deleteLater();
            colorCaptions.push_back(dialog->windowTitle().toStdString());
            if (text.isEmpty()) {
                Click(*dialog, "cmdCancel");
                return;
            }
            Control<QComboBox>(*dialog, "cboColor")->setEditText(text);
            Click(*dialog, "cmdOK");
        });
        timer->start(5);
    }

    // Runs act on the next colour dialog once it is shown in front; closes it
    // when act left it open.
    static void WhenColorDialogOpens(std::function<void(frmColor&)> act) {
        auto* timer = new QTimer;
        QObject::connect(timer, &QTimer::timeout, [timer, act] {
            auto* dialog = dynamic_cast<frmColor*>(QApplication::activeModalWidget());
            if (!dialog) return;
            if (!dialog->isActiveWindow()) {
                dialog->activateWindow();
                return;
            }
            timer->stop();
            timer->deleteLater();
            act(*dialog);
            if (dialog->isVisible()) dialog->reject();
        });
        timer->start(5);
    }

    // The sheet's CSS text as the next preview writes it.
    static std::string Css(CssSheet& sheet) {
        EXPECT_TRUE(sheet.WriteNewCss());
        return sheet.NewCss();
    }
    static std::string BarText() { return CssFloatLoaded() ? CssFloatLoaded()->CssText() : std::string(); }

    QMainWindow main;
    QMdiArea* area = new QMdiArea;
    std::vector<std::string> help;
    std::vector<std::string> colorCaptions;
    std::vector<std::string> pickerModes;
    std::string pickedImage;
};

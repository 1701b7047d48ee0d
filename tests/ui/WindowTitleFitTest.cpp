#include "common/WindowTitleFit.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QScreen>
#include <QVBoxLayout>
#include <QtCore/qtestsupport_core.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// A minimum width given for the title stays the window's own: its layout no
// longer raises it. A window widened before its layout first ran (its title
// set in its constructor, ahead of its layout; a direct call before the first
// show) must still keep room for its contents when it is shown and made as
// narrow as it goes.
TEST(WindowTitleFit, AWindowTitledBeforeItsLayoutRanKeepsRoomForItsContents) {
    const QString title = "Insert Link";
    auto contents = [&](QDialog& dialog) {
        auto* box = new QLineEdit(&dialog);
        box->setMinimumWidth(TitleBarWidth(title) + 200);
        (new QVBoxLayout(&dialog))->addWidget(box);
    };
    const std::vector<std::pair<const char*, std::function<void(QDialog&)>>> roads = {
        {"titled in the constructor, ahead of its layout",
         [&](QDialog& dialog) {
             dialog.setWindowTitle(title);
             contents(dialog);
         }},
        {"widened directly before its first show",
         [&](QDialog& dialog) {
             contents(dialog);
             dialog.setWindowTitle(title);
             WidenToTitle(dialog);
         }},
    };
    for (const auto& [road, build] : roads) {
        auto dialog = std::make_unique<QDialog>();
        build(*dialog);
        dialog->show();
        QApplication::processEvents();
        dialog->resize(1, dialog->height());
        QApplication::processEvents();
        EXPECT_GE(dialog->width(), dialog->layout()->totalMinimumSize().width()) << road;
        EXPECT_GE(dialog->width(), TitleBarWidth(title)) << road;
    }
}

// A title wider than the screen (a long file or page name) widens the window
// to the screen's free width and no further: the window manager shortens the
// title, and the window stays whole on the screen and can be made narrower
// than a screen.
TEST(WindowTitleFit, ATitleWiderThanTheScreenWidensTheWindowOnlyToTheScreen) {
    // The program's main window, framed, as it is before any dialog shows.
    QWidget main;
    main.setWindowTitle("Kordane");
    main.show();
    QTest::qWaitFor([&] { return main.frameGeometry() != main.geometry(); }, 5000);
    QDialog dialog;
    (new QVBoxLayout(&dialog))->addWidget(new QLineEdit(&dialog));
    dialog.setWindowTitle(QString(400, 'W') + ".htm");
    dialog.show();
    QApplication::processEvents();
    QTest::qWaitFor([&] { return dialog.frameGeometry() != dialog.geometry(); }, 5000);
    const int free = dialog.screen()->availableGeometry().width();
    EXPECT_LE(dialog.minimumWidth(), free);
    EXPECT_LE(dialog.frameGeometry().width(), free) << "the frame's sides leave the screen";
    EXPECT_GE(dialog.width(), free * 9 / 10) << "the title no longer widens the window as far as it can";
}

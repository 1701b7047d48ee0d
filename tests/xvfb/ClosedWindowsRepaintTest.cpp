#include "EndToEndRoad.h"

#include "core/SharedState.h"
#include "main/frmMain.h"
#include "project/WebPages.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScreen>

#include <functional>

namespace {

// What the X server shows of a screen rectangle: the root window's image.
QImage ScreenImage(const QRect& r) {
    return QGuiApplication::primaryScreen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).toImage();
}

// The image of r once it has held still for a few readings.
QImage SettledImage(const QRect& r) {
    QImage last;
    int still = 0;
    for (int reading = 0; reading < 40 && still < 3; ++reading) {
        Pump(100);
        QImage now = ScreenImage(r);
        still = now == last ? still + 1 : 0;
        last = now;
    }
    return last;
}

}  // namespace

// A normal page previewed, then a magazine pair made: a box and a menu that
// opened over the template editor leave nothing behind when they close, what
// they covered is painted again as it was.
TEST_F(EndToEndRoad, ClosedWindowsLeaveTheTemplateEditorAsItWas) {
    // A steady caret, so that only what the windows leave behind changes the text's image.
    struct SteadyCaret {
        int flash = QApplication::cursorFlashTime();
        SteadyCaret() { QApplication::setCursorFlashTime(0); }
        ~SteadyCaret() { QApplication::setCursorFlashTime(flash); }
    } caret;
    EndToEndProgram& program = FirstRun();
    ASSERT_FALSE(HasFailure());
    const std::string article = pgnDir + "/article.htm";
    std::string text = "<html><head><title>Club news</title></head><body>\r\n";
    for (int line = 1; line <= 30; ++line) text += "<p>Line " + std::to_string(line) + " of the club news.</p>\r\n";
    WriteBytes(article, text + "</body></html>\r\n");
    // A normal page comes first, previewed with F2.
    NewPageOfWholeFile(program, {"normal"});
    program.Press(QKeySequence(Qt::Key_F2));
    PreviewTitle(htmlDir + "/club.htm");
    NewMagazinePair(program, article);
    ASSERT_TRUE(cWebPages && cWebPages->Count() == 3) << "the pair was not made";
    QMdiSubWindow* editor = program.Window().MdiArea()->activeSubWindow();
    ASSERT_TRUE(editor);
    auto* area = editor->widget()->findChild<QPlainTextEdit*>("rtbText");
    ASSERT_TRUE(area);
    const QRect covered(area->viewport()->mapToGlobal(QPoint(0, 0)), area->viewport()->size());

    struct Cover {
        const char* name;
        std::function<QWidget*()> open;
    };
    const Cover covers[] = {
        {"message box",
         [&]() -> QWidget* {
             auto* box = new QMessageBox(QMessageBox::Information, "Kordane", "A box over the template's text.",
                                         QMessageBox::Ok, &program.Window());
             box->setAttribute(Qt::WA_DeleteOnClose);
             box->show();
             box->move(covered.center() - box->rect().center());
             return box;
         }},
        {"menu",
         [&]() -> QWidget* {
             auto* menu = new QMenu(area);
             menu->setAttribute(Qt::WA_DeleteOnClose);
             for (const char* entry : {"First entry", "Second entry", "Third entry", "Fourth entry"})
                 menu->addAction(entry);
             menu->popup(covered.center() - QPoint(40, 40));
             return menu;
         }},
    };
    for (const Cover& cover : covers) {
        SCOPED_TRACE(cover.name);
        const QImage before = SettledImage(covered);
        QWidget* window = cover.open();
        const QRect over = window->frameGeometry().intersected(covered);
        ASSERT_FALSE(over.isEmpty());
        ASSERT_NE(before, SettledImage(covered)) << "the window did not show over the text";
        window->close();
        const QImage after = SettledImage(covered);
        if (after != before) {
            const QString saved = QDir::temp().filePath(QString("closed-%1-").arg(cover.name).replace(' ', '-'));
            before.save(saved + "before.png");
            after.save(saved + "after.png");
            ADD_FAILURE() << "what the " << cover.name << " covered is not painted again; see "
                          << saved.toStdString() << "before.png and after.png";
        }
    }

    platform_->GiveUp();
}

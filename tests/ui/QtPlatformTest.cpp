#include "core/Colors.h"
#include "core/FileDialogs.h"
#include "platform/QtPlatform.h"

#include "KeyboardInput.h"
#include "TestAppFolder.h"

#include <QColor>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontDatabase>
#include <QApplication>
#include <QCursor>
#include <QPointer>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace {

std::vector<FileFilter> FiltersOf(const std::string& filter) {
    std::vector<FileFilter> out;
    std::vector<std::string> parts;
    std::string part;
    for (char c : filter) {
        if (c == '|') {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty()) parts.push_back(part);
    for (size_t i = 0; i + 1 < parts.size(); i += 2) out.push_back({parts[i], parts[i + 1]});
    return out;
}

// The names the dialog lists in its folder under the given name filter.
QStringList ListedNames(const std::string& folder, const QString& nameFilter) {
    QFileDialog dialog(nullptr, "t", QString::fromStdString(folder), nameFilter);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    auto* model = dialog.findChild<QFileSystemModel*>();
    if (!model) return {};
    QModelIndex root = model->index(QString::fromStdString(folder));
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 5000) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        if (model->canFetchMore(root)) model->fetchMore(root);
        if (model->rowCount(root) > 0 && timer.elapsed() > 300) break;
    }
    QStringList names;
    for (int i = 0; i < model->rowCount(root); ++i) names << model->index(i, 0, root).data().toString();
    names.sort();
    return names;
}

}  // namespace

TEST(QtPlatform, FilterTextShowsEachPatternOnce) {
    EXPECT_EQ(QtFilterText(FiltersOf(OpenFilterOf("CSS"))), "Css files (*.css)");
    EXPECT_EQ(QtFilterText(FiltersOf(OpenFilterOf("image"))),
              "Graphics (*.gif *.jpg *.jpeg *.bmp *.png);;All Files (*)");
    EXPECT_EQ(QtFilterText({{"Bitmaps", "*.bmp"}}), "Bitmaps (*.bmp)");
}

TEST(QtPlatform, KindFiltersListTheirFilesInAnyLetterCase) {
    TempDir dir;
    for (const char* name : {"page.htm", "PAGE2.HTML", "notes.txt", "vantrel"}) WriteBytes(dir / name, "");
    EXPECT_EQ(ListedNames(dir.Path(), QtFilterText(FiltersOf(OpenFilterOf("HTM")))),
              (QStringList{"PAGE2.HTML", "page.htm"}));
    EXPECT_EQ(ListedNames(dir.Path(), QtFilterText(FiltersOf(OpenFilterOf("EXE")))),
              (QStringList{"PAGE2.HTML", "notes.txt", "page.htm", "vantrel"}));
}

TEST(ColorNames, EveryNameAndSpellingHasTheValueQtKnowsForIt) {
    for (const ColorName& c : kColorNames) {
        QColor qt = QColor::fromString(QString::fromLatin1(c.name));
        ASSERT_TRUE(qt.isValid()) << c.name;
        EXPECT_EQ(qt.name(QColor::HexRgb).toUpper().mid(1).toStdString(), c.hex) << c.name;
        std::string grey = c.name;
        for (size_t at = grey.find("gray"); at != std::string::npos; at = grey.find("gray", at + 1))
            grey.replace(at, 4, "grey");
        for (size_t at = grey.find("lightgrey"); at != std::string::npos; at = std::string::npos)
            grey = "lightgray";
        EXPECT_EQ(ColorImportConvert(grey), "#" + std::string(c.hex)) << grey;
    }
}

TEST(QtPlatform, TheConverterWaitKeepsTheWindowsAliveUnderTheBusyCursor) {
    QtPlatform p;
    bool ranDuringTheWait = false;
    bool busyDuringTheWait = false;
    QTimer::singleShot(30, [&] {
        ranDuringTheWait = true;
        busyDuringTheWait = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
    });
    ProcessResult run = p.RunAndWait("/bin/sh", {"-c", "sleep 0.3; exit 4"}, 5000);
    EXPECT_TRUE(run.finished);
    EXPECT_EQ(4, run.exitCode);
    EXPECT_TRUE(ranDuringTheWait);
    EXPECT_TRUE(busyDuringTheWait);
    EXPECT_EQ(nullptr, QApplication::overrideCursor());

    // The time-out still ends the wait.
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(p.RunAndWait("/bin/sleep", {"3"}, 100).finished);
    EXPECT_LT(timer.elapsed(), 2000);
}

TEST(QtPlatform, FontFamiliesAreFamilyNamesEachOnce) {
    const struct {
        const char* listed;
        const char* family;
    } cases[] = {{"C059 [UKWN]", "C059"}, {"D050000L [URW ]", "D050000L"}, {"DejaVu Sans", "DejaVu Sans"},
                 {"Odd [name", "Odd [name"}, {"[x]", "[x]"}};
    for (const auto& c : cases) EXPECT_EQ(FontFamilyName(c.listed), c.family) << c.listed;

    const std::vector<std::string> families = QtPlatform().FontFamilies();
    std::set<std::string> once(families.begin(), families.end());
    EXPECT_EQ(once.size(), families.size());
    for (const QString& listed : QFontDatabase::families())
        EXPECT_TRUE(once.count(FontFamilyName(listed).toStdString())) << listed.toStdString();
}

// A question with Yes and No waits for one of them: Escape and closing the
// window leave it up, and the letter of the answer then gives that answer.
// Enter still presses the default button; a box with Cancel or OK answers
// Escape and closing with it.
TEST(QtPlatform, OnlyABoxWithCancelOrOkAnswersEscapeOrClosing) {
    enum class Way { Escape, Close, Enter };
    const struct {
        MsgButtons buttons;
        Way way;
        bool stays;
        MsgResult answer;
    } cases[] = {
        {MsgButtons::YesNo, Way::Escape, true, MsgResult::Yes},
        {MsgButtons::YesNo, Way::Escape, true, MsgResult::No},
        {MsgButtons::YesNo, Way::Close, true, MsgResult::Yes},
        {MsgButtons::YesNo, Way::Enter, false, MsgResult::Yes},
        {MsgButtons::YesNoCancel, Way::Escape, false, MsgResult::Cancel},
        {MsgButtons::YesNoCancel, Way::Close, false, MsgResult::Cancel},
        {MsgButtons::OKCancel, Way::Escape, false, MsgResult::Cancel},
        {MsgButtons::OK, Way::Escape, false, MsgResult::OK},
        {MsgButtons::OK, Way::Close, false, MsgResult::OK},
    };
    QtPlatform qt;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "buttons " << int(c.buttons) << ", way " << int(c.way));
        bool stayed = false;
        QTimer::singleShot(0, [&] {
            QPointer<QWidget> box = QApplication::activeModalWidget();
            if (!box) {
                ADD_FAILURE() << "no box";
                return;
            }
            QElapsedTimer shown;
            shown.start();
            while (!QApplication::focusWidget() && shown.elapsed() < 10000) QApplication::processEvents();
            if (c.way == Way::Close) box->close();
            else PressKey(QApplication::focusWidget(), c.way == Way::Escape ? Qt::Key_Escape : Qt::Key_Return);
            QApplication::processEvents();
            stayed = box && box->isVisible();
            if (stayed) PressKey(QApplication::focusWidget(), c.answer == MsgResult::Yes ? Qt::Key_Y : Qt::Key_N);
        });
        EXPECT_EQ(int(c.answer), int(qt.MsgBox("Save normal style?", c.buttons, MsgIcon::Question, "Save", 1)));
        EXPECT_EQ(c.stays, stayed);
    }
}

// The file dialogs list each file's size, type and date whole, at their first
// showing as after the folder changes: the converter's folder on the first
// start holds a large program, a library and an empty lock file.
TEST(QtPlatform, FileDialogsShowEachSizeTypeAndDateWhole) {
    // Qt's own first-start column widths: no file dialog state kept yet.
    TempDir settings, folder, other;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(settings.Path()));
    struct KeptSettingsBack {
        ~KeptSettingsBack() {
            QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                               QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
        }
    } keptSettingsBack;
    std::filesystem::create_directory(folder / "Resource");
    std::filesystem::copy_file("/bin/true", folder / "vantrel_standin");
    std::filesystem::copy_file("/bin/true", folder / "libkordane_browser.so");
    WriteBytes(folder / "kordane.lock", "");
    WriteBytes(folder / "kordane", "");
    std::filesystem::resize_file(folder / "kordane", 88641960);
    std::filesystem::copy_file("/bin/true", other / "a program with a longer name than most");
    WriteBytes(other / "games.pgn", "");
    std::filesystem::resize_file(other / "games.pgn", 1234567890);

    // The cells of the size, type and date columns wider than their column,
    // waited for until the folder's files are all listed with their sizes
    // and none is cut, or for ten seconds.
    auto cut = [](QTreeView& view, int files) {
        auto* model = qobject_cast<QFileSystemModel*>(view.model());
        auto cutCells = [&] {
            const QModelIndex root = view.rootIndex();
            QStringList cells;
            if (model->rowCount(root) < files || model->index(files - 1, 1, root).data().toString().isEmpty())
                cells << "(not listed yet)";
            for (int row = 0; row < model->rowCount(root); ++row)
                for (int column = 1; column <= 3; ++column) {
                    const QModelIndex index = model->index(row, column, root);
                    if (view.sizeHintForIndex(index).width() > view.columnWidth(column))
                        cells << index.data().toString();
                }
            return cells;
        };
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 10000 && !cutCells().isEmpty()) QApplication::processEvents(QEventLoop::AllEvents, 20);
        return cutCells();
    };
    QtPlatform qt;
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening == 0 ? "first opening" : "second opening");
        QStringList cutCells, cutAfterChange;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QTreeView* view = dialog ? dialog->findChild<QTreeView*>() : nullptr;
            if (!view) {
                ADD_FAILURE() << "no file dialog with a detail view";
                if (dialog) dialog->reject();
                return;
            }
            cutCells = cut(*view, 5);
            dialog->setDirectory(QString::fromStdString(other.Path()));
            cutAfterChange = cut(*view, 2);
            dialog->reject();
        });
        FileDialogRequest request;
        request.title = "Show path to vantrel";
        request.initDir = folder.Path();
        EXPECT_FALSE(qt.OpenFileDialog(request).chosen);
        EXPECT_TRUE(cutCells.isEmpty()) << cutCells.join(", ").toStdString();
        EXPECT_TRUE(cutAfterChange.isEmpty()) << cutAfterChange.join(", ").toStdString();
    }
}

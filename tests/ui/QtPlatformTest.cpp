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
#include <QHeaderView>
#include <QHelpEvent>
#include <QLineEdit>
#include <QListView>
#include <QScrollBar>
#include <QMouseEvent>
#include <QToolButton>
#include <QToolTip>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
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

// Qt keeps the file dialogs' state (view, column widths) in the per-user
// settings: a test that needs Qt's own first-start state keeps it in a
// folder of its own for as long as this lives.
class FreshFileDialogState {
public:
    FreshFileDialogState() {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(settings_.Path()));
    }
    ~FreshFileDialogState() {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    }

private:
    TempDir settings_;
};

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
    TempDir folder, other;
    FreshFileDialogState freshState;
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

namespace {

// A file name of exactly length characters that starts with start and ends in ".pgn".
std::string LongPgnName(std::string start, size_t length) {
    while (start.size() < length - 4) start += ", with notes";
    return start.substr(0, length - 4) + ".pgn";
}

// What of the folder's listing in the dialog's view on show is out of view
// or cut: in the detail view a column not wholly inside the view or a size,
// type or date cut short, in the list view a name reaching past the view's
// right edge; a side scroll bar in either. "(not listed yet)" until all the
// files are listed with their sizes.
QStringList OutOfView(QFileDialog& dialog, int files) {
    auto* model = dialog.findChild<QFileSystemModel*>();
    auto* tree = dialog.findChild<QTreeView*>();
    auto* list = dialog.findChild<QListView*>("listView");
    if (!model || !tree || !list) return {"(no detail or list view)"};
    QAbstractItemView* view = tree->isVisible() ? static_cast<QAbstractItemView*>(tree) : list;
    const QModelIndex root = view->rootIndex();
    QStringList problems;
    if (!view->isVisible()) return {"(no view shown)"};
    if (model->rowCount(root) < files) return {"(not listed yet)"};
    for (int row = 0; row < model->rowCount(root); ++row)
        if (model->fileInfo(model->index(row, 0, root)).isFile() && model->index(row, 1, root).data().toString().isEmpty())
            return {"(not listed yet)"};
    const int width = view->viewport()->width();
    if (view->horizontalScrollBar()->isVisible()) problems << "a side scroll bar";
    if (view == tree) {
        const QHeaderView& header = *tree->header();
        for (int column = 0; column < 4; ++column) {
            const int left = header.sectionViewportPosition(column);
            if (left < 0 || left + header.sectionSize(column) > width)
                problems << model->headerData(column, Qt::Horizontal).toString() + " column out of view";
        }
        for (int row = 0; row < model->rowCount(root); ++row)
            for (int column = 1; column <= 3; ++column) {
                const QModelIndex index = model->index(row, column, root);
                if (tree->sizeHintForIndex(index).width() > tree->columnWidth(column))
                    problems << index.data().toString() + " cut";
            }
    } else {
        for (int row = 0; row < model->rowCount(root); ++row) {
            const QModelIndex index = model->index(row, 0, root);
            const QRect shown = list->visualRect(index);
            if (shown.left() < 0 || shown.right() >= width) problems << index.data().toString() + " out of view";
        }
    }
    return problems;
}

// The same, once nothing is out of view or after ten seconds.
QStringList WaitedOutOfView(QFileDialog& dialog, int files) {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 10000 && !OutOfView(dialog, files).isEmpty())
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    return OutOfView(dialog, files);
}

}  // namespace

// A file name of 180 characters in the folder takes no column out of view:
// the name column gives up the room it does not have, in the detail view as
// in the list view, at the first listing, in a folder entered and when the
// dialog opens again. The long name shows shortened; its tool tip (wrapped
// where the screen needs) and the file name box, once it is chosen, show it whole.
TEST(QtPlatform, FileDialogsKeepEveryColumnInViewWithALongName) {
    TempDir folder;
    FreshFileDialogState freshState;
    const std::string longName = LongPgnName("Club championship 2024, every round", 180);
    const std::string olderName = LongPgnName("Club championship 1999, the games found in the club's old books", 180);
    ASSERT_EQ(180u, longName.size());
    std::filesystem::create_directory(folder / "older seasons");
    WriteBytes(folder / longName, "[Event \"Club\"]\r\n");
    WriteBytes(folder / "games.pgn", "");
    std::filesystem::resize_file(folder / "games.pgn", 1234567890);
    std::filesystem::copy_file("/bin/true", folder / "vantrel_standin");
    WriteBytes(folder / ("older seasons/" + olderName), "");
    WriteBytes(folder / "older seasons/1998.pgn", "");

    QtPlatform qt;
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening == 0 ? "first opening" : "opened again");
        std::map<std::string, QStringList> outOfView;
        QString tip, chosen;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog) {
                ADD_FAILURE() << "no file dialog";
                return;
            }
            // Keys and clicks reach the dialog once the window manager has activated it.
            QElapsedTimer shown;
            shown.start();
            while (!dialog->isActiveWindow() && shown.elapsed() < 10000)
                QApplication::processEvents(QEventLoop::AllEvents, 20);
            auto look = [&](const std::string& where, int files) {
                for (const char* mode : {"detailModeButton", "listModeButton"}) {
                    auto* button = dialog->findChild<QToolButton*>(mode);
                    if (!button) {
                        ADD_FAILURE() << "no " << mode;
                        continue;
                    }
                    button->click();
                    outOfView[where + (button->objectName() == "listModeButton" ? ", list" : ", details")] =
                        WaitedOutOfView(*dialog, files);
                }
            };
            look("first listing", 4);
            // The long name's tool tip, and the name chosen by a click on it.
            auto* list = dialog->findChild<QListView*>("listView");
            auto* model = dialog->findChild<QFileSystemModel*>();
            const QModelIndex item = model->index(QString::fromStdString(folder / longName));
            const QPoint at = list->visualRect(item).center();
            QHelpEvent help(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
            QApplication::sendEvent(list->viewport(), &help);
            tip = QToolTip::text();
            list->setFocus(Qt::MouseFocusReason);   // as a click from the window system does first
            for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
                QMouseEvent click(type, at, list->viewport()->mapToGlobal(at), Qt::LeftButton,
                                  type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
                QApplication::sendEvent(list->viewport(), &click);
            }
            auto* nameBox = dialog->findChild<QLineEdit*>("fileNameEdit");
            chosen = nameBox->text();
            // Into the other folder, by its name typed into the file name box.
            nameBox->setFocus();
            nameBox->clear();
            TypeKeys(QApplication::focusWidget(), "older seasons");
            PressKey(QApplication::focusWidget(), Qt::Key_Return);
            look("folder entered", 2);
            dialog->reject();
        });
        FileDialogRequest request;
        request.title = "Select Pgn File";
        request.initDir = folder.Path();
        EXPECT_FALSE(qt.OpenFileDialog(request).chosen);
        for (const auto& [where, problems] : outOfView)
            EXPECT_TRUE(problems.isEmpty()) << where << ": " << problems.join(", ").toStdString();
        EXPECT_EQ(4u, outOfView.size());
        EXPECT_EQ(longName, tip.remove('\n').toStdString());   // in lines that fit the screen
        EXPECT_EQ(longName, chosen.toStdString());
    }
}

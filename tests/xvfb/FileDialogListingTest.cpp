#include "DisplayUser.h"
#include "EndToEndProgram.h"
#include "ShownWindow.h"
#include "TestAppFolder.h"
#include "platform/QtPlatform.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QSettings>
#include <QTimer>
#include <QWindow>
#include <QToolButton>
#include <QTreeView>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

namespace {

void Xdotool(const std::string& args) { ASSERT_EQ(0, std::system(("xdotool " + args).c_str())) << args; }

std::string At(QPoint p) { return std::to_string(p.x()) + " " + std::to_string(p.y()); }

// A file name of 180 characters that starts with start, goes on with filler
// and ends in ".pgn".
std::string LongPgnName(std::string start, const std::string& filler = ", with notes") {
    while (start.size() < 176) start += filler;
    return start.substr(0, 176) + ".pgn";
}

// Qt keeps a file dialog's view and column widths for the next one; each
// opening here starts from Qt's first-start state.
void ForgetFileDialogState() { QSettings(QSettings::UserScope, "QtProject").remove("FileDialog"); }

// The tool tip shown now, if any.
QLabel* ShownTip() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("QTipLabel") && w->isVisible()) return qobject_cast<QLabel*>(w);
    return nullptr;
}

// The tip's window on the X server: Qt makes it anew for each tip, after
// the widget has taken its first window's id.
WId TipWindow(const QLabel& tip) { return tip.windowHandle()->winId(); }

// Counts the mouse releases that reached a widget, so that a test knows its
// drag has ended there.
class Releases : public QObject {
public:
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease) ++count;
        return false;
    }
};

// The program's Open dialog on the real display under the window manager,
// over a folder with a name of 180 characters and a subfolder with another;
// the mouse and the keys go through the X server.
class FileDialogListing : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureApplication();
        ForgetFileDialogState();
        std::filesystem::create_directory(folder / "older seasons");
        WriteBytes(folder / longName, "[Event \"Club\"]\r\n");
        WriteBytes(folder / unbrokenName, "");
        WriteBytes(folder / "games.pgn", "");
        std::filesystem::resize_file(folder / "games.pgn", 1234567890);
        WriteBytes(folder / ("older seasons/" + olderName), "");
        WriteBytes(folder / "older seasons/1998.pgn", "");
        std::filesystem::resize_file(folder / "older seasons/1998.pgn", 987654321);
    }
    void TearDown() override { ForgetFileDialogState(); }

    // Opens the dialog on the folder and runs step once the window manager
    // has shown it and Qt knows where; then cancels it.
    void WithShownDialog(const std::function<void(QFileDialog&)>& step) {
        QtPlatform qt;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog) {
                ADD_FAILURE() << "no file dialog";
                return;
            }
            model = dialog->findChild<QFileSystemModel*>();
            tree = dialog->findChild<QTreeView*>();
            list = dialog->findChild<QListView*>("listView");
            loadedWatch = QObject::connect(model, &QFileSystemModel::directoryLoaded,
                                       [this](const QString& path) { loaded.insert(path.toStdString()); });
            if (model && tree && list && Shown(*dialog)) step(*dialog);
            QObject::disconnect(loadedWatch);
            dialog->reject();
        });
        FileDialogRequest request;
        request.title = "Select Pgn File";
        request.initDir = folder.Path();
        EXPECT_FALSE(qt.OpenFileDialog(request).chosen);
    }

    static bool Shown(QFileDialog& dialog) {
        if (!PumpUntil([&] { return dialog.isActiveWindow(); }, 60)) return false;
        const std::optional<ShownWindow> shown = SettledWindow(dialog.winId(), 60);
        return shown && PumpUntil([&] { return NativeAt(&dialog, QPoint(0, 0)) == shown->inside.topLeft(); }, 60);
    }

    // Clicks the view's button in the dialog's tool bar and waits until the
    // view shows folder with its files' sizes.
    QAbstractItemView* ShowView(QFileDialog& dialog, const char* button, const std::string& shownFolder) {
        auto* mode = dialog.findChild<QToolButton*>(button);
        if (!mode) return nullptr;
        Xdotool("mousemove " + At(NativeAt(mode, mode->rect().center())) + " click 1");
        QAbstractItemView* view = button == std::string("listModeButton") ? static_cast<QAbstractItemView*>(list) : tree;
        return PumpUntil([&] { return view->isVisible() && Listed(*view, shownFolder); }, 30) ? view : nullptr;
    }

    // Whether the view shows the folder, its files with their sizes.
    bool Listed(const QAbstractItemView& view, const std::string& shownFolder) const {
        const QModelIndex root = view.rootIndex();
        if (model->filePath(root).toStdString() != shownFolder || !loaded.count(shownFolder) || !model->rowCount(root))
            return false;
        for (int row = 0; row < model->rowCount(root); ++row)
            if (model->fileInfo(model->index(row, 0, root)).isFile() && model->index(row, 1, root).data().toString().isEmpty())
                return false;
        return true;
    }

    // The mouse moved to point (in the view's viewport) through the X server.
    static void MoveMouse(const QAbstractItemView& view, QPoint point) {
        Xdotool("mousemove " + At(NativeAt(view.viewport(), point)));
    }

    TempDir folder;
    const std::string longName = LongPgnName("Club championship 2024, every round");
    const std::string unbrokenName = LongPgnName("club_championship_2025_every_round", "_with_notes");
    const std::string olderName = LongPgnName("Club championship 1999, the games found in the club's old books");
    QFileSystemModel* model = nullptr;
    QTreeView* tree = nullptr;
    QListView* list = nullptr;
    std::set<std::string> loaded;
    QMetaObject::Connection loadedWatch;
};

}  // namespace

// Hovered, a name of 180 characters shown shortened shows whole in its tool
// tip, in lines that keep the tip inside the screen: broken between words,
// or inside a name that has no blank.
TEST_F(FileDialogListing, ALongNameShowsWholeInItsToolTipInsideTheScreen) {
    WithShownDialog([&](QFileDialog& dialog) {
        for (const char* button : {"detailModeButton", "listModeButton"}) {
            QAbstractItemView* view = ShowView(dialog, button, folder.Path());
            ASSERT_TRUE(view) << button << ": the folder is not listed";
            for (const std::string& hovered : {longName, unbrokenName}) {
                SCOPED_TRACE(std::string(button) + ", " + hovered);
                const QModelIndex name = model->index(QString::fromStdString(folder / hovered));
                // Away from the names first, so that no tip of an earlier hover stays.
                MoveMouse(*view, QPoint(view->viewport()->width() - 2, view->viewport()->height() - 2));
                ASSERT_TRUE(PumpUntil([] { return !ShownTip(); }, 30));
                MoveMouse(*view, view->visualRect(name).center());
                QLabel* tip = nullptr;
                std::optional<QRect> shown;
                ASSERT_TRUE(PumpUntil([&] { return (tip = ShownTip()) && (shown = MeasureMapped(TipWindow(*tip))); }, 30))
                        << "no tool tip shown";
                const QRect screen = DisplayUser::Screen();
                EXPECT_TRUE(screen.contains(*shown)) << Describe(*shown) << " on a screen of " << Describe(screen);
                EXPECT_EQ(hovered, tip->text().remove('\n').toStdString());
                // Every line is wholly inside the tip.
                EXPECT_LE(tip->sizeHint().width(), tip->width());
                EXPECT_LE(tip->sizeHint().height(), tip->height());
            }
        }
    });
}

// A column width the user drags on the detail view's header stays while the
// dialog is open, also after a double-click takes the dialog into another
// folder: the name column widened past the room left beside the others, and
// the size column narrowed below what its sizes need.
TEST_F(FileDialogListing, AColumnWidthTheUserDragsIsKeptInTheNextFolder) {
    for (int column : {0, 1}) {
        SCOPED_TRACE(column == 0 ? "name column widened" : "size column narrowed");
        ForgetFileDialogState();
        loaded.clear();
        WithShownDialog([&](QFileDialog& dialog) {
            ASSERT_TRUE(ShowView(dialog, "detailModeButton", folder.Path())) << "the folder is not listed";
            QHeaderView& header = *tree->header();
            Releases releases;
            header.viewport()->installEventFilter(&releases);
            const int before = header.sectionSize(column);
            const int right = header.sectionViewportPosition(column) + before;
            const int y = header.viewport()->height() / 2;
            const QPoint grip(right - 2, y);
            const QPoint to(column == 0 ? header.viewport()->width() - 10 : right - before / 2, y);
            Xdotool("mousemove " + At(NativeAt(header.viewport(), grip)) + " sleep 0.1 mousedown 1 sleep 0.1 mousemove " +
                    At(NativeAt(header.viewport(), (grip + to) / 2)) + " sleep 0.1 mousemove " +
                    At(NativeAt(header.viewport(), to)) + " sleep 0.1 mouseup 1");
            ASSERT_TRUE(PumpUntil([&] { return releases.count > 0; }, 30));
            const int dragged = header.sectionSize(column);
            ASSERT_NE(before, dragged) << "the drag did not take the column's edge";

            const QModelIndex older = model->index(QString::fromStdString(folder / "older seasons"));
            Xdotool("mousemove " + At(NativeAt(tree->viewport(), tree->visualRect(older).center())) +
                    " click --repeat 2 --delay 80 1");
            ASSERT_TRUE(PumpUntil([&] { return Listed(*tree, folder / "older seasons"); }, 30))
                    << "the double-click did not open the folder";
            EXPECT_EQ(dragged, header.sectionSize(column));
            header.viewport()->removeEventFilter(&releases);
        });
    }
}

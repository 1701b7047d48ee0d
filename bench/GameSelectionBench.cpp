// The game selection dialog on a large PGN source, offscreen: showing the
// dialog for 200,000 games must take at most twice the time to index the same
// text, and one tick at 200,000 games must cost no more than one tick at 2,000
// (within the noise margin below). The two sizes are measured side by side in
// one run, alternating, and each figure is the best of many runs, since other
// work on the machine only ever slows a run down. The program prints the
// ratios and fails when a limit is exceeded.

#include "PgnSample.h"
#include "ProjectDialogTestSupport.h"

#include "platform/HeapPolicy.h"
#include "project/Pgn.h"
#include "ui/project/frmPgnHandler.h"

#include <QApplication>
#include <QListView>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>

namespace {

constexpr int kSmall = 2000;
constexpr int kLarge = 200000;
constexpr double kShowLimit = 2.0;    // show time / index time
constexpr double kTickMargin = 1.25;  // tick at kLarge / tick at kSmall

// games games as bench/ makes them: blocks of sample games with alternating
// line ends, each block closed by two games the index must live with: one
// with badly formed tag lines and one without Event, White and Black tags.
std::string PgnText(int games) {
    std::string text;
    for (unsigned seed = 1; games > 0; ++seed) {
        const std::string eol = seed % 2 ? "\r\n" : "\n";
        const int block = std::min(games, 2000);
        text += MakePgnSample(block - 2, eol, seed).text;
        text += "[Event \"Odd\"]" + eol + "[White \"\"Name\"\"]" + eol + "[Black \"B\" x]" + eol +
                "[Result \"1-0\"]" + eol + eol + "1. e4 {a [note]} (1. d4) 1-0" + eol + eol;
        text += "[Result \"*\"]" + eol + eol + "1. d4 d5 *" + eol + eol;
        games -= block;
    }
    return text;
}

double Seconds(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

template <class F>
double BestSeconds(int runs, F f) {
    double best = 1e9;
    for (int i = 0; i < runs; ++i) {
        auto start = std::chrono::steady_clock::now();
        f();
        best = std::min(best, Seconds(start));
    }
    return best;
}

// The project set-up of the dialog tests: one project whose sources are the
// PGN files the benchmark adds.
class BenchProject : public ProjectDialogTest {
public:
    BenchProject() {
        SetUp();
        NewProject();
        sDialogMode = "WebPage";
    }
    ~BenchProject() override { TearDown(); }
    void TestBody() override {}

    // Writes text as a new source of the project and indexes it; returns its number.
    int AddIndexedSource(const std::string& name, const std::string& text) {
        Pgn& source = AddSource(ActivePage(), WritePgn(dir.Path(), name, text));
        source.MakeGameList();
        std::printf("%s: %zu games, %.1f MB\n", name.c_str(), source.GameNumbers().size(),
                    text.size() / (1024.0 * 1024.0));
        return static_cast<int>(lActivePgn);
    }
};

// A dialog listing source number pgn, shown and painted.
std::unique_ptr<frmPgnHandler> ShowDialog(int pgn) {
    lActivePgn = pgn;
    auto dialog = std::make_unique<frmPgnHandler>();
    dialog->Load();
    dialog->show();
    QApplication::processEvents();
    return dialog;
}

// One tick as the user gives it: the space bar on the current game, then the repaint.
void Tick(QListView* games) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " ");
    QApplication::sendEvent(games, &press);
    QApplication::sendEvent(games, &release);
    QApplication::processEvents();
}

QListView* Games(frmPgnHandler& dialog) {
    dialog.activateWindow();
    auto* games = dialog.findChild<QListView*>("lboGames");
    games->setFocus();
    games->setCurrentIndex(games->model()->index(5, 0));
    QApplication::processEvents();
    return games;
}

}  // namespace

int main(int argc, char** argv) {
    KeepFreedMemoryForReuse();   // the program's own memory policy
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    BenchProject project;
    const std::string largeText = PgnText(kLarge);
    const int small = project.AddIndexedSource("small.pgn", PgnText(kSmall));
    const int large = project.AddIndexedSource("large.pgn", largeText);

    // Showing the dialog (the source is indexed already) beside indexing the text.
    const double index = BestSeconds(5, [&] { (void)BuildGameIndex(largeText); });
    double show = 1e9;
    for (int run = 0; run < 5; ++run) {
        const auto start = std::chrono::steady_clock::now();
        auto dialog = ShowDialog(large);
        show = std::min(show, Seconds(start));
    }
    std::printf("index: %.1f ms, show dialog: %.1f ms, show/index: %.2f (limit %.1f)\n", index * 1e3,
                show * 1e3, show / index, kShowLimit);

    // Ticks on both lists, taking turns so that both see the same machine;
    // each list is measured in its own dialog as the active window.
    double smallTick = 1e9, largeTick = 1e9;
    for (int round = 0; round < 20; ++round) {
        for (const int pgn : {small, large}) {
            auto dialog = ShowDialog(pgn);
            QListView* games = Games(*dialog);
            const double tick = BestSeconds(50, [&] { Tick(games); });
            double& best = pgn == small ? smallTick : largeTick;
            best = std::min(best, tick);
        }
    }
    std::printf("tick at %d games: %.3f ms, at %d games: %.3f ms, ratio %.2f (limit %.2f)\n", kSmall,
                smallTick * 1e3, kLarge, largeTick * 1e3, largeTick / smallTick, kTickMargin);

    const bool showOk = show <= kShowLimit * index;
    const bool tickOk = largeTick <= kTickMargin * smallTick;
    if (!showOk) std::printf("FAILED: showing the dialog takes more than %.1f times the index\n", kShowLimit);
    if (!tickOk) std::printf("FAILED: a tick costs more at %d games than at %d\n", kLarge, kSmall);
    return showOk && tickOk ? 0 : 1;
}

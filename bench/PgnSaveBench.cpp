// The PGN editor's File > Save of a large PGN file, as the user waits for it:
// the menu command, which writes the file and brings the project up to date
// (its game index and player list), against Qt's own safe save of the same
// bytes: QSaveFile's write, flush to disk and rename, from bytes already in
// memory. Timed after one typed character and with nothing changed since the
// last save. About 50 MB of generated games of real size (line ends mixed, a
// few Windows-1252 characters), offscreen, on the project set-up of the
// editor tests. The saves and the safe saves are measured side by side,
// taking turns, and each figure is the best of its runs, since other work on
// the machine only ever slows a run down; the first turn is not counted, so
// that no figure pays for memory or disk blocks touched for the first time.
// The program prints the ratios and fails above the limit.

#include "BenchEditor.h"
#include "KeyboardInput.h"

#include "common/PlainTextArea.h"
#include "pgneditor/frmPgnEdit.h"
#include "platform/HeapPolicy.h"
#include "project/Pgn.h"

#include <QAction>
#include <QByteArray>
#include <QSaveFile>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>

namespace {

constexpr double kSaveLimit = 1.5;   // editor save / QSaveFile of the same bytes
constexpr size_t kTextSize = size_t(53) << 20;
constexpr int kRuns = 7;   // the first of them a warm-up

// Games as a real file holds them: a dozen tag pairs, 60 to 100 plies of
// movetext in lines of at most 79 characters, about 700 bytes a game; line
// ends CR LF and LF by turns of a thousand games, a Windows-1252 name now and
// then.
std::string PgnText() {
    std::mt19937 rng(11);
    static const char* const kMoves[] = {"e4", "e5", "Nf3", "Nc6", "Bb5", "a6", "Ba4", "Nf6", "O-O", "Be7", "Re1",
                                         "b5", "Bb3", "d6", "c3", "h3", "Nb8", "d4", "Nbd7", "Qxd5", "Kh8", "cxd5"};
    static const char* const kResults[] = {"1-0", "0-1", "1/2-1/2"};
    auto name = [&rng] {
        const unsigned n = rng() % 20000;
        return (n % 97 ? "Player " : "M\xC3\xB8ller ") + std::to_string(n) + ", " + char('A' + n % 26) + ".";
    };
    auto tag = [](const std::string& tagName, const std::string& value, const std::string& eol) {
        return "[" + tagName + " \"" + value + "\"]" + eol;
    };
    std::string text;
    text.reserve(kTextSize + 4096);
    for (int game = 0; text.size() < kTextSize; ++game) {
        const std::string eol = game / 1000 % 2 ? "\n" : "\r\n";
        const std::string result = kResults[rng() % 3];
        const int plies = 60 + int(rng() % 41);
        text += tag("Event", "Open " + std::to_string(rng() % 300), eol) + tag("Site", "Oslo NOR", eol) +
                tag("Date", "2024.01." + std::to_string(10 + rng() % 20), eol) +
                tag("Round", std::to_string(game % 9 + 1), eol) + tag("White", name(), eol) +
                tag("Black", name(), eol) + tag("Result", result, eol) +
                tag("WhiteElo", std::to_string(1800 + rng() % 900), eol) +
                tag("BlackElo", std::to_string(1800 + rng() % 900), eol) +
                tag("ECO", "C" + std::to_string(60 + rng() % 40), eol) + tag("EventDate", "2024.01.10", eol) +
                tag("PlyCount", std::to_string(plies), eol) + eol;
        std::string line;
        for (int ply = 0; ply <= plies; ++ply) {
            std::string word = ply == plies ? result
                                            : (ply % 2 == 0 ? std::to_string(ply / 2 + 1) + "." : std::string()) +
                                                  kMoves[rng() % std::size(kMoves)];
            if (!line.empty() && line.size() + 1 + word.size() > 79) {
                text += line + eol;
                line.clear();
            }
            line += (line.empty() ? "" : " ") + word;
        }
        text += line + eol + eol;
    }
    return text;
}

double Seconds(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

template <class F>
double Timed(F f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return Seconds(start);
}

}  // namespace

int main(int argc, char** argv) {
    KeepFreedMemoryForReuse();   // the program's own memory policy
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::string text = PgnText();
    BenchEditor bench(text);
    frmPgnEdit& editor = *bench.editor;
    Pgn& source = bench.page->PgnFiles()->Item(1);
    source.MakePlayerList();
    const size_t games = source.GameNumbers().size();
    std::printf("%zu games, %.1f MB, %.0f bytes a game, %d players\n", games, text.size() / (1024.0 * 1024.0),
                double(text.size()) / double(games), source.Players().Count());

    PlainTextArea& area = *editor.rtbText;
    area.setFocus();
    const QByteArray bytes = QByteArray::fromStdString(text);
    const QString safeSavePath = QString::fromStdString(bench.PathFor("safe-save.pgn"));
    QAction& save = *editor.Item("mnuFilesSave");

    // A character typed in the middle of the text (and taken back on the
    // next turn, so that the text stays the same size), then saved; then
    // saved once more with nothing changed.
    area.Select(int(area.document()->characterCount() / 2), 0);
    double edited = 1e9, unchanged = 1e9, baseline = 1e9;
    for (int run = 0; run < kRuns; ++run) {
        if (run % 2 == 0)
            TypeKeys(&area, "x");
        else
            PressKey(&area, Qt::Key_Backspace);
        const double editedNow = Timed([&] { save.trigger(); });
        const double unchangedNow = Timed([&] { save.trigger(); });
        const double baselineNow = Timed([&] {
            QSaveFile out(safeSavePath);
            if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) std::exit(1);
        });
        if (run == 0) continue;
        edited = std::min(edited, editedNow);
        unchanged = std::min(unchanged, unchangedNow);
        baseline = std::min(baseline, baselineNow);
    }
    if (editor.Modified() || source.GameNumbers().size() != games) {
        std::printf("FAILED: the save did not take the text or the project lost games\n");
        return 1;
    }
    std::printf("QSaveFile of the same bytes (write, flush to disk, rename): %.1f ms\n", baseline * 1e3);
    bool ok = true;
    for (const auto& [what, seconds] : {std::pair{"save after one typed character", edited},
                                        std::pair{"save with nothing changed", unchanged}}) {
        const double ratio = seconds / baseline;
        std::printf("%-32s %7.1f ms, ratio %.2f (limit %.1f)%s\n", what, seconds * 1e3, ratio, kSaveLimit,
                    ratio <= kSaveLimit ? "" : "  FAILED");
        ok = ok && ratio <= kSaveLimit;
    }
    return ok ? 0 : 1;
}

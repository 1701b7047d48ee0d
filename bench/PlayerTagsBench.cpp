// The player tags update and the encoding of the players' names on a PGN file
// of 50 MB of games of real size (about 250 bytes each), in the PGN editor,
// offscreen, on the project set-up of the editor tests:
// - an update that changes one game takes at most a fifth of putting the whole
//   text into the text area (one setPlainText); so does one that changes nothing;
//   one that changes every game, each a stretch of its own, at most twice that;
// - the encoding of the names, asked as often as one player dialog and one
//   tags update ask it, costs at most one read of the file by the fast reader.
// Each figure is the best of three runs, since other work on the machine only
// ever slows a run down. The program prints the ratios and fails when a limit
// is exceeded.

#include "BenchEditor.h"

#include "common/PlainTextArea.h"
#include "core/Files.h"
#include "pgneditor/frmPgnEdit.h"
#include "platform/HeapPolicy.h"
#include "platform/QtPlatform.h"
#include "project/Pgn.h"

#include <QAction>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>

namespace {

constexpr size_t kTextSize = size_t(50) << 20;
constexpr int kRuns = 3;
constexpr double kUpdateLimit = 0.2;   // update / setPlainText
constexpr double kEveryGameLimit = 2.0;   // update of every game / setPlainText
constexpr double kEncodingLimit = 1.0;   // the asked encodings / one fast read
constexpr int kEncodingAsks = 4;   // the dialog's loading, its list of selected players, its Close; the update

// Games as a real file holds them, CR LF line ends, some names with accents;
// the game of the two players named "Solo" stands in the middle.
std::string PgnText() {
    std::mt19937 rng(7);
    const char* const kMoves[] = {"e4", "e5", "Nf3", "Nc6", "Bb5", "a6", "Ba4", "Nf6", "O-O", "Be7", "Re1",
                                  "b5", "Bb3", "d6", "c3", "O-O", "h3", "Nb8", "d4", "Nbd7", "Qxd5", "Kh8"};
    const char* const kResults[] = {"1-0", "0-1", "1/2-1/2"};
    auto name = [&rng] {
        const unsigned n = rng() % 5000;
        return (n % 7 ? "Player " : "M\xc3\xbcller ") + std::to_string(n) + ", " + char('A' + n % 26) + ".";
    };
    std::string text;
    text.reserve(kTextSize + 1000);
    bool soloDone = false;
    for (int game = 1; text.size() < kTextSize; ++game) {
        const bool solo = !soloDone && text.size() >= kTextSize / 2;
        soloDone = soloDone || solo;
        const std::string result = kResults[rng() % 3];
        text += "[Event \"Open " + std::to_string(rng() % 60) + "\"]\r\n[Site \"Town\"]\r\n[Date \"2024.05." +
                std::to_string(10 + rng() % 20) + "\"]\r\n[Round \"" + std::to_string(1 + game % 9) + "\"]\r\n";
        text += "[White \"" + (solo ? std::string("Solo, Anna") : name()) + "\"]\r\n";
        text += "[Black \"" + (solo ? std::string("Solo, Bert") : name()) + "\"]\r\n";
        text += "[Result \"" + result + "\"]\r\n\r\n";
        std::string line;
        for (int ply = 0; ply < 24; ++ply) {
            if (ply % 2 == 0) line += std::to_string(ply / 2 + 1) + ".";
            line += std::string(kMoves[rng() % std::size(kMoves)]) + " ";
            if (ply == 12) {
                text += line + "\r\n";
                line.clear();
            }
        }
        text += line + result + "\r\n\r\n";
    }
    return text;
}

double Seconds(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The best time of f over the runs; before each, prepare (not timed).
template <class Prepare, class F>
double BestSeconds(Prepare prepare, F f) {
    double best = 1e9;
    for (int i = 0; i < kRuns; ++i) {
        prepare();
        const auto start = std::chrono::steady_clock::now();
        f();
        best = std::min(best, Seconds(start));
    }
    return best;
}

bool Report(const char* what, double seconds, double base, double limit) {
    const double ratio = seconds / base;
    std::printf("%-44s %9.1f ms  ratio %.3f (limit %.2f)%s\n", what, seconds * 1e3, ratio, limit,
                ratio <= limit ? "" : "  FAILED");
    return ratio <= limit;
}

}  // namespace

int main(int argc, char** argv) {
    KeepFreedMemoryForReuse();   // the program's own memory policy
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    const std::string text = PgnText();
    const QString shown = ToQt(text).replace("\r\n", "\n");
    BenchEditor bench(text);
    frmPgnEdit& editor = *bench.editor;
    Pgn& source = bench.page->PgnFiles()->Item(1);
    source.MakePlayerList();
    std::printf("large.pgn: %zu games, %.1f MB, %d players\n", source.GameNumbers().size(),
                text.size() / (1024.0 * 1024.0), source.Players().Count());
    Player& solo = *source.Players().Find("Solo, Anna");
    solo.SetCountryCode("NOR");
    solo.SetElo("2500");

    auto putBack = [&] {
        editor.rtbText->SetPlainTextQuietly(shown);
        QApplication::processEvents();
    };
    auto update = [&] {
        editor.Item("mnuPlayersTags(0)")->trigger();
        QApplication::processEvents();
    };
    const double whole = BestSeconds([] {}, putBack);
    const double one = BestSeconds(putBack, update);
    const bool changed = editor.rtbText->PlainText().count("[WhiteElo \"2500\"]") == 1;
    const double none = BestSeconds([] {}, update);
    for (Player& player : source.Players())
        if (player.Elo().empty()) player.SetElo("2000");
    const double every = BestSeconds(putBack, update);
    const double asked = BestSeconds([] {}, [&] {
        for (int i = 0; i < kEncodingAsks; ++i) (void)source.NameCodec();
    });
    const double read = BestSeconds([] {}, [&] { (void)ReadWholeFile(source.FilePath()); });

    std::printf("%-44s %9.1f ms\n", "whole text into the text area", whole * 1e3);
    bool ok = Report("tags update changing one game", one, whole, kUpdateLimit);
    ok = Report("tags update changing nothing", none, whole, kUpdateLimit) && ok;
    ok = Report("tags update changing every game", every, whole, kEveryGameLimit) && ok;
    std::printf("%-44s %9.1f ms\n", "one read of the file", read * 1e3);
    ok = Report("encoding of the names, asked 4 times", asked, read, kEncodingLimit) && ok;
    if (!changed) std::printf("FAILED: the update did not write the one game's tags\n");
    return ok && changed ? 0 : 1;
}

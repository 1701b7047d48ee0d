// The PGN editor's File > Save of a large PGN file, as the user waits for it:
// the menu command, which writes the file and brings the project up to date
// (its game index and player list), against Qt's own safe save of the same
// bytes: QSaveFile's write, flush to disk and rename over the file before.
// About 50 MB of generated games of real size (line ends mixed, a few
// Windows-1252 characters), offscreen, on the project set-up of the editor
// tests.
//
// The project is opened anew several times, in pairs of openings. In one of
// a pair the first save after one typed character is timed, then later saves
// and one with nothing changed; in the other Qt's safe save writes what any
// editor has at that moment, as many bytes just made in a buffer of their
// own, over the file just opened. On a virtual machine a write() from memory
// the kernel has not touched before costs about a page fault a page, several
// times the write itself, and whether a buffer just made lies in such memory
// varies from one opening to the next; so each of the first saves (every one
// of them must keep within the limit) is set against the middle one of the
// safe saves after an opening, and printed beside the warm safe save. Later saves and the one
// with nothing changed are set against the safe save warm: right after one
// of its own, taking turns with them, each figure the best of its runs,
// since other work on the machine only ever slows a run down.
//
// It also measures the program's resident memory before the first opening,
// while the file is open and after each close of the editor and the project:
// what the first project keeps and what later ones add to that (the
// benchmark's own buffers of bytes just made among it: the heap keeps what
// they freed for the next reading, up to its free top). What is kept
// after any close may exceed what it was before the first opening by at most
// kKeptLimit. The program prints the figures and fails above a limit.

#include "BenchEditor.h"
#include "KeyboardInput.h"

#include "common/PlainTextArea.h"
#include "core/LeftoverTemporaries.h"
#include "pgneditor/frmPgnEdit.h"
#include "platform/HeapPolicy.h"
#include "project/Pgn.h"

#include <QAction>
#include <QByteArray>
#include <QSaveFile>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <utility>
#include <vector>
#include <unistd.h>

namespace {

constexpr double kSaveLimit = 1.5;   // editor save / QSaveFile of the same bytes
constexpr double kKeptLimit = 256 << 20;   // resident after a close, above that before the first opening
constexpr size_t kTextSize = size_t(53) << 20;
constexpr int kOpenings = 5;
constexpr int kLaterSaves = 3;   // after the first of each opening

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

double MB(double bytes) { return bytes / (1024.0 * 1024.0); }

// The process's resident size in bytes.
double Resident() {
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE));
}

// Waits until the old bytes of a save of path, removed in the background
// from the save's temporary name, are gone, so that their removal slows no
// other figure.
void WaitForRemovedTemporaries(const std::filesystem::path& path) {
    const std::filesystem::path folder = path.parent_path();
    std::string temporary =
        std::filesystem::path(TemporaryPattern(folder.string(), path.filename().string())).filename().string();
    temporary.erase(temporary.find_last_not_of('X') + 1);   // the random part
    auto anyLeft = [&] {
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().filename().string().starts_with(temporary)) return true;
        return false;
    };
    for (int i = 0; anyLeft() && i < 1000; ++i) usleep(2000);
}

struct Best {
    double seconds = 1e9;
    void Take(double s) { seconds = std::min(seconds, s); }
};

}  // namespace

int main(int argc, char** argv) {
    KeepFreedMemoryForReuse();   // the program's own memory policy
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::string text = PgnText();
    const QByteArray bytes = QByteArray::fromStdString(text);
    BenchEditor bench;
    const QString safeSavePath = QString::fromStdString(bench.PathFor("safe-save.pgn"));
    auto safeSaveTo = [](const QString& path, const QByteArray& what) {
        QSaveFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(what) != what.size() || !out.commit()) std::exit(1);
    };
    auto safeSave = [&] { safeSaveTo(safeSavePath, bytes); };
    safeSave();

    const double before = Resident();
    double afterFirst = 0, kept = 0, held = 0;
    Best later, unchanged, baseline;
    std::vector<double> firsts, fresh;
    bool lost = false;
    // The openings go in pairs: in one the editor saves, in the other Qt's
    // safe save writes what any editor has at that moment, bytes just made in
    // a buffer of their own, over the file just opened. Which goes first
    // changes from pair to pair.
    for (int opening = 0; opening < 2 * kOpenings; ++opening) {
        const bool editorSaves = opening % 2 == opening / 2 % 2;
        bench.Open(text);
        frmPgnEdit& editor = *bench.editor;
        Pgn& source = bench.page->PgnFiles()->Item(1);
        source.MakePlayerList();
        const size_t games = source.GameNumbers().size();
        if (opening == 0)
            std::printf("%zu games, %.1f MB, %.0f bytes a game, %d players\n", games, MB(double(text.size())),
                        double(text.size()) / double(games), source.Players().Count());
        PlainTextArea& area = *editor.rtbText;
        area.setFocus();
        QAction& save = *editor.Item("mnuFilesSave");
        // A character typed in the middle of the text (and taken back on the
        // next turn, so that the text stays the same size), then saved; then
        // saved once more with nothing changed.
        area.Select(int(area.document()->characterCount() / 2), 0);
        for (int run = 0; editorSaves && run <= kLaterSaves; ++run) {
            if (run % 2 == 0)
                TypeKeys(&area, "x");
            else
                PressKey(&area, Qt::Key_Backspace);
            const double edited = Timed([&] { save.trigger(); });
            if (run == 0)
                firsts.push_back(edited);
            else
                later.Take(edited);
            WaitForRemovedTemporaries(source.FilePath());
            unchanged.Take(Timed([&] { save.trigger(); }));
            // Right after one of its own, so that its write has the pages
            // the last one's rename gave back, whatever ran before.
            safeSave();
            baseline.Take(Timed(safeSave));
        }
        if (!editorSaves) {
            const QByteArray made(bytes.constData(), bytes.size());
            fresh.push_back(Timed([&] { safeSaveTo(QString::fromStdString(source.FilePath()), made); }));
        }
        lost = lost || editor.Modified() || source.GameNumbers().size() != games;
        held = std::max(held, Resident());
        bench.Close();
        const double now = Resident();
        if (opening == 0) afterFirst = now;
        kept = std::max(kept, now);
    }
    if (lost) {
        std::printf("FAILED: the save did not take the text or the project lost games\n");
        return 1;
    }
    std::printf("QSaveFile of the same bytes (write, flush to disk, rename), warm: %.1f ms\n",
                baseline.seconds * 1e3);
    bool ok = true;
    // The safe saves after an opening spread as their buffers and the disk
    // happen to be at that moment, and so do the editor's first saves: each
    // first save is set against the safe save of the same rank, the fastest
    // against the fastest and so on, so that a slow first save passes only
    // where the safe saves had as many as slow.
    std::vector<double> sorted = fresh;
    std::sort(sorted.begin(), sorted.end());
    std::printf("QSaveFile of bytes just made, after an opening of its own (ms):");
    for (double seconds : fresh) std::printf(" %.1f", seconds * 1e3);
    std::printf("\nfirst save after each opening against the safe save of its rank (limit %.1f):\n", kSaveLimit);
    std::vector<size_t> rank(firsts.size());
    for (size_t i = 0; i < rank.size(); ++i) rank[i] = i;
    std::sort(rank.begin(), rank.end(), [&](size_t a, size_t b) { return firsts[a] < firsts[b]; });
    std::vector<double> against(firsts.size());
    for (size_t r = 0; r < rank.size(); ++r) against[rank[r]] = sorted[std::min(r, sorted.size() - 1)];
    for (size_t i = 0; i < firsts.size(); ++i) {
        const double ratio = firsts[i] / against[i];
        std::printf("  %7.1f ms against %7.1f ms, ratio %.2f (%.2f of the warm one)%s\n", firsts[i] * 1e3,
                    against[i] * 1e3, ratio, firsts[i] / baseline.seconds, ratio <= kSaveLimit ? "" : "  FAILED");
        ok = ok && ratio <= kSaveLimit;
    }
    for (const auto& [what, seconds] : {std::pair{"later save, one character typed", later.seconds},
                                        std::pair{"save with nothing changed", unchanged.seconds}}) {
        const double ratio = seconds / baseline.seconds;
        std::printf("%-32s %7.1f ms, ratio %.2f (limit %.1f)%s\n", what, seconds * 1e3, ratio, kSaveLimit,
                    ratio <= kSaveLimit ? "" : "  FAILED");
        ok = ok && ratio <= kSaveLimit;
    }
    const bool given = kept - before <= kKeptLimit;
    std::printf("resident before the first opening %.0f MB, while open up to %.0f MB; after the first close %.0f MB "
                "(the first project keeps %.0f MB), after later closes up to %.0f MB (%+.0f MB):\n"
                "%.0f MB kept at the most (limit %.0f)%s\n",
                MB(before), MB(held), MB(afterFirst), MB(afterFirst - before), MB(kept), MB(kept - afterFirst),
                MB(kept - before), MB(kKeptLimit), given ? "" : "  FAILED");
    return ok && given ? 0 : 1;
}

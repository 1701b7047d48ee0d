// Saving a large PGN file in the PGN editor after one typed character,
// against the least a save can do: a bare QPlainTextEdit holding the same
// text, its toPlainText, the text's bytes and one write of them to a file.
// About 50 MB of generated games of real size (about 250 bytes a game, line
// ends mixed, a few Windows-1252 characters), offscreen. Both are measured
// side by side, taking turns, and each figure is the best of its runs, since
// other work on the machine only ever slows a run down. The program prints
// the ratio and fails above its limit.

#include "KeyboardInput.h"
#include "ScriptedPlatform.h"
#include "TestAppFolder.h"
#include "common/EditedTextFile.h"
#include "common/PlainTextArea.h"
#include "platform/HeapPolicy.h"

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

constexpr double kSaveLimit = 1.5;   // editor save / bare text and write
constexpr int kGames = 215000;
constexpr int kRuns = 5;

// Games of real size, about 250 bytes each, their line ends CR LF and LF by
// turns of a thousand games, with a Windows-1252 name now and then.
std::string PgnText() {
    static const char* const kMoves[] = {"1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 {Ruy Lopez} 4. Ba4 Nf6 5. O-O Be7",
                                         "1. d4 d5 2. c4 e6 3. Nc3 Nf6 4. Bg5 Be7 5. e3 O-O 6. Nf3 h6",
                                         "1. c4 e5 2. Nc3 Nf6 3. g3 d5 4. cxd5 Nxd5 5. Bg2 Nb6"};
    static const char* const kResults[] = {"1-0", "0-1", "1/2-1/2"};
    std::string text;
    for (int game = 0; game < kGames; ++game) {
        const std::string eol = game / 1000 % 2 ? "\n" : "\r\n";
        const std::string result = kResults[game % 3];
        const std::string white = game % 97 ? "Player " + std::to_string(game % 5000) : "M\xF8ller";
        text += "[Event \"Club Championship " + std::to_string(game % 40) + "\"]" + eol + "[Site \"Oslo NOR\"]" + eol +
                "[Date \"2024.01." + std::to_string(10 + game % 20) + "\"]" + eol + "[Round \"" +
                std::to_string(game % 9 + 1) + "\"]" + eol + "[White \"" + white + "\"]" + eol +
                "[Black \"Player " + std::to_string(game % 4999) + "\"]" + eol + "[Result \"" + result + "\"]" +
                eol + "[ECO \"C" + std::to_string(60 + game % 30) + "\"]" + eol + "[PlyCount \"" +
                std::to_string(20 + game % 7) + "\"]" + eol + eol + kMoves[game % 3] + " " + result + eol + eol;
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
    ScriptedPlatform platform;
    TempDir dir;
    const std::string text = PgnText();
    const std::string edited = dir / "edited.pgn", bare = dir / "bare.pgn";
    WriteBytes(edited, text);
    std::printf("%d games, %.1f MB, %.0f bytes a game\n", kGames, text.size() / (1024.0 * 1024.0),
                double(text.size()) / kGames);

    EditedTextFile file;
    if (!file.Load(edited)) return 1;
    PlainTextArea area;
    file.Show(area);
    area.show();
    area.setFocus();
    QPlainTextEdit plain;
    plain.setPlainText(area.PlainText());

    // A character typed in the middle of the text (and taken back on the
    // next turn, so that the text stays the same size), then saved.
    area.Select(int(area.document()->characterCount() / 2), 0);
    double save = 1e9, baseline = 1e9;
    for (int run = 0; run < kRuns; ++run) {
        if (run % 2 == 0)
            TypeKeys(&area, "x");
        else
            PressKey(&area, Qt::Key_Backspace);
        save = std::min(save, Timed([&] {
                            if (!file.Save(edited, area, [] { return false; })) std::exit(1);
                        }));
        baseline = std::min(baseline, Timed([&] {
                                QFile out(QString::fromStdString(bare));
                                if (!out.open(QIODevice::WriteOnly) || out.write(plain.toPlainText().toUtf8()) < 0)
                                    std::exit(1);
                            }));
    }
    std::printf("bare toPlainText and write: %.1f ms, editor save: %.1f ms, ratio %.2f (limit %.1f)\n",
                baseline * 1e3, save * 1e3, save / baseline, kSaveLimit);
    const bool ok = save <= kSaveLimit * baseline;
    if (!ok) std::printf("FAILED: the save takes more than %.1f times the bare text and write\n", kSaveLimit);
    return ok ? 0 : 1;
}
